/*
 * Compares the device's fast draw paths with its general one, bit for bit, over thousands of
 * random quads. The other tests fix the rules a draw must keep: which pixels a shape covers, how
 * colours blend, how textures are sampled, and that broken vertices stay inside the scissor. Many
 * of them blend additively with small colours, so a pixel's value counts how often it was lit. The
 * generator is never seeded, so a test makes the same choices on each run.
 */
#include "platform/d3d9/DeviceFixture.h"

#include <cmath>
#include <limits>
#include <random>

namespace larkmead::d3d9 {
namespace {

// The default colour of 1 lets additive draws count coverage: 0 is a gap and 2 an overlap.
Vertex Point(float x, float y, Pixel color = 1) {
    return {.x = x, .y = y, .color = color};
}

Pixel Noise(int x, int y) {
    return Pixel(x + 1) * 2654435761u ^ Pixel(y + 1) * 2246822519u;
}

class DeviceRasterizer : public DeviceFixture {
protected:
    int Between(int low, int high) { return low + int(mRandom() % unsigned(high - low + 1)); }
    bool OneIn(int chances) { return Between(1, chances) == 1; }
    // Moves in steps of a thousandth and includes both ends. It can give exactly 0, which as a
    // scale collapses a quad.
    float Real(int low, int high) { return float(Between(low * 1000, high * 1000)) / 1000; }

    /// Leans towards what the fast paths take, and towards what only nearly qualifies.
    Quad RandomQuad(const SurfaceDesc& texture) {
        // Starting at -1 lets the sampled region begin one texel outside the texture.
        const int left = Between(-1, texture.width - 1);
        const int top = Between(-1, texture.height - 1);
        // The region normally ends at the texture's edge at the latest. One time in eight the
        // limit is a texel further: from left 10 on a 37 wide texture, 28 instead of 27.
        const int width = Between(1, texture.width - left + OneIn(8));
        const int height = Between(1, texture.height - top + OneIn(8));
        const auto place = [&] { return OneIn(4) ? Real(-10, 60) : float(Between(-10, 60)); };
        // Three times in four the size is kept, sometimes mirrored by -1, so that texels can still
        // match pixels one to one.
        const auto scale = [&] { return OneIn(4) ? Real(-3, 3) : OneIn(8) ? -1.0f : 1.0f; };
        const std::array box = {place(), place(), float(width) * scale(), float(height) * scale()};
        Quad quad = MakeQuad(box[0], box[1], box[2], box[3], OneIn(2) ? kWhite : Pixel(mRandom()));
        for (Vertex& vertex : quad) {
            // Turns coordinates from 0 to 1 into the chosen region: left 5 and width 10 on a 37
            // wide texture run from 5/37 to 15/37.
            vertex.tu0 = (float(left) + vertex.tu0 * float(width)) / float(texture.width);
            vertex.tv0 = (float(top) + vertex.tv0 * float(height)) / float(texture.height);
        }

        // Spoils one corner only, each value with a chance of 1 in 20. About three quads in ten
        // get a change, often in a single value, which a path's test for simple quads must notice.
        Vertex& odd = quad[Between(0, 3)];
        for (float* value : {&odd.x, &odd.y, &odd.rhw, &odd.tu0, &odd.tv0, &odd.tu1, &odd.tv1})
            if (OneIn(20))
                *value += Real(0, 20);
        if (OneIn(12))
            odd.color = Pixel(mRandom());
        // Swapping the middle corners of the strip keeps its shape but reverses the winding.
        if (OneIn(4))
            std::swap(quad[1], quad[2]);
        return quad;
    }

