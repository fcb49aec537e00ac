#pragma once

#include "platform/os/Desktop.h"
#include "render/Rect.h"

namespace larkmead {

/// Width to height, in lowest terms.
struct AspectRatio {
    explicit AspectRatio(os::Size size);

    bool IsNarrowerThan(const AspectRatio& other) const;

    int numerator = 1;
    int denominator = 1;
};

/// Where the application's picture lands. The back buffer always has the picture's size; the window scales
/// it to the screen.
struct DisplayLayout {
    /// In a window the picture fills the client area. In full screen it is pillarboxed on a desktop that is
    /// wider than the picture; on any other desktop it fills the screen.
    static DisplayLayout Choose(bool windowed, os::Size app, os::Size client, os::Size desktop);

    os::Size draw;
    os::Size desktop;
    os::Size display; ///< The size of the back buffer.
    Rect appRect;
    Rect displayRect; ///< Where the picture lies in the back buffer.
    os::Size screen;  ///< What the window covers,
    Rect shownRect;   ///< and where in that the window shows the picture.
};

} // namespace larkmead
