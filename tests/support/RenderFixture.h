#pragma once

#include "platform/d3d9/TestHooks.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"
#include "render/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace larkmead::test {

/// A ready 800 by 600 device wrapper with neither an application nor a window. `D3DInterface::GetCurrent`
/// finds it.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() { EXPECT_EQ(mD3D.Init(nullptr, true), kInitOk); }
    ~RenderFixture() override { d3d9::ResetTestHooks(); }

    /// What the application does after a device loss, perhaps with another graphics card.
    void RecreateDevice(const d3d9::AdapterProfile& profile = {}) {
        mD3D.ReleaseDeviceObjects();
        d3d9::SetAdapterProfile(profile);
        EXPECT_EQ(mD3D.Init(nullptr, true), kInitOk);
    }

    D3DInterface mD3D{nullptr};
};

/// An image whose pixel (x, y) is `paint(x, y)`: 0xAARRGGBB, not yet premultiplied.
template <typename Paint>
std::unique_ptr<Image> PaintImage(int width, int height, Paint paint) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(paint(x, y));
    auto image = std::make_unique<Image>();
    image->SetBits(pixels.data(), width, height);
    return image;
}

inline std::unique_ptr<Image> SolidImage(int width, int height, uint32_t pixel = 0) {
    return PaintImage(width, height, [pixel](int, int) { return pixel; });
}

/// A copy of the image's bits; empty when it gives none.
inline std::vector<uint32_t> PixelsOf(Image& image) {
    const uint32_t* bits = image.GetBits();
    return {bits, bits ? bits + image.GetWidth() * image.GetHeight() : bits};
}

inline uint32_t PixelAt(Image& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

/// The smallest rectangle around the pixels that differ from the background.
inline Rect PaintedBounds(Image& image, uint32_t background = 0) {
    const std::vector<uint32_t> pixels = PixelsOf(image);
    int left = image.GetWidth(), top = image.GetHeight(), right = 0, bottom = 0;
    for (int i = 0; i < int(pixels.size()); ++i) {
        if (pixels[i] == background)
            continue;
        const int x = i % image.GetWidth(), y = i / image.GetWidth();
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
    return right > left ? Rect(left, top, right - left, bottom - top) : Rect();
}

} // namespace larkmead::test

namespace larkmead {

template <typename T>
void PrintTo(const BasicRect<T>& rect, std::ostream* out) {
    *out << '(' << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ')';
}

} // namespace larkmead
