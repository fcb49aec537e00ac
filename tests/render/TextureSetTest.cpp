/*
 * Checks how an image is cut into textures, which size and format they get, and that pixels come
 * through them unchanged. The sizes are first tested as plain arithmetic, then on devices created
 * with different abilities, where an image is drawn, read back and compared with a fresh one. The
 * rest deals with stretching, triangles and the cache of quads.
 */
#include "render/TextureSet.h"
#include "render/TestPatterns.h"

namespace larkmead::test {
namespace {

using d3d9::Format;
using TextureSetTest = RenderFixture;

TEST(TextureLimitsTest, ChoosesSizesThatWasteLittle) {
    TextureLimits limits;
    limits.powerOfTwo = true;
    // A length need not fit one tile if several waste less. 600 takes 64, as nine tiles and one of
    // 32 cover 608, whereas 512 and 128 would cover 640. 800 is exactly three times 256 and one
    // 32. 5000 stops at the largest size, 1024.
    for (const auto [length, best] :
         {Point{1, 2}, {100, 128}, {129, 128}, {600, 64}, {800, 256}, {1000, 1024}, {5000, 1024}}) {
        int width = length, height = length;
        ChooseTextureSize(width, height, false, limits, 0);
        EXPECT_EQ(Point(width, height), Point(best, best)) << length;
    }

    limits.maxAspectRatio = 8;
    int width = 3, height = 256;
    ChooseTextureSize(width, height, true, limits, 0);
    // Width 3 alone would become 4, but a height of 256 with a ratio of at most 8 needs 256 / 8 =
    // 32.
    EXPECT_EQ(width, 32);
}

TEST_F(TextureSetTest, CutsImagesIntoTilesThatDrawExactly) {
    d3d9::AdapterProfile squareOnly = PowerOfTwoCard(0);
    d3d9::AdapterProfile noStrips = PowerOfTwoCard();
    noStrips.caps.maxTextureAspectRatio = 2;
    // Without the power-of-two rule, odd lengths are rounded up to even ones: 1 by 5 becomes 2 by
    // 6. On the other cards the last column and row shrink to what is left: 70 = 64 + 6 ends in a
    // tile 8 high. A ratio limit of 2 keeps the rest of 129 at 64 instead of a thin strip, and a
    // card that reports a size of 0 gets tiles of 64 by 64.
    const struct {
        d3d9::AdapterProfile card;
        Point size;
        uint32_t flags;
        std::string layout; // columns x rows: the first tile, the right, bottom and corner ones
    } cases[] = {
        {{}, {800, 600}, 0, "1x1: 800x600 800x600 800x600 800x600"},
        {{}, {1, 5}, 0, "1x1: 2x6 2x6 2x6 2x6"},
        {{}, {1031, 8}, 0, "2x1: 1024x8 8x8 1024x8 8x8"},
        {{}, {130, 70}, kTextureUse64x64, "3x2: 64x64 64x64 64x64 64x64"},
        {PowerOfTwoCard(), {800, 600}, 0, "4x10: 256x64 32x64 256x32 32x32"},
        {PowerOfTwoCard(), {800, 600}, kTextureMinSubdivide, "1x1: 1024x1024 1024x1024 1024x1024 1024x1024"},
        {PowerOfTwoCard(64), {128, 70}, 0, "2x2: 64x64 64x64 64x8 64x8"},
        {noStrips, {129, 129}, 0, "2x2: 128x128 64x128 128x64 64x64"},
        {squareOnly, {70, 3}, 0, "2x1: 64x64 64x64 64x64 64x64"},
    };
    for (const auto& c : cases) {
        RecreateDevice(c.card);
        const auto image = PaintImage(c.size.x, c.size.y, Pattern);
        image->SetTextureFlags(c.flags);
        // Once the drawing has made the textures, the bits go, so the second comparison below
        // reads the image back from its tiles.
        image->DiscardBits();
        const auto copy = Render(c.size.x, c.size.y, [&](Graphics& g) { g.DrawImage(image.get(), 0, 0); });

        const TextureSet& set = *image->GetTextureSet();
        const int columns = set.GetColumns(), count = int(set.GetTiles().size());
        std::string layout = std::to_string(columns) + "x" + std::to_string(set.GetRows()) + ":";
        // Tiles are stored row by row. For 4 columns and 10 rows these are the tiles 0, 3, 36 and
        // 39.
        for (int tile : {0, columns - 1, count - columns, count - 1})
            layout += " " + std::to_string(set.GetTiles()[tile].width) + "x" +
                      std::to_string(set.GetTiles()[tile].height);
        EXPECT_EQ(layout, c.layout);

        const auto expected = PaintImage(c.size.x, c.size.y, Pattern);
        EXPECT_EQ(Difference(*copy, *expected), 0) << layout;
        EXPECT_EQ(Difference(*image, *expected), 0) << layout;
    }
}

TEST_F(TextureSetTest, ChoosesTheFormatAndRecoversFullChannelsFromIt) {
    const std::vector<Format> all = {Format::A8R8G8B8, Format::R5G6B5, Format::A4R4G4B4};
    // Both values survive fewer bits: channels of 0 or 255 are exact in each format, and 0x88 is 8
    // * 17, which four bits hold exactly.
    const uint32_t opaque = 0xFFFF00FF, translucent = 0x88888888;
    const struct {
        std::vector<Format> supported;
        int side;
        uint32_t pixel;
        uint32_t flags;
        Format format;
    } cases[] = {
        {all, 32, opaque, 0, Format::A8R8G8B8},
        {all, 33, opaque, 0, Format::R5G6B5},
        {all, 33, translucent, 0, Format::A8R8G8B8},
        {all, 33, opaque, kTextureNever565, Format::A8R8G8B8},
        {all, 33, opaque, kTexturePrefer4444, Format::R5G6B5},
        {all, 33, translucent, kTexturePrefer4444, Format::A4R4G4B4},
        {{Format::A4R4G4B4}, 33, opaque, 0, Format::A4R4G4B4},
    };
    for (const auto& c : cases) {
        d3d9::AdapterProfile card;
        card.textureFormats = c.supported;
        RecreateDevice(card);
        Image image;
        const std::vector<uint32_t> pixels(c.side * c.side, c.pixel);
        // The alpha flags are found from the pixels, but the colors are not multiplied. Otherwise
        // 0x88 at alpha 0x88 would shrink to about 72.
        image.SetBits(pixels.data(), c.side, c.side, false, false);
        image.SetTextureFlags(c.flags);
        image.DiscardBits();
        ASSERT_TRUE(mD3D.PrepareTextures(&image));
        EXPECT_EQ(image.GetTextureSet()->GetFormat(), c.format) << &c - cases;
        // With the bits gone, the comparison below has to expand the pixels from the texture's
        // format.
        EXPECT_FALSE(image.HasBits());
        EXPECT_EQ(PixelsOf(image), pixels) << &c - cases;
    }
}

TEST_F(TextureSetTest, StretchingPicksUpNothingBeyondTheImagesEdge) {
    RecreateDevice(PowerOfTwoCard());
    for (uint32_t flags : {0u, uint32_t(kTextureRenderTarget)}) {
        // No power of two is 5, so the textures have texels beyond the image. Stretching by 8
        // blends neighbors, and one from out there would tint the border.
        const auto image = SolidImage(5, 5, kRedPixel);
        image->SetTextureFlags(flags);
        const auto stretched =
            Render(40, 40, [&](Graphics& g) { g.DrawImageStretched(image.get(), 0, 0, 40, 40); });
        EXPECT_EQ(PaintedBounds(*stretched, kRedPixel), Rect());
    }
}

TEST_F(TextureSetTest, TrianglesAreCutAtTheTileSeams) {
    // The two triangles share a diagonal and cover the whole 150 by 100, which takes 3 by 2 tiles
    // of 64. The small difference allowed below is for interpolated coordinates along the cuts.
    const Triangle triangles[] = {{{{0, 0, 0, 0}, {150, 0, 1, 0}, {0, 100, 0, 1}}},
                                  {{{150, 0, 1, 0}, {150, 100, 1, 1}, {0, 100, 0, 1}}}};
    for (uint32_t flags : {0u, uint32_t(kTextureUse64x64)}) {
        const auto image = PaintImage(150, 100, Pattern);
        image->SetTextureFlags(flags);
        const auto drawn = Render(150, 100, [&](Graphics& g) {
            // The shift by half a pixel lines up texels with pixels. Without it neighbors would
            // blend.
            g.mDestination->BlitTriangles(image.get(), triangles, kWhite, g.mDrawState, -0.5f, -0.5f);
        });
        EXPECT_LE(Difference(*drawn, *image), 2);
    }
}

TEST_F(TextureSetTest, TrianglesGoOutByTheHundredInTheirOwnOrTheDrawColor) {
    const auto white = SolidImage(2, 2, 0xFFFFFFFF);
    std::vector<Triangle> triangles(250, {{{0, 0}, {4, 0}, {0, 4}}});
    // Its vertices carry blue, which takes the place of the draw color. The others have no color
    // of their own and turn red.
    triangles.back() = {{{5, 0, 0, 0, kBluePixel}, {9, 0, 0, 0, kBluePixel}, {5, 4, 0, 0, kBluePixel}}};
    const auto before = mD3D.GetDevice()->GetStats();
    const auto drawn = Render(10, 5, [&](Graphics& g) {
        g.mDestination->BlitTriangles(white.get(), triangles, Color(kRedPixel), g.mDrawState, 0, 0);
    });
    // Batches of a hundred make 100 + 100 + 50, so three calls. The difference is taken because
    // the device has been counting since it was made.
    EXPECT_EQ(mD3D.GetDevice()->GetStats().drawCalls - before.drawCalls, 3);
    EXPECT_EQ(PixelAt(*drawn, 1, 1), kRedPixel);
    EXPECT_EQ(PixelAt(*drawn, 6, 1), kBluePixel);
}

TEST_F(TextureSetTest, TheQuadCacheKeepsQuadsApartAndStaysBounded) {
    QuadCache cache;
    d3d9::Device& device = *mD3D.GetDevice();
    const auto cachedX = [&](int keyX, float x) {
        const auto* entry = cache.FindOrAdd(device, {{keyX, -1, 1, 1}, {}}, MakeQuad(x, 0, 1, 1, 0));
        // Vertices are stored half a pixel to the left, which is added back. The entry is used at
        // once, as a later call may empty the cache.
        return entry->buffer->GetVertices()[entry->firstVertex].x + kHalfPixel;
    };
    for (int x = 0; x < int(QuadCache::kMaxQuads); ++x)
        ASSERT_EQ(cachedX(x, x), x);
    // The key is known, so the quad stored under it is returned and the new vertices with 10.7 are
    // ignored.
    EXPECT_EQ(cachedX(10, 10.7f), 10);
    // A new key for a full cache: it is emptied first, and this quad is the one that remains.
    EXPECT_EQ(cachedX(-1, -1), -1);
    EXPECT_EQ(cache.GetSize(), 1u);
}

} // namespace
} // namespace larkmead::test
