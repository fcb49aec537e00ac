/*
 * Draws scenes that each exercise one part of the device and compares the whole target with a
 * stored image of the given name. The fixture swaps the base target for a larger one with an
 * opaque background, and Board and Disc supply textures whose orientation and fading are easy to
 * see. A scene draws into mTarget, directly or by way of a texture, and ends in Matches.
 */
#include "platform/d3d9/DeviceFixture.h"
#include "support/Golden.h"

#include <cmath>
#include <numbers>

namespace larkmead::d3d9 {
namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;
constexpr Pixel kRed = 0xFFFF3030;
constexpr Pixel kGreen = 0xFF30E030;
constexpr Pixel kBlue = 0xFF4060FF;

// Members that are not named keep the defaults of Vertex, so texture coordinates play no part in
// scenes built from these points.
Vertex Point(double x, double y, Pixel color) {
    return {.x = float(x), .y = float(y), .color = color};
}

// One turn is the full circle. Since y grows downwards, 0.25 turns lies straight below the centre.
Vertex OnCircle(double x, double y, double radius, double turns, Pixel color) {
    const double angle = turns * 2 * std::numbers::pi;
    return Point(x + radius * std::cos(angle), y + radius * std::sin(angle), color);
}

// Rotates by an angle in radians about (x, y). Both offsets are taken before either coordinate is
// overwritten, and texture coordinates stay with their corners.
Quad Turned(Quad quad, float x, float y, float angle) {
    for (Vertex& vertex : quad) {
        const float across = vertex.x - x;
        const float down = vertex.y - y;
        vertex.x = x + across * std::cos(angle) - down * std::sin(angle);
        vertex.y = y + across * std::sin(angle) + down * std::cos(angle);
    }
    return quad;
}

class DeviceGolden : public DeviceFixture {
protected:
    DeviceGolden() {
        UseTarget(kWidth, kHeight);
        mDevice->Clear(0xFF202830);
    }

    /// A chessboard with one red square, at the top left.
    TexturePtr Board(int size) {
        // The size must be at least 8, or the square is 0 and the divisions fail. With size 32 a
        // square is 4 texels, so texel (5, 2) gives 1 + 0, which is odd, and takes the darker
        // blue.
        return MakeTexture(size, size, [square = size / 8](int x, int y) {
            return x < square && y < square ? kRed : (x / square + y / square) % 2 ? 0xFF406080 : 0xFFF0E0B0;
        });
    }

    /// A white disc that fades out towards its rim.
    TexturePtr Disc(bool premultiplied) {
        return MakeTexture(32, 32, [=](int x, int y) {
            // Opaque out to about 8 texels from the centre, then a straight fall to 0 at 16: at
            // distance 12 the alpha is 32 * 4 = 128. The clamp keeps the value within one channel.
            const auto alpha = Pixel(std::clamp(32 * (16 - std::hypot(x - 15.5, y - 15.5)), 0.0, 255.0));
            return premultiplied ? Splat(alpha) : alpha << 24 | 0xFFFFFF;
        });
    }

    testing::AssertionResult Matches(const std::string& name) const {
        return test::MatchesGolden(name, Pixels(), kWidth, kHeight);
    }
};

TEST_F(DeviceGolden, Primitives) {
    // The two triangles wind in opposite directions, so culling either would change the image.
    const Vertex list[] = {Point(8, 56, kRed),   Point(32, 8, kGreen),  Point(56, 56, kBlue),
                           Point(64, 8, kWhite), Point(88, 56, kWhite), Point(112, 8, kWhite)};
    mDevice->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, list);

