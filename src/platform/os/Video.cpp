#include "platform/os/Video.h"

#include "platform/os/Environment.h"

#include <SDL.h>

#include <string_view>

namespace larkmead::os {

bool StartVideo() {
    if (IsHeadless())
        return false;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Frames are not timed to the display, so it is the compositor that keeps them from tearing.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // By name, because older versions of SDL do not know it.
    SDL_SetHint("SDL_MOUSE_AUTO_CAPTURE", "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;

    // Without a desktop SDL falls back to a driver that shows nothing; only a user who asks for it gets it.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && GetEnvironment("SDL_VIDEODRIVER").empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no desktop was found (is DISPLAY or WAYLAND_DISPLAY set?)");
        return false;
    }
    // The game paces its own frames.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Without a graphics card the window's renderer draws into the window's own pixels, which X takes
    // through shared memory more cheaply than through OpenGL drawn by the processor.
    if (driver == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return true;
}

} // namespace larkmead::os
