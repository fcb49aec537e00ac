/*
 * Gives the device tests a ready device, a target to draw into and short helpers for textures,
 * blending and quads. A test sets state through the helpers, draws with DrawQuad, and reads the
 * result through Pixels, At or Sketch. These always read mTarget, even while the device draws into
 * something else.
 */
#pragma once

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Kernels.h"

#include <gtest/gtest.h>

#include <functional>

namespace larkmead::d3d9 {

using Quad = std::array<Vertex, 4>;

/// A whole texture on the pixels x .. x + width - 1, y .. y + height - 1, as a triangle strip.
inline Quad MakeQuad(float x, float y, float width, float height, Pixel color = kWhite) {
    // Direct3D 9 puts pixel centres at whole coordinates, hence the half pixel: x = 3 with width
    // 32 spans 2.5 to 34.5 and covers the centres 3 to 34. Corners run top left, bottom left, top
    // right, bottom right. A negative width mirrors the quad.
    Quad quad;
    for (int corner = 0; corner < 4; ++corner) {
        const float u = float(corner / 2);
        const float v = float(corner % 2);
        quad[corner] = {x - 0.5f + u * width, y - 0.5f + v * height, 0, 1, color, u, v, u, v};
    }
    return quad;
}

/// A windowless device with bilinear filtering and blending off, drawing into a transparent target.
class DeviceFixture : public testing::Test {
protected:
    DeviceFixture() {
        Device::Create({8, 8}, mDevice);
        for (int stage = 0; stage < kTextureStageCount; ++stage)
            mDevice->SetSamplerFilter(stage, TextureFilter::Linear);
        UseTarget(64, 64);
    }

    // Can be called again to replace the target. Other device state, such as blending and scissor,
    // stays as it was.
    void UseTarget(int width, int height, Format format = Format::A8R8G8B8) {
        ASSERT_EQ(mDevice->CreateRenderTarget(width, height, format, mTarget), kOk);
        ASSERT_EQ(mDevice->SetRenderTarget(mTarget), kOk);
    }

    // Calls texelAt once for each texel, row by row, and returns the texture unlocked.
    TexturePtr MakeTexture(int width, int height, const std::function<Pixel(int x, int y)>& texelAt) {
        TexturePtr texture;
        LockedRect locked;
        EXPECT_EQ(mDevice->CreateTexture(width, height, Usage::None, Format::A8R8G8B8, texture), kOk);
        EXPECT_EQ(texture->LockRect(locked), kOk);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                locked.Row<Pixel>(y)[x] = texelAt(x, y);
        EXPECT_EQ(texture->UnlockRect(), kOk);
        return texture;
    }

    // Writes all four factors on each call, so none is left over from an earlier mode. Blending is
    // off only for the factors of Copy, and separate alpha is on only when the alpha factors
    // differ from the colour ones.
    void SetBlend(const BlendFactors& factors) {
        mDevice->SetRenderState(RenderState::AlphaBlendEnable, factors != FactorsOf(BlendMode::Copy));
        mDevice->SetRenderState(RenderState::SeparateAlphaBlendEnable,
                                factors.source != factors.sourceAlpha || factors.dest != factors.destAlpha);
        mDevice->SetRenderState(BlendState::SrcBlend, factors.source);
        mDevice->SetRenderState(BlendState::DestBlend, factors.dest);
        mDevice->SetRenderState(BlendState::SrcBlendAlpha, factors.sourceAlpha);
        mDevice->SetRenderState(BlendState::DestBlendAlpha, factors.destAlpha);
    }

    void SetBlend(BlendMode mode) { SetBlend(FactorsOf(mode)); }

    void SetScissor(const Rect& rect) {
        mDevice->SetRenderState(RenderState::ScissorTestEnable, true);
        mDevice->SetScissorRect(rect);
    }

    void DrawQuad(const Quad& quad) {
        EXPECT_EQ(mDevice->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad), kOk);
    }

    std::vector<Pixel> Pixels() const { return mDevice->ReadPixels(*mTarget); }
    // Reads back the whole target for each pixel, so Pixels is cheaper for many. Only the final
    // index is checked: x = 64 in a target 64 wide gives the first pixel of the next row.
    Pixel At(int x, int y) const { return Pixels().at(y * mTarget->GetDesc().width + x); }

    /// The target as text, rows parted by blanks: '.' for a blue channel of 0, else its last digit.
    std::string Sketch() const {
        std::string text;
        int column = 0;
        for (Pixel pixel : Pixels()) {
            if (column > 0 && column % mTarget->GetDesc().width == 0)
                text += ' ';
            // A blue of 10 gives '0' and 255 gives '5', so a zero digit still means that something
            // was drawn.
            text += Channel(pixel, 0) == 0 ? '.' : char('0' + Channel(pixel, 0) % 10);
            ++column;
        }
        return text;
    }

    DevicePtr mDevice;
    SurfacePtr mTarget;
};

} // namespace larkmead::d3d9
