#include "platform/os/NativeWindow.h"

#include "platform/os/Clock.h"
#include "platform/os/Log.h"

namespace larkmead::os {

namespace {

/// A new window counts as active this long while the desktop makes up its mind, so that a change of screen
/// mode does not pause the game.
constexpr uint32_t kFocusGraceMilliseconds = 1000;

SDL_Window* gHandle = nullptr;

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
    if (!native->mWindow || !SDL_GetWindowSurface(native->GetHandle()))
        return nullptr;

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

void NativeWindow::Upload(const Frame& frame, int firstRow, int endRow) {
    mChanged = {};
    SDL_Surface* screen = SDL_GetWindowSurface(GetHandle());
    const auto [width, height] = frame.size;
    const SdlPointer<SDL_Surface, SDL_FreeSurface> picture(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame.pixels.data()), width, height, 32,
        width * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888));
    if (!screen || !picture) {
        LogWarningOnce(std::string("Cannot show the picture: ") + SDL_GetError());
        return;
    }
    const Size window{screen->w, screen->h};
    mTranslator.SetSizes(frame.size, window);

    if (frame.size == window) {
        const SDL_Rect rows{0, firstRow, width, endRow - firstRow};
        mChanged = rows;
        SDL_BlitSurface(picture.get(), &rows, screen, &mChanged);
        return;
    }
    const Area view = FitFrame(frame.size, window);
    SDL_Rect target{view.x, view.y, view.width, view.height};
    if (Size{view.width, view.height} != window)
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    // The smooth stretch cannot convert between pixel formats.
    if (SDL_SoftStretchLinear(picture.get(), nullptr, screen, &target) != 0)
        SDL_BlitScaled(picture.get(), nullptr, screen, &target);
    mChanged = {0, 0, window.width, window.height};
}

void NativeWindow::Present() {
    if (GetVisibleHandle() == GetHandle() && !SDL_RectEmpty(&mChanged))
        SDL_UpdateWindowSurfaceRects(GetHandle(), &mChanged, 1);
}

} // namespace larkmead::os
