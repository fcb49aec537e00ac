/*
 * Draws small scenes through Graphics and checks which pixels were touched and what colour they
 * got. Render supplies a target that starts out transparent, and PaintedBounds and Difference
 * reduce the result to a rectangle or a number. The same drawing is often repeated with batching,
 * tiled textures or untinted blits switched on, because those paths must agree with the plain one.
 * Batched draws reach the device only when the batch is flushed, so tests that count calls depend
 * on where the state is popped. The last test compares a whole scene with a stored image.
 */
#include "render/TestPatterns.h"
#include "render/Transform.h"
#include "support/Golden.h"
#include "support/Sandbox.h"

#include <climits>
#include <cmath>
#include <functional>

namespace larkmead::test {
namespace {

class GraphicsTest : public RenderFixture {
protected:
    int64_t DrawCalls() const { return mD3D.GetDevice()->GetStats().drawCalls; }

    const std::unique_ptr<Image> mOwnedSprite = PaintImage(20, 10, Pattern);
    // Initialised from mOwnedSprite, so it has to stay declared after it.
    Image* const mSprite = mOwnedSprite.get();
};

TEST_F(GraphicsTest, DrawsCoverExactlyTheirPixels) {
    Transform shift;
    shift.Translate(3, 0);
    Transform quarterTurn;
    quarterTurn.RotateDegrees(90);
    const Rect whole = mSprite->GetRect();
    const struct {
        const char* name;
        std::function<void(Graphics&)> draw;
        // In target pixels, after the (10, 20) translation that each case starts with. Clips move
        // with it too: (0, 0, 9, 9) cut by (2, 2, 20, 3) leaves columns 2 to 8 and rows 2 to 4,
        // giving {12, 22, 7, 3}. Outlines and lines include their end points, so a 10x5 outline
        // covers 11x6, while a clip's far edge is excluded. DrawImage cuts 10.7 to 10, but
        // DrawImageFloat rounds it to 11.
        Rect bounds;
    } cases[] = {
        {"fill", [&](auto& g) { g.FillRect(1, 2, 3, 4); }, {11, 22, 3, 4}},
        {"clipped fill",
         [&](auto& g) { g.SetClip(0, 0, 9, 9), g.IntersectClip(2, 2, 20, 3), g.FillRect(-5, -5, 50, 50); },
         {12, 22, 7, 3}},
        {"clear", [&](auto& g) { g.FillRect(0, 0, 9, 9), g.ClearRect(0, 0, 9, 4); }, {10, 24, 9, 5}},
        {"outline", [&](auto& g) { g.DrawRect(0, 0, 10, 5); }, {10, 20, 11, 6}},
        {"clipped outline",
         [&](auto& g) { g.SetClip(2, 0, 30, 30), g.DrawRect(0, 0, 10, 5); },
         {12, 20, 9, 6}},
        {"line", [&](auto& g) { g.DrawLine(8, 1, 2, 1); }, {12, 21, 7, 1}},
        {"clipped line", [&](auto& g) { g.SetClip(0, 0, 5, 10), g.DrawLine(-10, 5, 10, 5); }, {10, 25, 5, 1}},
        {"steep clipped line",
         [&](auto& g) { g.SetClip(0, 0, 9, 5), g.DrawLine(10, 10, -10, -10); },
         {10, 20, 5, 5}},
        {"line on the clip's edge", [&](auto& g) { g.SetClip(0, 0, 5, 5), g.DrawLine(-10, 5, 10, 5); }, {}},
        {"truncated", [&](auto& g) { g.mTranslateX = 10.7f, g.DrawImage(mSprite, 0, 0); }, {10, 20, 20, 10}},
        {"sub-pixel", [&](auto& g) { g.DrawImageFloat(mSprite, 0.7f, 0); }, {11, 20, 20, 10}},
        {"past the edge",
         [&](auto& g) {
             // Columns 1 to 20 are asked of a sprite whose last column is 19. The whole draw is
             // dropped, not trimmed.
             g.DrawImagePart(mSprite, 0, 0, {1, 0, 20, 10});
         },
         {}},
        {"before the edge",
         [&](auto& g) {
             // A source that starts before the image is trimmed, and the target moves by the same
             // amount: 90 columns and 2 rows go, leaving 5x4 pixels at (0, 2) before translation.
             g.DrawImagePart(mSprite, -90, 0, {-90, -2, 95, 6});
         },
         {10, 22, 5, 4}},
        {"all round",
         [&](auto& g) {
             // The float version trims on every side: the 99 skipped columns and rows bring the
             // target back from -99 to 0.
             g.DrawImagePartFloat(mSprite, -99, -99, {-99, -99, 999, 999});
         },
         {10, 20, 20, 10}},
        {"stretched", [&](auto& g) { g.DrawImageStretched(mSprite, 1, 1, 33, 7); }, {11, 21, 33, 7}},
        {"scissored",
         [&](auto& g) { g.SetClip(5, 5, 6, 7), g.DrawImageStretched(mSprite, 0, 0, 40, 40); },
         {15, 25, 6, 7}},
        {"centred", [&](auto& g) { g.DrawImageTransformed(mSprite, shift, 10, 10); }, {13, 25, 20, 10}},
        {"turned", [&](auto& g) { g.DrawImageTransformed(mSprite, quarterTurn, 10, 10); }, {15, 20, 10, 20}},
        {"turned about a point",
         [&](auto& g) {
             // Called on the destination image, so it takes target coordinates and ignores the
             // translation. The angle is in radians, and the pivot (10, 5) lands on (20, 25),
             // which stays the centre of the turned 10x20 shape.
             g.mDestination->BlitRotated(mSprite, 10, 20, FRect(whole), g.mClip, kWhite, g.mDrawState,
                                         M_PI / 2, 10, 5);
         },
         {15, 15, 10, 20}},
        {"nine-slice",
         [&](auto& g) {
             g.DrawNineSlice({0, 0, 43, 25}, mSprite);
         },
         {10, 20, 43, 25}},
        {"popped state",
         [&](auto& g) {
             // The first PopState has no push of this test to undo and must leave the translation
             // alone. The later pair must drop both the extra (5, 5) and the one-pixel clip, or
             // the fill would move or shrink.
             g.PopState(), g.PushState(), g.Translate(5, 5), g.SetClip(0, 0, 1, 1), g.PopState(),
                 g.FillRect(0, 0, 2, 2);
         },
         {10, 20, 2, 2}},
    };
    for (const auto& c : cases) {
        const auto image = Render(64, 64, [&](Graphics& g) {
            g.Translate(10, 20);
            c.draw(g);
        });
        EXPECT_EQ(PaintedBounds(*image), c.bounds) << c.name;
    }
}

TEST_F(GraphicsTest, ClippedFramesAndMirrorsShowTheRightPixels) {
    // Four columns and two rows cut the 20x10 sprite into 5x5 frames numbered 0 to 7, row by row.
    mSprite->SetColumns(4);
    mSprite->SetRows(2);
    const auto image = Render(30, 20, [&](Graphics& g) {
        g.SetClip(2, 1, 16, 19);
        g.DrawImagePartMirrored(mSprite, 0, 0, mSprite->GetRect());
        g.DrawImageFrame(mSprite, 0, 10, 6);
        // One below and one above the valid frame numbers; both draw nothing, so (10, 10) stays
        // transparent.
        for (int frame : {-1, 8})
            g.DrawImageFrame(mSprite, 10, 10, frame);
    });
    // Mirroring maps column x to 19 - x, and the clip must not shift that: column 2 shows 17, and
    // column 17 shows 2.
    EXPECT_EQ(PixelAt(*image, 2, 1), Pattern(17, 1));
    EXPECT_EQ(PixelAt(*image, 17, 9), Pattern(2, 9));
    // Frame 6 starts at (10, 5) in the sprite; the clip hides its first two columns, so 12 is the
    // first one seen.
    EXPECT_EQ(PixelAt(*image, 2, 10), Pattern(12, 5));
    EXPECT_EQ(PixelAt(*image, 10, 10), 0u);
}

TEST_F(GraphicsTest, NineSliceTilesTheMiddleParts) {
    const auto skin = PaintImage(30, 30, Pattern);
    // Maps a target position to the skin position it should show. The outer 10 pixels are copied
    // from the skin's ends and the middle repeats its central 10: with length 105, 94 maps to 14
    // and 104 to 29. The middle is 85 wide, so its last tile is cut in half.
    const auto along = [](int at, int length) {
        return at < 10 ? at : at >= length - 10 ? at - length + 30 : 10 + at % 10;
    };
    const auto expected =
        PaintImage(105, 40, [&](int x, int y) { return Pattern(along(x, 105), along(y, 40)); });
    // Any gap between the tiles would show up as red.
    const auto backdrop = SolidImage(105, 40, kRedPixel);
    for (bool batching : {false, true}) {
        const auto drawn = Render(105, 40, [&](Graphics& g) {
            g.SetBatching(batching);
            g.DrawImage(backdrop.get(), 0, 0);
            g.DrawNineSlice({0, 0, 105, 40}, skin.get());
        });
        EXPECT_EQ(Difference(*drawn, *expected), 0);
    }
}

TEST_F(GraphicsTest, BlendsByModeAndByWhatTheImagesAre) {
    // Half red premultiplies to 0x80800000. Normal mode keeps 127/255 of the blue below, giving
    // 7F, while additive mode keeps all of it. An unknown mode such as 77 blends as normal. An
    // image that is not premultiplied, drawn on a half transparent target, leaves its own pixel
    // there unchanged.
    const struct {
        int mode;
        bool premultiply;
        uint32_t under;
        uint32_t result;
    } cases[] = {
        {kDrawModeNormal, true, kBluePixel, 0xFF80007F},  {kDrawModeAdditive, true, kBluePixel, 0xFF8000FF},
        {kDrawModeCopy, true, kBluePixel, 0x80800000},    {kDrawModeNormal, false, kBluePixel, 0xFF80007F},
        {kDrawModeNormal, false, 0x800000FF, 0x80FF0000}, {77, true, kBluePixel, 0xFF80007F},
    };
    for (const auto& c : cases) {
        const uint32_t halfRed = 0x80FF0000;
        Image source;
        source.SetBits(&halfRed, 1, 1, true, c.premultiply);
        const auto target = SolidImage(1, 1, c.under);
        Graphics g(target.get());
        g.SetDrawMode(c.mode);
        g.DrawImage(&source, 0, 0);
        // The pointer difference prints the index of the failing case.
        EXPECT_EQ(PixelAt(*target, 0, 0), c.result) << &c - cases;
    }
}

TEST_F(GraphicsTest, SendsStatesOnlyWhenTheyChange) {
    Render(30, 30, [&](Graphics& g) {
        // Makes one draw and tells whether it changed any device state. The checks below build on
        // each other, since each compares with the state left by the draw before.
        const auto sendsStates = [&] {
            const auto before = mD3D.GetDevice()->GetStats().stateChanges;
            g.DrawImageStretched(mSprite, 0, 0, 30, 30);
            return mD3D.GetDevice()->GetStats().stateChanges != before;
        };
        EXPECT_TRUE(sendsStates());
        EXPECT_FALSE(sendsStates());
        g.SetColorAdjust({.saturation = 0.5f});
        EXPECT_TRUE(sendsStates());
        g.SetClip(1, 1, 5, 5);
        EXPECT_TRUE(sendsStates());
        EXPECT_FALSE(sendsStates());
    });
}

TEST_F(GraphicsTest, BatchedCachedAndTiledDrawsLookLikePlainOnes) {
    const auto mask =
        PaintImage(8, 8, [](int x, int y) { return uint32_t(x * 20 + y * 10) << 24 | 0xFFFFFF; });
    Transform turn;
    turn.RotateDegrees(90);
    // Paints the same picture by different routes. The draws cross the left, top and right of the
    // clip, and the tinted ones come last because tint and colour stay set.
    const auto scene = [&](uint32_t flags, bool batching, bool untinted) {
        const auto image = PaintImage(100, 70, Pattern);
        // With kTextureUse64x64 the 100x70 image no longer fits in one tile, so draws have to be
        // stitched together from several.
        image->SetTextureFlags(flags);
        return Render(330, 230, [&](Graphics& g) {
            g.SetBatching(batching);
            g.SetUntintedBlits(untinted);
            g.SetClip(5, 5, 300, 220);
            g.DrawImage(image.get(), -10, -3);
            g.DrawImage(image.get(), 100, 10);
            g.DrawImageFloat(image.get(), 230, 10);
            g.DrawImageMasked(image.get(), 10, 90, image->GetRect(), mask.get(), mask->GetRect());
            g.SetTintImages(true);
            g.SetColor({255, 128, 0, 200});
            g.DrawImagePart(image.get(), 10, 170, {50, 30, 40, 40});
            g.DrawImageTransformed(image.get(), turn, 160, 150);
            g.DrawImageTransformed(image.get(), turn, 290, 150);
            g.FlushBatch();
        });
    };
    const auto plain = scene(0, false, false);
    // The clip ends at y = 225, but the lowest draw ends at 170 + 40 = 210, hence a height of 205.
    EXPECT_EQ(PaintedBounds(*plain), Rect(5, 5, 300, 205));
    EXPECT_EQ(Difference(*scene(0, true, false), *plain), 0);
    // Set just before the untinted scene, so that the scene has to manage without its vertex
    // buffer and still match exactly.
    d3d9::FailNextCall(d3d9::Call::CreateVertexBuffer);
    EXPECT_EQ(Difference(*scene(0, false, true), *plain), 0);
    // Tiled drawing may differ slightly from the plain picture, so a difference of up to 2 is
    // accepted.
    EXPECT_LE(Difference(*scene(kTextureUse64x64, false, true), *plain), 2);
    EXPECT_LE(Difference(*scene(kTextureUse64x64, true, false), *plain), 2);
}

TEST_F(GraphicsTest, AClippedMaskStaysInPlaceAndATiledOneIsNotUsed) {
    const auto red = SolidImage(20, 2, kRedPixel);
    // The mask is stretched over the 20 pixel source, so its 40 opaque columns of 80 cover the
    // first 10 pixels. Drawn at x = -4, that leaves 6 visible.
    const auto mask = PaintImage(80, 2, [](int x, int) { return x < 40 ? 0xFFFFFFFF : 0; });
    const auto masked = [&](bool batching) {
        return PaintedBounds(*Render(20, 2, [&](Graphics& g) {
            g.SetBatching(batching);
            g.DrawImageMasked(red.get(), -4, 0, red->GetRect(), mask.get(), mask->GetRect());
        }));
    };
    EXPECT_EQ(masked(false), Rect(0, 0, 6, 2));
    EXPECT_EQ(masked(true), Rect(0, 0, 6, 2));
    mask->SetTextureFlags(kTextureUse64x64);
    // An 80 wide mask does not fit in one 64 pixel tile. The direct draw then ignores the mask and
    // shows 20 - 4 = 16 columns, while the batched draw shows nothing.
    EXPECT_EQ(masked(false), Rect(0, 0, 16, 2));
    EXPECT_EQ(masked(true), Rect());
}

TEST_F(GraphicsTest, AMaskedDrawKeepsInsideTheClipWithOrWithoutBatching) {
    const auto red = SolidImage(20, 20, kRedPixel);
    const auto mask = SolidImage(20, 20, 0xFFFFFFFF);
    for (bool batching : {false, true}) {
        const auto target = Render(40, 40, [&](Graphics& g) {
            g.SetBatching(batching);
            g.SetClip(10, 12, 15, 20);
            g.DrawImageMasked(red.get(), 5, 5, red->GetRect(), mask.get(), mask->GetRect());
            g.FlushBatch();
        });
        // The square covers 5 to 25 both ways. Clipped to start at (10, 12), it keeps 15 columns
        // and 13 rows.
        EXPECT_EQ(PaintedBounds(*target), Rect(10, 12, 15, 13)) << "batching " << batching;
    }
}

TEST_F(GraphicsTest, ABatchDrawsLayerByLayerWithOneCallAnImage) {
    const auto red = SolidImage(1, 1, kRedPixel);
    const auto blue = SolidImage(1, 1, kBluePixel);
    const auto target = SolidImage(3, 1);
    Graphics g(target.get());
    const int64_t before = DrawCalls();
    // Batching is switched on inside this pushed state, so the matching PopState ends the batch
    // and draws it.
    g.PushState();
    g.SetBatching(true);
    for (int x = 0; x < 3; ++x) {
        g.PushState();
        // Blue goes to layer 1 and red to the default layer. Although each red dot is drawn after
        // its blue one, blue must end up on top.
        g.SetBatching(true, 1);
        g.DrawImage(blue.get(), x, 0);
        g.PopState();
        g.DrawImage(red.get(), x, 0);
    }
    // The inner PopState calls must not flush. Only the outer one does, with one call for the
    // three red dots and one for the three blue.
    EXPECT_EQ(DrawCalls(), before);
    g.PopState();
    EXPECT_EQ(DrawCalls(), before + 2);
    EXPECT_EQ(PaintedBounds(*target, kBluePixel), Rect());
}

TEST_F(GraphicsTest, ABatchMayHoldMoreVerticesThanSixteenBitsCount) {
    const auto dot = SolidImage(1, 1, kRedPixel);
    const auto image = Render(150, 120, [&](Graphics& g) {
        g.SetBatching(true);
        // 18000 dots with four corners each make 72000 vertices, more than a 16-bit index can tell
        // apart. Each dot fills one pixel of its own, so a lost or misplaced one leaves a pixel
        // that is not red.
        for (int i = 0; i < 150 * 120; ++i)
            g.DrawImage(dot.get(), i % 150, i / 150);
    });
    EXPECT_EQ(PaintedBounds(*image, kRedPixel), Rect());
}

TEST_F(GraphicsTest, MissingImagesAndWildNumbersDoNoHarm) {
    const LogCapture log;
    Image empty;
    Transform turn;
    turn.RotateAxisDegrees(40, 0, 1, 0);
    const auto drawAll = [&](Graphics& g, Image* image, int n, float f) {
        // With n = INT_MAX the far edge of the first shape, n + n, no longer fits in an int, so
        // the clipping has to cope with that.
        for (const Rect& rect : {Rect(n, n, n, n), Rect(0, 0, n, n), Rect(n, 0, 5, 5)}) {
            g.DrawImagePart(image, n, 0, rect);
            g.DrawImagePartMirrored(image, 0, n, rect);
            g.DrawImagePartStretched(image, rect, {0, 0, 5, 5});
            g.DrawImagePartStretched(image, {0, 0, 5, 5}, rect);
            g.DrawImagePartF(image, 0, 0, {f, 0, f, 5});
            // Here the image under test serves as the mask, so a missing mask must also stop the
            // sprite from being drawn.
            g.DrawImageMasked(mSprite, f, 0, rect, image, rect);
            g.DrawImagePartTransformed(image, turn, rect, f, 0);
            g.DrawImageTransformed(image, Transform(), f, f);
            g.DrawNineSlice(rect, image);
            g.DrawNineSlicePart(rect, {0, 0, 50, 50}, image);
            g.DrawImageFrame(image, 0, 0, n);
        }
    };
    for (bool batching : {false, true}) {
        const auto untouched = Render(32, 32, [&](Graphics& g) {
            g.SetBatching(batching);
            drawAll(g, nullptr, 4, 4);
            drawAll(g, &empty, 4, 4);
        });
        EXPECT_EQ(PaintedBounds(*untouched), Rect());

        // The wild numbers also run against a target without pixels. Nothing is compared here:
        // finishing without a logged warning is the check.
        for (int side : {0, 32}) {
            Render(side, side, [&](Graphics& g) {
                g.SetBatching(batching);
                for (int n : {INT_MIN, -1, 0, INT_MAX}) {
                    for (float f : {NAN, INFINITY, -1e30f})
                        drawAll(g, mSprite, n, f);
                    g.DrawRect(n, 0, n, n);
                    g.DrawLine(n, 0, 5, n);
                }
            });
        }
    }
    EXPECT_EQ(log.Warnings(), "");
}

TEST_F(GraphicsTest, SceneMatchesItsReferenceImage) {
    // The single red square in the corner shows which way round the image was drawn.
    const auto checks = PaintImage(48, 32, [](int x, int y) {
        return x < 8 && y < 8 ? kRedPixel : (x / 8 + y / 8) % 2 ? 0xFF3060C0 : 0xFFF0E0A0;
    });
    // White with a soft rim: alpha is 51 per pixel inside radius 20, capped at 255 from radius 15
    // inwards. At distance 18 it is 2 * 51 = 102.
    const auto disc = PaintImage(40, 40, [](int x, int y) {
        return uint32_t(std::clamp(20 - std::hypot(x - 19.5, y - 19.5), 0.0, 5.0) * 51) << 24 | 0xFFFFFF;
    });
    const auto panel = PaintImage(24, 24, [](int x, int y) {
        const int edge = std::min({x, y, 23 - x, 23 - y});
        return edge < 2 ? 0xFFFFC040 : edge < 5 ? 0xFF804010 : (x + y) % 8 < 4 ? 0xFF406040 : 0xFF507050;
    });

    Graphics g(mD3D.GetScreenImage());
    g.SetColor({30, 35, 45});
    g.FillRect(0, 0, 800, 600);
    g.DrawImage(checks.get(), 10, 10);
    g.DrawImagePartMirrored(checks.get(), 70, 10, checks->GetRect());
    g.DrawImageStretched(checks.get(), 130, 10, 110, 50);
    g.DrawImageMasked(checks.get(), 260, 15, checks->GetRect(), disc.get(), disc->GetRect());

    Transform transform;
    transform.RotateDegrees(30);
    g.DrawImageTransformed(checks.get(), transform, 45, 100);
    // Transforms add up, so without Reset the earlier 30 degrees would still apply.
    transform.Reset();
    transform.Scale(3, 2);
    transform.RotateAxisDegrees(55, 0, 1, 0);
    g.DrawImageTransformed(checks.get(), transform, 140, 105);
    g.DrawNineSlice({200, 75, 109, 61}, panel.get());

    g.SetTintImages(true);
    g.SetDrawMode(kDrawModeAdditive);
    // Each Point carries an x position and a packed colour, not a place. The discs are 40 wide and
    // 20 apart, so neighbours overlap and their colours add up.
    for (const auto [x, color] : {Point{10, 0xC00000}, {30, 0x00C000}, {50, 0x0000C0}}) {
        g.SetColor(Color(color));
        g.DrawImage(disc.get(), x, 170);
    }
    g.SetDrawMode(kDrawModeNormal);
    g.SetTintImages(false);
    const Point kite[] = {{30, 0}, {60, 25}, {30, 70}, {0, 25}};
    // Goes straight to the destination image, so the colour and offset are passed here and the
    // colour set on g plays no part.
    g.mDestination->FillPolygon(kite, g.mClip, {200, 80, 160}, g.mDrawState, 110, 155);
    g.SetColor({255, 255, 255, 100});
    g.FillRect(100, 185, 80, 20);

    g.SetColor(kWhite);
    g.DrawRect(199, 154, 111, 71);
    // Exactly the inside of the outline above, so anything that leaks past the clip would paint
    // over the white frame.
    g.SetClip(200, 155, 110, 70);
    transform.Reset();
    transform.RotateDegrees(-20);
    g.DrawImageTransformed(checks.get(), transform, 300, 215);
    for (int y = 120; y <= 260; y += 35)
        g.DrawLine(180, 190, 330, y);

    const auto screen = mD3D.CaptureScreen();
    // Only the top left 320x240 pixels of the screen are compared.
    const auto corner = Render(320, 240, [&](Graphics& to) { to.DrawImage(screen.get(), 0, 0); });
    EXPECT_TRUE(MatchesGolden("graphics_scene", corner->GetBits(), 320, 240, {.outliers = 0.001}));
}

} // namespace
} // namespace larkmead::test
