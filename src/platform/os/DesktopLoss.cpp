#include "platform/os/DesktopLoss.h"

#include "platform/os/Log.h"
#include "platform/os/MessageBox.h"

#include <SDL.h>

#include <atomic>
#include <string_view>
#include <utility>

#include <dlfcn.h>
#include <unistd.h>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define LARKMEAD_WATCH_X11 1
#endif

namespace larkmead::os {

namespace {

std::atomic<void (*)()> gKeep = nullptr;
std::atomic<pid_t> gEndingThread = 0;

/// The last word: why the game ends, and what was kept. Only the first thread to get here does it.
void KeepOnce(const std::string& reason) {
    pid_t first = 0;
    if (!gEndingThread.compare_exchange_strong(first, gettid())) {
        if (first == gettid())
            _exit(1); // The handler itself reached for the display.
        for (;;)
            pause(); // The first thread ends the process when it has kept what it can.
    }
    LogWarning("The game has to end: " + reason + ". The settings and the profiles are being saved.");
    SetMessageBoxHandler([](const MessageBox&) { return 0; });
    if (void (*keep)() = gKeep.load())
        keep();
    LogWarning("The settings and the profiles were saved.");
}

#ifdef LARKMEAD_WATCH_X11

using ErrorHandler = int (*)(Display*, XErrorEvent*);

ErrorHandler gPreviousErrorHandler = nullptr;
bool gWatching = false;
decltype(XGetErrorText)* gGetErrorText = nullptr;

// Found at run time in the library SDL has loaded, so that the program does not depend on it.
template <typename Function>
Function* FindLoaded(const char* name) {
    void* const handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
}

int OnIoError(Display*) {
    EndOnDesktopLoss("the connection to the display was lost");
}

// Xlib ends the program after any error it is not told to expect; SDL sets its own handler while it expects
// one, so what arrives here is fatal: most often a request about a window that someone else destroyed.
int OnError(Display* display, XErrorEvent* error) {
    char text[256] = "unknown error";
    if (gGetErrorText)
        gGetErrorText(display, error->error_code, text, sizeof text);
    KeepOnce("the display refused a request (" + std::string(text) + ", request " +
             std::to_string(error->request_code) + "); the window may have been closed from outside");
    // SDL's own handler puts the desktop's video mode back before it ends the program.
    if (gPreviousErrorHandler)
        gPreviousErrorHandler(display, error);
    _exit(1);
}

#endif

} // namespace

void SetDesktopLossHandler(void (*keep)()) {
    gKeep = keep;
}

void WatchDesktopConnection() {
#ifdef LARKMEAD_WATCH_X11
    if (!SDL_WasInit(SDL_INIT_VIDEO) || std::string_view(SDL_GetCurrentVideoDriver()) != "x11")
        return;
    if (std::exchange(gWatching, true))
        return;
    const auto setErrorHandler = FindLoaded<decltype(XSetErrorHandler)>("XSetErrorHandler");
    const auto setIoErrorHandler = FindLoaded<decltype(XSetIOErrorHandler)>("XSetIOErrorHandler");
    gGetErrorText = FindLoaded<decltype(XGetErrorText)>("XGetErrorText");
    if (setErrorHandler)
        gPreviousErrorHandler = setErrorHandler(OnError);
    if (setIoErrorHandler)
        setIoErrorHandler(OnIoError);
#endif
}

void EndWithoutShutdown(const std::string& reason, int code) {
    KeepOnce(reason);
    // Nothing that runs at a normal exit may reach for the display, or for a thread that is stuck, again.
    _exit(code);
}

void EndOnDesktopLoss(const std::string& reason) {
    EndWithoutShutdown(reason, 1);
}

} // namespace larkmead::os