    std::vector<Vertex> strip;
    std::vector<Vertex> fan = {Point(40, 94, kWhite)};
    // Eight points give the strip its 6 triangles, and with the centre give the fan its 7. Steps
    // of a ninth of a turn leave the fan open by two ninths.
    for (int i = 0; i < 8; ++i) {
        strip.push_back(Point(128 + 17 * i, i % 2 ? 52 : 12, i % 2 ? kBlue : kGreen));
        fan.push_back(OnCircle(40, 94, 28, i / 9.0, kRed));
    }
    mDevice->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 6, strip);
    mDevice->DrawPrimitiveUP(PrimitiveType::TriangleFan, 7, fan);

    // Two of three quads by index, then one from the middle of a vertex buffer.
    mDevice->SetTexture(0, Board(32));
    std::vector<Vertex> quads;
    for (const Quad& quad :
         {MakeQuad(84, 76, 32, 32), MakeQuad(200, 70, 48, 48), MakeQuad(180, 70, -48, 48, kGreen)})
        quads.insert(quads.end(), quad.begin(), quad.end());
    // Skips vertices 4 to 7, the middle quad, which the vertex buffer draws below.
    const std::uint16_t indices[] = {0, 1, 2, 1, 2, 3, 8, 9, 10, 9, 10, 11};
    EXPECT_EQ(mDevice->DrawIndexedPrimitiveUP(PrimitiveType::TriangleList, 4, indices, quads), kOk);

    VertexBufferPtr buffer;
    ASSERT_EQ(mDevice->CreateVertexBuffer(16, buffer), kOk);
    // The 12 vertices fill places 4 to 15 of the buffer. Stream offset 6 plus start vertex 2 is
    // place 8, which holds vertex 4 of the list, the first corner of the skipped quad.
    EXPECT_EQ(buffer->Write(4, quads), kOk);
    EXPECT_EQ(mDevice->SetStreamSource(buffer, 6), kOk);
    EXPECT_EQ(mDevice->DrawPrimitive(PrimitiveType::TriangleStrip, 2, 2), kOk);
    EXPECT_TRUE(Matches("device_primitives"));
}

TEST_F(DeviceGolden, BlendModesAndMasks) {
    // A grey band behind the discs shows each mode over two different backgrounds.
    mDevice->Clear({0, 24, kWidth, 40}, 0xFF808080);
    float x = 0;
    for (BlendMode mode : {BlendMode::Over, BlendMode::Add, BlendMode::StraightOver, BlendMode::Copy}) {
        SetBlend(mode);
        // StraightOver gets a texture with straight alpha, and the other modes get the
        // premultiplied one.
        mDevice->SetTexture(0, Disc(mode != BlendMode::StraightOver));
        // Clears the mask that the previous round left in stage 1.
        mDevice->SetTexture(1, nullptr);
        DrawQuad(MakeQuad(x + 4, 4, 40, 40, kRed));
        DrawQuad(MakeQuad(x + 20, 20, 40, 40, kBlue));

        // Stage 1 now masks the board with the disc, which the second set of texture coordinates
        // stretches over the whole quad.
        mDevice->SetTexture(1, Disc(mode != BlendMode::StraightOver));
        mDevice->SetTexture(0, Board(48));
        DrawQuad(MakeQuad(x + 8, 72, 48, 48));
        x += 64;
    }
    EXPECT_TRUE(Matches("device_blend_modes"));
}

TEST_F(DeviceGolden, TranslucentTilesShowNoSeams) {
    SetBlend(BlendMode::Over);
    // Edges fall at 20, 46.5, 73 and 99.5 across, so some run exactly through pixel centres. As
    // the tiles are translucent, a pixel drawn by two neighbours or by neither would stand out.
    // The second grid turns all its tiles about one point, which keeps them adjoining at a slant.
    for (int tile = 0; tile < 9; ++tile) {
        const float x = float(tile % 3) * 26.5f;
        const float y = float(tile / 3) * 26.5f;
        DrawQuad(MakeQuad(20.5f + x, 24.5f + y, 26.5f, 26.5f, 0x80806020));
        DrawQuad(Turned(MakeQuad(140 + x, 24 + y, 26.5f, 26.5f, 0x80806020), 180, 64, 0.5f));
    }
    EXPECT_TRUE(Matches("device_tile_seams"));
}

