#pragma once

#include "platform/os/Artwork.h"
#include "platform/os/FrameScaler.h"
#include "platform/os/InputTranslator.h"
#include "platform/os/Video.h"
#include "platform/os/Window.h"

#include <SDL.h>

#include <map>
#include <optional>

namespace larkmead::os {

/// The side of a `Window` that is on the desktop; not for game code.
class NativeWindow {
public:
    /// Null, with the reason in `SDL_GetError`, when the desktop gives no window.
    static std::unique_ptr<NativeWindow> Create(Window& owner, const WindowOptions& options);
    ~NativeWindow();

    /// The window that message boxes belong to, if one is on the screen.
    static SDL_Window* GetVisibleHandle();
    /// Forgets the presses and typing that piled up behind a message box.
    static void DropWaitingInput();

    SDL_Window* GetHandle() const { return mWindow.get(); }
    void Show();
    void SetCursor(SystemCursor cursor);

    /// Posts what has happened on the desktop to the owner.
    void Poll();

    /// Takes over that part of the frame; `Present` then shows the picture.
    void Upload(const Frame& frame, const Area& changed);
    void Present();

    /// False when the desktop cannot show such a pointer.
    bool SetColorCursor(const ColorCursor& cursor);

private:
    explicit NativeWindow(Window& owner) : mOwner(owner) {}

    void HandleWindowEvent(const SDL_WindowEvent& event);
    void ReportMove();

    /// Makes the texture that frames of that size go into.
    bool PrepareTexture(Size size);
    /// Without a renderer: scales the rows into the window's own pixels.
    void UploadToSurface(const Frame& frame, const Area& changed);

    Window& mOwner;
    SdlPointer<SDL_Window, SDL_DestroyWindow> mWindow;
    /// Scales the frame to the window and draws the bars around it, on the graphics card where there is one.
    SdlPointer<SDL_Renderer, SDL_DestroyRenderer> mRenderer;
    SdlPointer<SDL_Texture, SDL_DestroyTexture> mTexture;
    Size mTextureSize;
    /// The texture or the window's pixels hold rows that the window does not show yet.
    bool mPresentOwed = false;
    // Without a renderer.
    FrameScaler mScaler;
    Size mSurfaceFrame;
    Size mSurfaceWindow;
    Area mView;
    /// The part of the window that `Present` has to bring up to date.
    SDL_Rect mChanged{};
    std::map<SystemCursor, CursorPointer> mCursors;
    /// Colour pointers already made, newest last; the game has only a handful.
    struct MadeCursor {
        ColorCursor picture;
        float scale;
        CursorPointer cursor;
    };
    std::vector<MadeCursor> mColorCursors;
    /// The colour pointer that is showing.
    SDL_Cursor* mColorCursor = nullptr;
    InputTranslator mTranslator;
    /// When the window was shown, for as long as the desktop may still be giving it the keyboard.
    std::optional<uint32_t> mShownTick;
};

} // namespace larkmead::os
