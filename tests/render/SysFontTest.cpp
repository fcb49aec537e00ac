/*
 * Checks fonts made from system faces by their metrics, by the bounds of what they paint and by
 * comparing pixels before and after a copy or a new device. The fixture's Draw puts text on a
 * blank canvas at a fixed baseline, so positions can be given in canvas pixels. The last test
 * draws image fonts and system fonts together and compares the picture with a stored one.
 */
#include "render/SysFont.h"

#include "data/ResourceTables.h"
#include "platform/files/Files.h"
#include "render/ImageFont.h"
#include "support/Golden.h"
#include "support/RenderFixture.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>

namespace larkmead {
namespace {

class SysFontTest : public test::RenderFixture {
protected:
    static std::unique_ptr<Image> Draw(Font& font, const std::wstring& text,
                                       const Rect& clip = {0, 0, 100, 100}) {
        auto canvas = test::SolidImage(100, 100);
        Graphics g(canvas.get());
        // Set before the translation, so the clip is given in canvas pixels.
        g.SetClipArea(clip);
        g.Translate(4, 10);
        // Together with the translation the text starts at x 6 + 4 = 10 with its baseline on row
        // 40 + 10 = 50.
        font.DrawString(&g, 6, 40, text, kWhite, g.mClip);
        return canvas;
    }
};

TEST_F(SysFontTest, WindowsFacesKeepTheirMetrics) {
    const test::LogCapture log;
    SysFont arial("Arial", 12);
    EXPECT_EQ(arial.GetAscent(), 15);
    EXPECT_EQ(arial.GetHeight(), 18);
    EXPECT_EQ(arial.GetStringWidth(L""), 0);
    // Each digit is 9 wide. For several lines the widest counts, 3 * 9 = 27 for 100, and the line
    // breaks add nothing.
    EXPECT_EQ(arial.GetStringWidth(L"10"), 18);
    EXPECT_EQ(arial.GetStringWidth(L"1\n100\r\n10"), 27);
    EXPECT_EQ(SysFont("courier new", 12).GetStringWidth(L"iW"), 20);
    EXPECT_EQ(SysFont("Arial Unicode MS", 12).GetCharWidth(L'1'), 9);
    EXPECT_GT(SysFont("Tahoma", 8).GetHeight(), 0);
    EXPECT_EQ(log.Warnings(), "");
}

TEST_F(SysFontTest, AnUnknownFaceOrAnAbsurdSizeStillGivesAFont) {
    const test::LogCapture log;
    // The unknown face is measured like Arial, with 18 for two digits, and the replacement is
    // logged.
    EXPECT_EQ(SysFont("No Such Face", 12).GetStringWidth(L"10"), 18);
    EXPECT_THAT(log.Warnings(), testing::HasSubstr("No Such Face"));
    for (const int size : {0, -12, INT_MAX, INT_MIN}) {
        SysFont font("", size);
        EXPECT_GT(font.GetStringWidth(L"x\U0010FFFF"), 0) << size;
        // Nothing is compared, since sizes like these merely have to get through drawing.
        Draw(font, L"x");
    }
}

TEST_F(SysFontTest, DrawsOnTheBaselineWithinTheClip) {
    SysFont font("Arial", 12);
    const Rect plain = test::PaintedBounds(*Draw(font, L"HH"));
    // The first column of the H is empty, so paint starts one pixel after the origin at 10.
    EXPECT_EQ(plain.x, 11);
    // The row of the baseline is the letters' last.
    EXPECT_EQ(plain.y + plain.height, 51);
    EXPECT_EQ(test::PaintedBounds(*Draw(font, L"HH\nH")).height, plain.height + font.GetHeight());
    // The letters reach past this rectangle on all four sides, so the painted bounds are the clip
    // itself.
    EXPECT_EQ(test::PaintedBounds(*Draw(font, L"HH", {12, 42, 12, 5})), Rect(12, 42, 12, 5));

    font.mShadow = true;
    const auto shadowed = Draw(font, L"HH");
    // The shadow lies one pixel to the right and one down, which adds one to each side length.
    EXPECT_EQ(test::PaintedBounds(*shadowed), Rect(plain.x, plain.y, plain.width + 1, plain.height + 1));
    // Row 51 is below the baseline, so the shadow alone can reach it, and it is black.
    EXPECT_EQ(test::PixelAt(*shadowed, 12, 51) & 0xFFFFFF, 0u);

    Graphics nowhere;
    font.DrawString(&nowhere, 0, 0, L"H", kWhite, {0, 0, 100, 100});
}

TEST_F(SysFontTest, ACopyOutlivesTheOriginalAndTheDevice) {
    auto font = std::make_unique<SysFont>("Arial", 14, true, true);
    font->mShadow = true;
    font->mColor = Color(255, 128, 0);
    font->mLineSpacingOffset = -2;
    // Drawn before the copy exists, so the original's pixels can be compared after it is gone.
    const auto before = test::PixelsOf(*Draw(*font, L"Soup"));
    const std::unique_ptr<Font> copy(font->Duplicate());
    font.reset();

    // Having no device for a moment is no error.
    const test::LogCapture log;
    mD3D.ReleaseDeviceObjects();
    // Glyphs cannot be put on a device here. The copy has to stay quiet and be able to draw again
    // later.
    Draw(*copy, L"Soup");
    EXPECT_EQ(log.Warnings(), "");

    RecreateDevice();
    EXPECT_EQ(copy->GetLineSpacing(), copy->GetHeight() - 2);
    EXPECT_EQ(test::PixelsOf(*Draw(*copy, L"Soup")), before);
}

TEST(FontPictureTest, ShowsTheDemoImageFontsAndSystemFonts) {
    test::TestApp app;
    // The descriptors come from the game's own directory. The root applies beyond this test, so it
    // is changed again at the end, after the assets are freed.
    files::SetRoot(test::GameDir());
    ImageFont large(&app, "fonts/large.txt");
    ImageFont medium(&app, "fonts/medium.txt");
    ImageFont small(&app, "fonts/small.txt");
    // A copy, so that the new point size leaves the large font as it is.
    ImageFont scaled(large);
    scaled.SetPointSize(17);
    SysFont arial("Arial", 12);
    SysFont fancy("Arial", 14, true, true);
    fancy.mShadow = true;
    fancy.mColor = Color(255, 220, 90);
    SysFont faint("Courier New", 12);
    faint.mColor.alpha = 128;

    const auto canvas = test::SolidImage(540, 206, 0xFF2C7470);
    Graphics g(canvas.get());
    g.SetColor(kWhite);
    int y = 0;
    for (Font* font :
         std::initializer_list<Font*>{&large, &scaled, &medium, &small, &arial, &fancy, &faint}) {
        g.SetFont(font);
        // The y is raised before it is used: the seven baselines run from 28 to 7 * 28 = 196,
        // within the 206 rows.
        g.DrawString(L"Today’s \"Crème Brûlée\"; 3 eggs (½ \\ €)", 8, y += 28);
    }
    EXPECT_TRUE(test::MatchesGolden("fonts", canvas->GetBits(), 540, 206, {.channel = 8, .outliers = 0.01}));
    EXPECT_THAT(app.Popups(), testing::IsEmpty());
    FreeAllAssets();
    files::SetRoot("");
}

} // namespace
} // namespace larkmead
