/*
 * Asks the X server for the screen saver's timeout and, through an extension, whether it is
 * running and how long the user has been idle. The first query under X looks up the library
 * functions and opens a display connection, and later queries reuse both. Under another video
 * driver, or in a build without the X headers, the answer is a default state.
 */
#include "platform/os/Video.h"

#include <SDL.h>

#include <string_view>

#include <dlfcn.h>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/extensions/scrnsaver.h>)

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace larkmead::os {

namespace {

// The X libraries are looked up at run time, so that the program does not depend on them.
template <typename Function>
Function* Find(const char* library, const char* name) {
    void* const handle = dlopen(library, RTLD_LAZY);
    return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
}

} // namespace

ScreenSaverState QueryScreenSaver() {
    if (!StartVideo() || std::string_view(SDL_GetCurrentVideoDriver()) != "x11")
        return {};

    static const auto openDisplay = Find<decltype(XOpenDisplay)>("libX11.so.6", "XOpenDisplay");
    static const auto getSettings = Find<decltype(XGetScreenSaver)>("libX11.so.6", "XGetScreenSaver");
    static const auto hasExtension =
        Find<decltype(XScreenSaverQueryExtension)>("libXss.so.1", "XScreenSaverQueryExtension");
    static const auto queryInfo =
        Find<decltype(XScreenSaverQueryInfo)>("libXss.so.1", "XScreenSaverQueryInfo");
    // A failed attempt is remembered as null too, so later calls do not try again.
    static Display* const display = openDisplay ? openDisplay(nullptr) : nullptr;
    if (!display || !getSettings)
        return {};

    ScreenSaverState state;
    int unused = 0;
    getSettings(display, &state.timeoutSeconds, &unused, &unused, &unused);
    XScreenSaverInfo info{};
    // The server must confirm the extension before it is queried; without it the timeout is still
    // returned.
    if (hasExtension && queryInfo && hasExtension(display, &unused, &unused) &&
        queryInfo(display, DefaultRootWindow(display), &info)) {
        state.running = info.state == ScreenSaverOn;
        state.idleMilliseconds = static_cast<uint32_t>(info.idle);
    }
    return state;
}

} // namespace larkmead::os

#else

larkmead::os::ScreenSaverState larkmead::os::QueryScreenSaver() {
    return {};
}

#endif
