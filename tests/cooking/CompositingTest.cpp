/*
 * Checks the pixel arithmetic of the compositing functions on images of a few pixels, where each
 * expected value can be worked out by hand. Pixels are 32-bit with alpha in the top byte and blue
 * in the lowest, and colours are premultiplied, so no channel exceeds its alpha. Tests that write
 * through GetBits call MarkBitsChanged before handing the image on.
 */
#include "cooking/Compositing.h"

#include "render/Image.h"

#include <gtest/gtest.h>

namespace larkmead {
namespace {

using compositing::Coverage;

// Rows follow each other without padding, so the index is y * width + x. Nothing checks the range,
// so callers must stay inside the image.
uint32_t PixelOf(Image& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}
int AlphaOf(Image& image, int x, int y) {
    return static_cast<int>(PixelOf(image, x, y) >> 24);
}
int BlueOf(Image& image, int x, int y) {
    return static_cast<int>(PixelOf(image, x, y) & 0xFF);
}

TEST(CompositingTest, SoftStampsOnAWhiteCanvasDarkenItMoreEachTime) {
    auto canvas = compositing::MakeFilled(4, 4, 0xFFFFFFFF);
    // Premultiplied black at half opacity.
    auto stamp = compositing::MakeFilled(2, 2, 0x80000000);
    compositing::StampOver(*canvas, *stamp, 1, 1);
    // The stamp lets (255 - 0x80) / 255 of the canvas through: 255 x 127 / 255 = 127. The second
    // stamp leaves 127 x 127 / 255, which is 63.
    EXPECT_EQ(BlueOf(*canvas, 1, 1), 127);
    EXPECT_EQ(AlphaOf(*canvas, 1, 1), 255) << "the canvas stays opaque";
    compositing::StampOver(*canvas, *stamp, 1, 1);
    EXPECT_EQ(BlueOf(*canvas, 2, 2), 63);
    EXPECT_EQ(BlueOf(*canvas, 0, 0), 255);
    EXPECT_EQ(BlueOf(*canvas, 3, 3), 255);
}

TEST(CompositingTest, StampsAreClippedToTheCanvasOnEverySide) {
    auto canvas = compositing::MakeFilled(3, 3, 0xFFFFFFFF);
    auto stamp = compositing::MakeFilled(2, 2, 0xFF000000);
    // The first four positions each leave one stamp pixel on the canvas, in a different corner,
    // and the last two miss it entirely. The centre must therefore stay white.
    for (const auto& [x, y] : {std::pair{-1, -1}, {2, 2}, {-1, 2}, {2, -1}, {-5, 0}, {9, 9}})
        compositing::StampOver(*canvas, *stamp, x, y);
    EXPECT_EQ(PixelOf(*canvas, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelOf(*canvas, 2, 2), 0xFF000000u);
    EXPECT_EQ(PixelOf(*canvas, 0, 2), 0xFF000000u);
    EXPECT_EQ(PixelOf(*canvas, 2, 0), 0xFF000000u);
    EXPECT_EQ(PixelOf(*canvas, 1, 1), 0xFFFFFFFFu);
    // An image without pixels is accepted as stamp and as canvas. There is nothing to compare, so
    // the calls only have to return.
    Image empty;
    compositing::StampOver(*canvas, empty, 0, 0);
    compositing::StampOver(empty, *stamp, 0, 0);
}

TEST(CompositingTest, OnATransparentCanvasStampsAddUpAndClearCornersTakeNothingBack) {
    auto canvas = compositing::MakeFilled(3, 1, 0);
    auto strong = compositing::MakeFilled(1, 1, 0xC0000000);
    // A soft stamp: clear at its left, faint in the middle.
    auto soft = compositing::MakeFilled(2, 1, 0);
    soft->GetBits()[1] = 0x40000000;
    soft->MarkBitsChanged();
    compositing::StampOver(*canvas, *strong, 0, 0);
    compositing::StampOver(*canvas, *soft, 0, 0);
    EXPECT_EQ(AlphaOf(*canvas, 0, 0), 0xC0);
    EXPECT_EQ(AlphaOf(*canvas, 1, 0), 0x40);
    EXPECT_EQ(AlphaOf(*canvas, 2, 0), 0);
    compositing::StampOver(*canvas, *soft, 0, 0);
    // 0x40 + 0x40 x (255 - 0x40) / 255.
    EXPECT_EQ(AlphaOf(*canvas, 1, 0), 0x70);
    compositing::StampOver(*canvas, *strong, 0, 0);
    // 0xC0 + 0xC0 x (255 - 0xC0) / 255 is 192 + 47 = 239, so repeated stamps approach 255 without
    // passing it.
    EXPECT_EQ(AlphaOf(*canvas, 0, 0), 0xEF);
}

TEST(CompositingTest, ARevealedLayerKeepsItsColourAndTransparentPixelsNeverCount) {
    // The source: opaque red, half-transparent red (premultiplied), and clear.
    auto source = compositing::MakeFilled(3, 1, 0);
    source->GetBits()[0] = 0xFFFF0000;
    source->GetBits()[1] = 0x80800000;
    source->MarkBitsChanged();
    auto layer = compositing::MakeFilled(3, 1, 0);
    // Fully covered everywhere.
    auto darkened = compositing::MakeFilled(3, 1, 0xFF000000);
    // Darkened coverage is 255 minus the blue channel, so black covers fully. The result is the
    // sum of the alphas written to the layer, and the clear pixel adds nothing to it.
    EXPECT_EQ(compositing::RevealLayer(*layer, *source, *darkened, Coverage::kDarkened, false), 0xFF + 0x80);
    EXPECT_EQ(PixelOf(*layer, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(*layer, 1, 0), 0x80800000u);
    EXPECT_EQ(PixelOf(*layer, 2, 0), 0u);
    // Half covered: the colour goes down with the alpha.
    auto half = compositing::MakeFilled(3, 1, 0xFFFFFF7F);
    // Blue 0x7F gives a coverage of 0x80. Coverage caps the source's alpha and does not multiply
    // it: the opaque pixel drops to 0x80, while the one already at 0x80 keeps its value.
    EXPECT_EQ(compositing::RevealLayer(*layer, *source, *half, Coverage::kDarkened, false), 0x80 + 0x80);
    EXPECT_EQ(PixelOf(*layer, 0, 0), 0x80800000u);
    // A marked canvas, inverted: what is left of a peel.
    auto marks = compositing::MakeFilled(3, 1, 0);
    marks->GetBits()[0] = 0xFF000000;
    marks->MarkBitsChanged();
    // Marked coverage is the canvas's alpha, here inverted. The marked first pixel vanishes
    // although the previous call had filled it, since each call works the layer out afresh from
    // the source.
    EXPECT_EQ(compositing::RevealLayer(*layer, *source, *marks, Coverage::kMarked, true), 0x80);
    EXPECT_EQ(AlphaOf(*layer, 0, 0), 0);
    EXPECT_EQ(AlphaOf(*layer, 1, 0), 0x80);
    // Images of another size are left alone.
    auto other = compositing::MakeFilled(2, 1, 0);
    EXPECT_EQ(compositing::RevealLayer(*layer, *source, *other, Coverage::kMarked, true), 0);
}

TEST(CompositingTest, CopyRectTakesOneFrameAndSumAlphaCountsIt) {
    auto strip = compositing::MakeFilled(4, 2, 0);
    for (int y = 0; y < 2; ++y) {
        strip->GetBits()[y * 4 + 2] = 0xFF00FF00;
        strip->GetBits()[y * 4 + 3] = 0x10000000;
    }
    strip->MarkBitsChanged();
    auto frame = compositing::CopyRect(*strip, Rect(2, 0, 2, 2));
    ASSERT_EQ(frame->GetWidth(), 2);
    EXPECT_EQ(PixelOf(*frame, 0, 1), 0xFF00FF00u);
    EXPECT_EQ(compositing::SumAlpha(*frame), 2 * (0xFF + 0x10));
    // Only (3, 1) of this rectangle lies on the 4 by 2 strip; the pixels beyond the edge come out
    // clear and add no alpha.
    auto outside = compositing::CopyRect(*strip, Rect(3, 1, 2, 2));
    EXPECT_EQ(compositing::SumAlpha(*outside), 0x10);
}

TEST(CompositingTest, WithAlphaScalesThePremultipliedColourExactly) {
    // Starting at 1 keeps the division below away from zero, and channels stop at the pixel's own
    // alpha because premultiplied colours cannot exceed it.
    for (uint32_t own = 1; own < 256; ++own) {
        for (uint32_t channel = 0; channel <= own; channel += 7) {
            for (int alpha = 1; alpha < static_cast<int>(own); alpha += 5) {
                const uint32_t pixel = own << 24 | channel << 16 | channel << 8 | channel;
                // Adding half the divisor rounds to the nearest value. For own 128, channel 56 and
                // alpha 61 this is (3416 + 64) / 128 = 27, where plain division would give 26.
                const uint32_t expected = (channel * alpha + own / 2) / own;
                ASSERT_EQ(compositing::WithAlpha(pixel, alpha),
                          static_cast<uint32_t>(alpha) << 24 | expected << 16 | expected << 8 | expected)
                    << own << " " << channel << " " << alpha;
            }
        }
    }
    EXPECT_EQ(compositing::WithAlpha(0xFF123456, 0), 0u);
    // The new alpha is only a ceiling: 200 is above the pixel's 0x80, so nothing changes.
    EXPECT_EQ(compositing::WithAlpha(0x80123456, 200), 0x80123456u);
}

TEST(CompositingTest, APunchCutsTheHoleAndIsBadOverDoughThatIsGone) {
    // A sheet: opaque, with a clear pixel at (1, 0) and a half-clear one at (2, 0).
    auto sheet = compositing::MakeFilled(4, 2, 0xFFE0B070);
    sheet->GetBits()[1] = 0;
    sheet->GetBits()[2] = 0x80705838;
    sheet->MarkBitsChanged();
    auto hole = compositing::MakeFilled(1, 1, 0xFF000000);
    // The result is true for a bad punch, one where an opaque hole pixel meets a fully clear sheet
    // pixel or falls outside the sheet. Order matters here, as each call also cuts the sheet that
    // the next one sees.
    EXPECT_FALSE(compositing::Punch(*sheet, *hole, 0, 1));
    EXPECT_EQ(sheet->GetBits()[4], 0u) << "the hole is cut";
    EXPECT_TRUE(compositing::Punch(*sheet, *hole, 0, 1)) << "the same place again";
    EXPECT_TRUE(compositing::Punch(*sheet, *hole, 1, 0)) << "the sheet's own clear pixel";
    EXPECT_FALSE(compositing::Punch(*sheet, *hole, 2, 0)) << "a half-clear pixel is still dough";
    EXPECT_TRUE(compositing::Punch(*sheet, *hole, 4, 0)) << "beyond the edge";
    auto faint = compositing::MakeFilled(1, 1, 0x80000000);
    EXPECT_FALSE(compositing::Punch(*sheet, *faint, 0, 1)) << "only an opaque hole pixel makes it bad";
}

} // namespace
} // namespace larkmead
