#include "platform/os/NativeWindow.h"

#include "platform/os/Clock.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <string_view>

namespace larkmead::os {

namespace {

/// A new window counts as active this long while the desktop makes up its mind, so that a change of screen
/// mode does not pause the game.
constexpr uint32_t kFocusGraceMilliseconds = 1000;

SDL_Window* gHandle = nullptr;

/// Whether the renderer is OpenGL without a graphics card (Mesa's llvmpipe and its kin).
bool IsDrawnByTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl")
        return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name)
        return false;
    const std::string_view text = name;
    DebugPrint(std::string("OpenGL draws with ") + name + "\n");
    for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (text.find(software) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

std::unique_ptr<NativeWindow> NativeWindow::Create(Window& owner, const WindowOptions& options) {
    if (!StartVideo())
        return nullptr;

    // SDL places the client area, not the frame.
    SDL_Rect place{options.position.x + Window::kBorder, options.position.y + Window::kTitleBar,
                   options.size.width, options.size.height};
    if (options.fullScreen)
        SDL_GetDisplayBounds(0, &place);
    const Uint32 flags = SDL_WINDOW_HIDDEN | (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);

    std::unique_ptr<NativeWindow> native(new NativeWindow(owner));
    native->mWindow.reset(SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags));
    if (!native->mWindow)
        return nullptr;
    // The graphics card where there is one; SDL's own scaler where there is not. OpenGL drawn by the
    // processor would scale the same picture with several threads and more work.
    native->mRenderer.reset(SDL_CreateRenderer(native->GetHandle(), -1, SDL_RENDERER_ACCELERATED));
    if (native->mRenderer && IsDrawnByTheProcessor(native->mRenderer.get()))
        native->mRenderer.reset();
    // Without one, only the rows that changed are scaled, into the window's own pixels.
    if (!native->mRenderer && !SDL_GetWindowSurface(native->GetHandle()))
        return nullptr;
    SDL_RendererInfo info{};
    if (native->mRenderer)
        SDL_GetRendererInfo(native->mRenderer.get(), &info);
    DebugPrint(std::string("The window scales the picture with ") +
               (native->mRenderer ? info.name : "the processor") + "\n");

    gHandle = native->GetHandle();
    SetIcon(gHandle);
    SDL_ShowCursor(SDL_ENABLE);
    return native;
}

NativeWindow::~NativeWindow() {
    if (gHandle == GetHandle())
        gHandle = nullptr;
}

SDL_Window* NativeWindow::GetVisibleHandle() {
    const bool visible =
        gHandle && !(SDL_GetWindowFlags(gHandle) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
    return visible ? gHandle : nullptr;
}

void NativeWindow::DropWaitingInput() {
    if (!gHandle)
        return;
    SDL_PumpEvents();
    for (const Uint32 type :
         {SDL_KEYDOWN, SDL_TEXTINPUT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
        SDL_FlushEvent(type);
}

void NativeWindow::Show() {
    SDL_ShowWindow(GetHandle());
    // Some desktops put the frame where the client area should be; the window would creep from run to run.
    if (const std::optional<Position> wanted = mOwner.GetNormalPosition()) {
        SDL_PumpEvents(); // SDL learns the frame's size from these.
        SDL_SetWindowPosition(GetHandle(), wanted->x + Window::kBorder, wanted->y + Window::kTitleBar);
    }
    mOwner.RepeatFrame();
    mShownTick = GetTickCount();
}

void NativeWindow::SetCursor(SystemCursor cursor) {
    mColorCursor = nullptr;
    if (cursor != SystemCursor::None) {
        CursorPointer& made = mCursors[cursor];
        if (!made)
            made = MakeCursor(cursor);
        SDL_SetCursor(made ? made.get() : SDL_GetDefaultCursor());
    }
    SDL_ShowCursor(cursor == SystemCursor::None ? SDL_DISABLE : SDL_ENABLE);
}

void NativeWindow::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            // What an earlier window left behind is of no interest.
            if (event.window.windowID == SDL_GetWindowID(GetHandle()))
                HandleWindowEvent(event.window);
        } else if (event.type == SDL_QUIT) {
            // This is all that SDL says when a Wayland desktop has gone away.
            mOwner.PostMessage(WM_CLOSE);
        } else if (event.type == SDL_DISPLAYEVENT) {
            mOwner.PostMessage(WM_DISPLAYCHANGE);
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            // The graphics card has forgotten the texture.
            mTexture.reset();
            mTextureSize = {};
            mOwner.RepeatFrame();
        } else {
            for (const Message& message : mTranslator.Translate(event))
                mOwner.PostMessage(message.id, message.wParam, message.lParam);
        }
    }

    if (mShownTick && GetTickCount() - *mShownTick > kFocusGraceMilliseconds) {
        mShownTick.reset();
        if (SDL_GetKeyboardFocus() != GetHandle())
            mOwner.PostMessage(WM_ACTIVATEAPP, false);
    }
}

void NativeWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        mOwner.PostMessage(WM_ACTIVATEAPP, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!mShownTick)
            mOwner.PostMessage(WM_ACTIVATEAPP, false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        mOwner.PostMessage(WM_SIZE, SIZE_MINIMIZED);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        mOwner.PostMessage(WM_SIZE, SIZE_MAXIMIZED);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        mOwner.RepeatFrame();
        mOwner.PostMessage(WM_SIZE, SIZE_RESTORED);
        break;
    case SDL_WINDOWEVENT_MOVED:
        ReportMove();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
        mOwner.RepeatFrame();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        mOwner.mUnderCursor = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        mOwner.PostMessage(WM_CLOSE);
        break;
    }
}