    std::mt19937 mRandom;
};

TEST_F(DeviceRasterizer, FastPathsGiveThePixelsOfTheGeneralPath) {
    // Columns 0 to 8 are empty, 9 to 26 have their alpha bits set and the rest are mixed, so a row
    // crosses all three kinds of texel.
    const auto sprite = [](int x, int y) {
        return x < 9 ? 0 : x < 27 ? Noise(x, y) | kAlphaBits : Noise(x, y);
    };
    const TexturePtr textures[] = {MakeTexture(37, 29, sprite), MakeTexture(16, 16, Noise),
                                   MakeTexture(1, 1, Noise)};
    const auto backdrop = MakeTexture(67, 61, Noise)->GetSurfaceLevel();
    UseTarget(67, 61);

    for (int round = 0; round < 10000; ++round) {
        const TexturePtr& texture = textures[OneIn(10) ? 2 : Between(0, 1)];
        mDevice->SetTexture(0, OneIn(8) ? nullptr : texture);
        mDevice->SetTexture(1, OneIn(4) ? textures[Between(0, 2)] : nullptr);
        mDevice->SetSamplerFilter(0, OneIn(5) ? TextureFilter::Point : TextureFilter::Linear);
        SetBlend(BlendMode(Between(0, 3)));
        SetScissor(OneIn(3) ? Rect{Between(-5, 30), Between(-5, 30), Between(25, 80), Between(25, 80)}
                            : Rect{0, 0, 67, 61});
        const Quad quad = RandomQuad(texture->GetSurfaceLevel()->GetDesc());

        const auto drawn = [&](DrawPath path) {
            // Blending reads the target, so each path must start from the same backdrop; without
            // this, a path would draw over the result of the one before.
            mDevice->UpdateSurface(*backdrop, *mTarget);
            mDevice->SetDrawPath(path);
            DrawQuad(quad);
            return Pixels();
        };
        // The general path sets the expected pixels. There is no tolerance: one differing bit in a
        // channel fails the round.
        const auto expected = drawn(DrawPath::General);
        for (DrawPath path : {DrawPath::Sse2, DrawPath::Portable, DrawPath::Fastest})
            ASSERT_TRUE(drawn(path) == expected) << "round " << round << ", path " << int(path);
    }
}

TEST_F(DeviceRasterizer, AnUnscaledQuadReproducesItsTextureExactly) {
    const TexturePtr texture = MakeTexture(1022, 6, Noise);
    UseTarget(1022, 6);
    mDevice->SetTexture(0, texture);
    for (DrawPath path : {DrawPath::General, DrawPath::Sse2, DrawPath::Portable, DrawPath::Fastest}) {
        mDevice->SetDrawPath(path);
        DrawQuad(MakeQuad(0, 0, 1022, 6));
        EXPECT_TRUE(Pixels() == mDevice->ReadPixels(*texture->GetSurfaceLevel()));

        // A negative width runs the quad from 1022 back to 0, so the leftmost pixel shows texel
        // 1021.
        DrawQuad(MakeQuad(1022, 0, -1022, 6));
        EXPECT_EQ(At(0, 3), Noise(1021, 3)) << "mirrored";
        EXPECT_EQ(At(1021, 3), Noise(0, 3)) << "mirrored";
    }
}

// Additive draws pass over the empty ends of a texture's rows by what they learnt of it before; every way
// of changing its pixels must make them look again.
TEST_F(DeviceRasterizer, AnAdditiveDrawSeesEveryChangeToItsTexture) {
    static constexpr int kSize = 16;
    static constexpr Pixel kInk = 0x20406080;
    SurfacePtr source;
    ASSERT_EQ(mDevice->CreateOffscreenPlainSurface(kSize, kSize, Format::A8R8G8B8, source), kOk);
    mDevice->ColorFill(*source, kInk);
    const Rect whole{0, 0, kSize, kSize};

    // The target must be put back, as the draws and reads that follow are meant for mTarget.
    const auto drawInto = [this](const TexturePtr& texture, const std::function<void()>& draw) {
        mDevice->SetRenderTarget(texture->GetSurfaceLevel());
        draw();
        mDevice->SetRenderTarget(mTarget);
    };
    const std::pair<const char*, std::function<void(const TexturePtr&)>> changes[] = {
        {"locked and written",
         [](const TexturePtr& texture) {
             LockedRect locked;
             ASSERT_EQ(texture->LockRect(locked), kOk);
             for (int y = 0; y < kSize; ++y)
                 std::fill_n(locked.Row<Pixel>(y), kSize, kInk);
             ASSERT_EQ(texture->UnlockRect(), kOk);
         }},
        {"drawn into",
         [&](const TexturePtr& texture) {
             drawInto(texture, [&] {
                 mDevice->SetTexture(0, nullptr);
                 SetBlend(BlendMode::Copy);
                 DrawQuad(MakeQuad(0, 0, kSize, kSize, kInk));
             });
         }},
        {"added into itself",
         [&](const TexturePtr& texture) {
             // The texture is source and target at once. Shifted by 8, its one inked column lands
             // in column 8, which the draw reads only for pixels beyond the right edge.
             drawInto(texture, [&] {
                 mDevice->SetTexture(0, texture);
                 SetBlend(BlendMode::Add);
                 DrawQuad(MakeQuad(kSize / 2, 0, kSize, kSize));
             });
         }},
        {"cleared", [&](const TexturePtr& texture) { drawInto(texture, [&] { mDevice->Clear(kInk); }); }},
        {"colour filled",
         [&](const TexturePtr& texture) { mDevice->ColorFill(*texture->GetSurfaceLevel(), kInk); }},
        {"copied into",
         [&](const TexturePtr& texture) { mDevice->UpdateSurface(*source, *texture->GetSurfaceLevel()); }},
        {"stretched into",
         [&](const TexturePtr& texture) {
             mDevice->StretchRect(*source, whole, *texture->GetSurfaceLevel(), whole);
         }},
    };
    UseTarget(kSize, kSize);
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        // Ink only down the left edge at first.
        TexturePtr texture;
        ASSERT_EQ(mDevice->CreateTexture(kSize, kSize, Usage::RenderTarget, Format::A8R8G8B8, texture), kOk);
        mDevice->ColorFill(*texture->GetSurfaceLevel(), 0);
        mDevice->StretchRect(*source, {0, 0, 1, kSize}, *texture->GetSurfaceLevel(), {0, 0, 1, kSize});
        const auto added = [&] {
            // Adding to a cleared target gives the texture's own pixels, so the result can be
            // compared with a read of the texture.
            mDevice->Clear(0);
            mDevice->SetTexture(0, texture);
            SetBlend(BlendMode::Add);
            DrawQuad(MakeQuad(0, 0, kSize, kSize));
            return Pixels();
        };
        const auto pixelsOf = [&] { return mDevice->ReadPixels(*texture->GetSurfaceLevel()); };
        const std::vector<Pixel> before = pixelsOf();
        // This draw has to come before the change: it is what lets the device learn that the rows
        // are empty after column 0. Relying on that later would lose the new ink.
        ASSERT_EQ(added(), before);
        apply(texture);
        const std::vector<Pixel> after = pixelsOf();
        // Makes sure the change did something, as an unchanged texture would pass the last check
        // for nothing.
        ASSERT_NE(after, before);
        EXPECT_EQ(added(), after);
    }
}

TEST_F(DeviceRasterizer, CentresOnTopAndLeftEdgesAreInsideAndOnOthersOutside) {
    UseTarget(5, 5);
    SetBlend(BlendMode::Add);
    // Two triangles share the diagonal from 0, 0 to 4, 4. Its pixels show 1, as it is a left edge
    // of the first triangle, and a 3 would mean both drew them. Column 4 and row 4 lie on right
    // and bottom edges and stay empty.
    const Vertex halves[] = {Point(0, 0, 1), Point(4, 0, 1), Point(4, 4, 1),
                             Point(0, 4, 2), Point(0, 0, 2), Point(4, 4, 2)};
    mDevice->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, halves);
    EXPECT_EQ(Sketch(), "1111. 2111. 2211. 2221. .....");
}

