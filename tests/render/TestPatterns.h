#pragma once

#include "support/RenderFixture.h"

namespace larkmead::test {

constexpr uint32_t kRedPixel = 0xFFFF0000;
constexpr uint32_t kGreenPixel = 0xFF00FF00;
constexpr uint32_t kBluePixel = 0xFF0000FF;

/// Opaque, and different at every place below 256 by 256.
constexpr uint32_t Pattern(int x, int y) {
    return 0xFF000000 | (x * 7 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | ((x + y) * 3 & 0xFF);
}

/// A card whose textures are powers of two up to that size.
inline d3d9::AdapterProfile PowerOfTwoCard(int maxSize = 1024) {
    d3d9::AdapterProfile profile;
    profile.caps.nonPow2Conditional = false;
    profile.caps.maxTextureWidth = profile.caps.maxTextureHeight = maxSize;
    return profile;
}

/// A blank image after `draw` has been given a context on it.
template <typename Draw>
std::unique_ptr<Image> Render(int width, int height, Draw draw) {
    auto image = std::make_unique<Image>();
    image->Create(width, height);
    Graphics g(image.get());
    draw(g);
    return image;
}

/// The largest difference between any two corresponding channels.
inline int Difference(Image& a, Image& b) {
    const auto first = PixelsOf(a), second = PixelsOf(b);
    if (first.size() != second.size())
        return 255;
    int worst = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int(first[i] >> shift & 0xFF) - int(second[i] >> shift & 0xFF)));
    }
    return worst;
}

} // namespace larkmead::test
