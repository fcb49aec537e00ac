/*
 * Clamps colour channels and multiplies them, to premultiply a colour for the device or to tint
 * one colour with another.
 */
#include "render/Color.h"

#include <algorithm>

namespace larkmead {

namespace {

int ClampChannel(int value) {
    return std::clamp(value, 0, 255);
}

// Truncates rather than rounds: 128 by 128 is 16384 / 255, which gives 64.
int MultiplyChannels(int a, int b) {
    return ClampChannel(a) * ClampChannel(b) / 255;
}

} // namespace

uint32_t Color::ToDeviceColor() const {
    return uint32_t(ClampChannel(alpha)) << 24 | MultiplyChannels(red, alpha) << 16 |
           MultiplyChannels(green, alpha) << 8 | MultiplyChannels(blue, alpha);
}

Color MultiplyColors(const Color& a, const Color& b) {
    return {MultiplyChannels(a.red, b.red), MultiplyChannels(a.green, b.green),
            MultiplyChannels(a.blue, b.blue), MultiplyChannels(a.alpha, b.alpha)};
}

} // namespace larkmead