TEST_F(DeviceRasterizer, TilesThatShareEdgesCoverEveryPixelOnce) {
    constexpr int kCells = 8;
    SetBlend(BlendMode::Add);
    for (int round = 0; round < 20; ++round) {
        // Upright tiles, then ever more crooked ones; quarter pixels put many centres right on an edge.
        std::vector<Vertex> grid;
        const auto jitter = [&] { return float(Between(-round, round)) / 8; };
        // Starts the grid between -16 and -15.25. It spans 96 pixels, so even with corners moved
        // by up to 19/8 it covers the 64 pixel target on all sides.
        const float offset = float(round % 4) / 4 - 16;
        for (int y = 0; y <= kCells; ++y)
            for (int x = 0; x <= kCells; ++x)
                grid.push_back(Point(offset + float(x * 12) + jitter(), offset + float(y * 12) + jitter()));
        mDevice->Clear(0);
        for (int cell = 0; cell < kCells * kCells; ++cell) {
            // A row has 9 corners but 8 cells, so one corner is skipped for each finished row:
            // cell 8 starts at corner 9.
            const Vertex* corner = &grid[cell + cell / kCells];
            DrawQuad({corner[0], corner[kCells + 1], corner[1], corner[kCells + 2]});
        }
        EXPECT_TRUE(Pixels() == std::vector<Pixel>(64 * 64, 1)) << "round " << round << ": " << Sketch();
    }
}

