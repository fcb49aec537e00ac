/*
 * Reduces sizes to comparable ratios and uses them to decide whether a full-screen picture needs
 * side bars.
 */
#include "render/DisplayLayout.h"

#include <numeric>

namespace larkmead {

AspectRatio::AspectRatio(os::Size size) {
    // An empty size keeps the default ratio of 1:1.
    if (size.width <= 0 || size.height <= 0)
        return;
    const int divisor = std::gcd(size.width, size.height);
    numerator = size.width / divisor;
    denominator = size.height / divisor;
}

bool AspectRatio::IsNarrowerThan(const AspectRatio& other) const {
    // Cross-multiplying avoids rounding: 4:3 against 16:9 compares 36 with 48.
    return numerator * other.denominator < other.numerator * denominator;
}

DisplayLayout DisplayLayout::Choose(bool windowed, os::Size app, os::Size client, os::Size desktop) {
    const os::Size draw = windowed ? client : app;
    const Rect appRect{0, 0, app.width, app.height};
    DisplayLayout layout{draw, desktop, app, appRect, appRect, draw, {0, 0, draw.width, draw.height}};
    if (!windowed && AspectRatio(draw).IsNarrowerThan(AspectRatio(desktop))) {
        // 1024x768 on 1920x1080 gives width 1440 and a left bar of 240.
        const int width = draw.width * desktop.height / draw.height;
        layout.screen = desktop;
        layout.shownRect = {(desktop.width - width) / 2, 0, width, desktop.height};
    }
    return layout;
}

} // namespace larkmead