void NativeWindow::ReportMove() {
    if (mOwner.IsFullScreen())
        return;
    Position client;
    SDL_GetWindowPosition(GetHandle(), &client.x, &client.y);
    mOwner.mPosition = {client.x - Window::kBorder, client.y - Window::kTitleBar};
    mOwner.PostMessage(WM_MOVE);
}

bool NativeWindow::PrepareTexture(Size size) {
    if (mTexture && mTextureSize == size)
        return true;
    mTexture.reset(SDL_CreateTexture(mRenderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     size.width, size.height));
    mTextureSize = mTexture ? size : Size{};
    if (!mTexture)
        return false;
    SDL_SetTextureScaleMode(mTexture.get(), SDL_ScaleModeLinear);
    // The renderer scales the frame to the window, keeps its shape, and hands out mouse positions in pixels
    // of the frame.
    SDL_RenderSetLogicalSize(mRenderer.get(), size.width, size.height);
    mTranslator.SetSizes(size, size);
    return true;
}

void NativeWindow::Upload(const Frame& frame, const Area& changed) {
    if (!mRenderer) {
        UploadToSurface(frame, changed);
        return;
    }
    const bool whole = !mTexture || mTextureSize != frame.size;
    if (!PrepareTexture(frame.size)) {
        LogWarningOnce(std::string("Cannot show the picture: ") + SDL_GetError());
        return;
    }
    const Area part = whole ? Area{0, 0, frame.size.width, frame.size.height} : changed;
    const int width = frame.size.width;
    const SDL_Rect rect{part.x, part.y, part.width, part.height};
    const int pitch = width * static_cast<int>(sizeof(uint32_t));
    if (SDL_UpdateTexture(mTexture.get(), &rect, &frame.pixels[static_cast<size_t>(part.y) * width + part.x],
                          pitch) != 0)
        LogWarningOnce(std::string("Cannot show the picture: ") + SDL_GetError());
    mPresentOwed = true;
}

void NativeWindow::UploadToSurface(const Frame& frame, const Area& changed) {
    SDL_Surface* screen = SDL_GetWindowSurface(GetHandle());
    if (!screen) {
        LogWarningOnce(std::string("Cannot show the picture: ") + SDL_GetError());
        return;
    }
    const Size window{screen->w, screen->h};
    mTranslator.SetSizes(frame.size, window);
    const Area view = FitFrame(frame.size, window);
    mView = view;
    if (mSurfaceFrame != frame.size || mSurfaceWindow != window ||
        changed == Area{0, 0, frame.size.width, frame.size.height}) {
        // The bars, and everything in the picture.
        mSurfaceFrame = frame.size;
        mSurfaceWindow = window;
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        mChanged = {0, 0, window.width, window.height};
        mScaler.Scale(frame, {0, 0, frame.size.width, frame.size.height}, *screen, view);
    } else {
        const SDL_Rect scaled = mScaler.Scale(frame, changed, *screen, view);
        if (SDL_RectEmpty(&mChanged))
            mChanged = scaled;
        else
            SDL_UnionRect(&mChanged, &scaled, &mChanged);
    }
    mPresentOwed = true;
}

void NativeWindow::Present() {
    if (!mRenderer) {
        if (mPresentOwed && GetVisibleHandle() == GetHandle() && !SDL_RectEmpty(&mChanged))
            SDL_UpdateWindowSurfaceRects(GetHandle(), &mChanged, 1);
        mPresentOwed = false;
        mChanged = {};
        return;
    }
    if (!mPresentOwed || !mTexture || GetVisibleHandle() != GetHandle())
        return;
    mPresentOwed = false;
    SDL_SetRenderDrawColor(mRenderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(mRenderer.get());
    SDL_RenderCopy(mRenderer.get(), mTexture.get(), nullptr, nullptr);
    SDL_RenderPresent(mRenderer.get());
}

bool NativeWindow::SetColorCursor(const ColorCursor& cursor) {
    // The pointer keeps the size it has in the picture, which the window scales.
    float scale = 1;
    if (mRenderer)
        SDL_RenderGetScale(mRenderer.get(), &scale, nullptr);
    else if (mSurfaceFrame.width > 0)
        scale = static_cast<float>(mView.width) / mSurfaceFrame.width;
    if (!(scale > 0))
        scale = 1;
    auto made = std::find_if(mColorCursors.begin(), mColorCursors.end(), [&](const MadeCursor& entry) {
        return entry.scale == scale && entry.picture == cursor;
    });
    if (made == mColorCursors.end()) {
        CursorPointer pointer = MakeColorCursor(cursor, scale);
        if (!pointer)
            return false;
        // The game has a handful; the oldest goes unless it is showing.
        constexpr size_t kKept = 16;
        if (mColorCursors.size() >= kKept && mColorCursors.front().cursor.get() != mColorCursor)
            mColorCursors.erase(mColorCursors.begin());
        mColorCursors.push_back({cursor, scale, std::move(pointer)});
        made = std::prev(mColorCursors.end());
    }
    if (mColorCursor != made->cursor.get()) {
        mColorCursor = made->cursor.get();
        SDL_SetCursor(mColorCursor);
    }
    SDL_ShowCursor(SDL_ENABLE);
    return true;
}

} // namespace larkmead::os