TEST_F(DeviceRasterizer, BlendEquations) {
    using enum Blend;
    // Add saturates: red 0x40 + 0xF0 stops at 0xFF. Over takes the source colour whole, giving red
    // 0xB8, while StraightOver scales it by alpha first and gives 0x98. The last row scales the
    // source alpha as well, so its alpha ends at 0x80 instead of 0xC0.
    const struct {
        BlendFactors factors;
        Pixel expected;
    } cases[] = {
        {FactorsOf(BlendMode::Over), 0xC0B85010},
        {FactorsOf(BlendMode::Add), 0xFFFF8020},
        {FactorsOf(BlendMode::StraightOver), 0xC0984010},
        {FactorsOf(BlendMode::Copy), 0x80402000},
        {{SrcAlpha, InvSrcAlpha, SrcAlpha, InvSrcAlpha}, 0x80984010},
    };
    for (const auto& [factors, expected] : cases) {
        mDevice->Clear(0x80F06020);
        SetBlend(factors);
        DrawQuad(MakeQuad(0, 0, 4, 4, 0x80402000));
        EXPECT_EQ(At(1, 1), expected) << std::hex << At(1, 1) << " for " << expected;
    }
}

TEST_F(DeviceRasterizer, BothStagesModulateTheVertexColourEachWithItsOwnCoordinates) {
    Quad quad = MakeQuad(0, 0, 2, 1, 0xFFFF80FF);
    for (Vertex& vertex : quad)
        vertex.tu1 = 1 - vertex.tu1;
    UseTarget(2, 1);
    mDevice->SetTexture(1, MakeTexture(2, 1, [](int x, int) { return x == 0 ? kWhite : 0x80FFFF80; }));
    DrawQuad(quad);
    EXPECT_EQ(Pixels(), (std::vector<Pixel>{0x80FF8080, 0xFFFF80FF}));

    // The left pixel is now the product of three colours: its blue is 0xFF halved by each texture,
    // about 0x40. The right pixel meets an empty texel and becomes 0.
    mDevice->SetTexture(0, MakeTexture(2, 1, [](int x, int) { return x == 0 ? 0xFF40FF80 : 0; }));
    DrawQuad(quad);
    EXPECT_EQ(Pixels(), (std::vector<Pixel>{0x80408040, 0}));
}

TEST_F(DeviceRasterizer, MagnifiesBetweenTexelCentresAndClampsOutsideThem) {
    UseTarget(8, 1);
    mDevice->SetTexture(0, MakeTexture(2, 2, [](int x, int) { return Pixel(x * 160); }));
    DrawQuad(MakeQuad(0, 0, 8, 1));
    // Pixel 2 samples at 2.5 / 8 * 2 = 0.625 texels, 0.125 past the first texel's centre, and
    // 0.125 * 160 = 20. Pixels 0 and 1 lie before that centre and clamp to 0.
    EXPECT_EQ(Pixels(), (std::vector<Pixel>{0, 0, 20, 60, 100, 140, 160, 160}));

    mDevice->SetSamplerFilter(0, TextureFilter::Point);
    DrawQuad(MakeQuad(0, 0, 8, 1));
    EXPECT_EQ(Pixels(), (std::vector<Pixel>{0, 0, 0, 0, 160, 160, 160, 160}));
}