TEST_F(DeviceGolden, ScissorCutsEveryKindOfDraw) {
    SetScissor({40, 24, 216, 104});
    // Covers the whole target, so the scissor's own outline shows in the image.
    DrawQuad(MakeQuad(0, 0, kWidth, kHeight, 0xFF305030));
    const Vertex line[] = {Point(0, 120, kWhite), Point(255, 10, kWhite)};
    mDevice->DrawPrimitiveUP(PrimitiveType::LineStrip, 1, line);
    mDevice->SetTexture(0, Board(64));
    DrawQuad(MakeQuad(20, 4, 64, 64));
    DrawQuad(Turned(MakeQuad(168, 60, 64, 64), 200, 92, 0.6f));
    EXPECT_TRUE(Matches("device_scissor"));
}

TEST_F(DeviceGolden, PlainAndSmoothLines) {
    for (bool smooth : {false, true}) {
        mDevice->SetRenderState(RenderState::AntialiasedLineEnable, smooth);
        // Each star reaches 58 pixels from its centre and so stays within its half of the target.
        const double x = smooth ? 192 : 64;
        for (int ray = 0; ray < 24; ++ray) {
            const Vertex line[] = {OnCircle(x, 64, 10, ray / 24.0, kWhite),
                                   OnCircle(x, 64, 58, ray / 24.0, kGreen)};
            mDevice->DrawPrimitiveUP(PrimitiveType::LineStrip, 1, line);
        }
    }
    EXPECT_TRUE(Matches("device_lines"));
}

TEST_F(DeviceGolden, Perspective) {
    mDevice->SetTexture(0, Board(64));
    for (bool aboutX : {false, true}) {
        // Centred on the origin, so that dividing by depth shrinks or widens the quad about its
        // middle.
        Quad quad = MakeQuad(-38, -38, 76, 76);
        for (Vertex& vertex : quad) {
            // Computed before x and y change, as both are divided by it. Coordinates from -38.5 to
            // 37.5 keep it between about 0.65 and 1.35, well away from zero.
            const float depth = 1 + (aboutX ? -vertex.y : vertex.x) / 110;
            vertex.x = (aboutX ? 188 : 76) + vertex.x / depth;
            vertex.y = (aboutX ? 48 : 64) + vertex.y / depth;
            vertex.rhw = 1 / depth;
        }
        DrawQuad(quad);
    }
    EXPECT_TRUE(Matches("device_perspective"));
}

TEST_F(DeviceGolden, WhatWasDrawnIntoATextureCanBeDrawnAndReadBack) {
    TexturePtr stamps;
    ASSERT_EQ(mDevice->CreateTexture(64, 64, Usage::RenderTarget, Format::A8R8G8B8, stamps), kOk);
    SetBlend(BlendMode::Over);
    mDevice->SetRenderTarget(stamps->GetSurfaceLevel());
    mDevice->SetTexture(0, Disc(true));
    DrawQuad(MakeQuad(0, 0, 40, 40, kRed));
    DrawQuad(MakeQuad(20, 20, 44, 44, 0x80008000));

    // The texture must stop being the target before it is drawn from.
    mDevice->SetRenderTarget(mTarget);
    mDevice->SetTexture(0, stamps);
    // Same size as the texture, so texels map one to one. The next quad is enlarged and turned,
    // which needs filtering.
    DrawQuad(MakeQuad(16, 32, 64, 64));
    DrawQuad(Turned(MakeQuad(120, 14, 100, 100), 170, 64, 2));

    SurfacePtr copy;
    LockedRect locked;
    ASSERT_EQ(mDevice->CreateOffscreenPlainSurface(kWidth, kHeight, Format::A8R8G8B8, copy), kOk);
    ASSERT_EQ(mDevice->GetRenderTargetData(*mTarget, *copy), kOk);
    ASSERT_EQ(copy->LockRect(locked, LockMode::ReadOnly), kOk);
    // Gathered row by row, so the comparison does not depend on how far apart the rows lie in
    // memory.
    std::vector<Pixel> readBack;
    for (int y = 0; y < kHeight; ++y)
        readBack.insert(readBack.end(), locked.Row<Pixel>(y), locked.Row<Pixel>(y) + kWidth);
    EXPECT_TRUE(readBack == Pixels());
    EXPECT_TRUE(Matches("device_read_back"));
}

} // namespace
} // namespace larkmead::d3d9
