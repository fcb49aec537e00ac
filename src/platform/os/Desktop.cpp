#include "platform/os/Desktop.h"

#include "platform/os/Environment.h"
#include "platform/os/Video.h"

#include <SDL.h>

namespace larkmead::os {

namespace {

constexpr int kPrimaryDisplay = 0;

HeadlessDesktop gHeadless;

} // namespace

Size GetDesktopSize() {
    SDL_Rect bounds;
    if (StartVideo() && SDL_GetDisplayBounds(kPrimaryDisplay, &bounds) == 0)
        return {bounds.w, bounds.h};
    return gHeadless.size;
}

Area GetWorkArea() {
    SDL_Rect bounds;
    if (StartVideo() && SDL_GetDisplayUsableBounds(kPrimaryDisplay, &bounds) == 0)
        return {bounds.x, bounds.y, bounds.w, bounds.h};
    // With the default size and no work area given, this is {0, 0, 1024, 768}.
    return gHeadless.workArea.value_or(Area{0, 0, gHeadless.size.width, gHeadless.size.height});
}

ScreenSaverState GetScreenSaverState() {
    return IsHeadless() ? gHeadless.screenSaver : QueryScreenSaver();
}

void AllowScreenSaver(bool allow) {
    if (!StartVideo())
        return;
    if (allow)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void SetHeadlessDesktop(const HeadlessDesktop& desktop) {
    gHeadless = desktop;
}

} // namespace larkmead::os