TEST_F(DeviceRasterizer, TextureCoordinatesFollowThePerspective) {
    mDevice->SetTexture(0, MakeTexture(256, 1, [](int x, int) { return Pixel(x); }));
    Quad quad = MakeQuad(0, 0, 64, 64);
    // The right side is three times as far away as the left. At x 32 the formula below gives about
    // 65, where plain linear interpolation would give about 129.
    quad[2].rhw = quad[3].rhw = 1 / 3.0f;
    DrawQuad(quad);
    for (int x : {8, 32, 56}) {
        const double across = (x + 0.5) / 64;
        // The 0.5 taken off turns a position into a texel number, as centres lie at half texels;
        // 0.6 leaves room for rounding.
        EXPECT_NEAR(At(x, 20), 256 * across / (3 - 2 * across) - 0.5, 0.6) << x;
    }
}

TEST_F(DeviceRasterizer, ALineWithAHalfPixelTailLightsBothEndsOnce) {
    const struct {
        float x1, y1, x2, y2;
        const char* expected;
    } cases[] = {
        {0, 1, 3, 1, ".... 1111 .... ...."},        {3, 1, 1, 1, ".... .111 .... ...."},
        {0, 3, 1, 0, ".1.. .1.. 1... 1..."},        {3, 3, 0, 0, "1... .1.. ..1. ...1"},
        {2, 2, 2, 2, ".... .... ..1. ...."},        {0, 0.7f, 2.7f, 0.7f, ".... 1111 .... ...."},
        {2, -1e6f, 2, 1e6f, "..1. ..1. ..1. ..1."},
    };
    SetBlend(BlendMode::Add);
    for (const auto& [x1, y1, x2, y2, expected] : cases) {
        UseTarget(4, 4);
        // A line leaves out its last pixel, so the half-pixel tail is there to light it. Blending
        // adds, so a 2 in the sketch would show a pixel lit by both segments. When both ends are
        // equal, the tail alone lights the point.
        const Vertex strip[] = {Point(x1, y1), Point(x2, y2), Point(x2 + 0.5f, y2 + 0.5f)};
        mDevice->DrawPrimitiveUP(PrimitiveType::LineStrip, 2, strip);
        EXPECT_EQ(Sketch(), expected);
    }
}

TEST_F(DeviceRasterizer, WildVerticesNeverDrawOutsideTheScissor) {
    using Limits = std::numeric_limits<float>;
    // Mixes values that are not finite, too large for pixel arithmetic, tiny or zero, and two
    // ordinary ones, so that broken and usable corners meet in one quad.
    const float wild[] = {Limits::quiet_NaN(),
                          Limits::infinity(),
                          -Limits::infinity(),
                          Limits::max(),
                          2e6f,
                          -2e6f,
                          Limits::denorm_min(),
                          0,
                          -1,
                          16000,
                          30.004f};
    mDevice->SetTexture(0, MakeTexture(5, 3, Noise));
    mDevice->SetTexture(1, MakeTexture(1, 1, Noise));
    SetScissor({20, 20, 40, 40});
    for (int round = 0; round < 3000; ++round) {
        Quad quad = MakeQuad(10, 10, 40, 40);
        for (Vertex& vertex : quad)
            for (float* value : {&vertex.x, &vertex.y, &vertex.rhw, &vertex.tu0, &vertex.tv0, &vertex.tu1})
                if (OneIn(5))
                    *value = wild[Between(0, std::size(wild) - 1)];
        quad[0].color = OneIn(2) ? kWhite : 0;
        // Cycles through the path values 0 to 3, so each path gets a quarter of the rounds.
        mDevice->SetDrawPath(DrawPath(round % 4));
        DrawQuad(quad);
        mDevice->DrawPrimitiveUP(PrimitiveType::LineStrip, 3, quad);
    }
    // Wipes exactly the scissored square, where drawing was allowed. Whatever is still not zero
    // afterwards was drawn outside it.
    mDevice->Clear({20, 20, 40, 40}, 0);
    EXPECT_TRUE(Pixels() == std::vector<Pixel>(64 * 64, 0));
}

} // namespace
} // namespace larkmead::d3d9
