#include "render/ImageFont.h"

#include "data/ResourceTables.h"
#include "platform/images/ImageFile.h"
#include "render/FontData.h"
#include "support/RenderFixture.h"
#include "support/Sandbox.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>

#include <thread>

namespace larkmead {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kPath = "fonts/test.txt";

/// Six lines that make a layer of solid white glyphs: A is 10 wide and B is 12, and both are 14 high.
const std::string kMain = R"(Define Glyphs ("A" "B");
CreateHorzSpanRectList Rects (0 0 0 14) (10 12);
CreateLayer Main;
LayerSetImage Main "sheet.png"; LayerSetAscent Main 11;
LayerSetImageMap Main Glyphs Rects;
LayerSetCharWidths Main Glyphs (10 12);
)";

class ImageFontTest : public test::AppTest {
protected:
    ImageFontTest() {
        // The sheet is opaque white and 32 by 16, so a painted pixel shows just the colors that
        // the font, its layers and the call have put on it.
        test::WriteFile("fonts/sheet.png",
                        images::EncodePng(std::vector<uint32_t>(32 * 16, 0xFFFFFFFF), 32, 16));
    }
    ~ImageFontTest() override { FreeAllAssets(); }

    // Overwrites the same file at each call and returns a font even if the descriptor is wrong, so
    // a test that needs a working one has to look at the popups or the results.
    std::unique_ptr<ImageFont> Load(const std::string& descriptor) {
        test::WriteFile(kPath, descriptor);
        return std::make_unique<ImageFont>(&mApp, kPath);
    }

    /// Draws on a fresh canvas with the baseline from (5, 30), and returns the width reported.
    int Draw(ImageFont& font, const std::wstring& text, const Color& color = kWhite) {
        mCanvas = test::SolidImage(100, 50, 0xFF000000);
        Graphics g(mCanvas.get());
        // None of the widths expected in the tests is negative, so -1 would reveal that
        // DrawStringLayered reported nothing.
        int width = -1;
        font.DrawStringLayered(&g, 5, 30, text, color, g.mClip, &mAreas, &width);
        return width;
    }

    // Needs a Draw first, since there is no canvas until then.
    uint32_t Pixel(int x, int y) { return test::PixelAt(*mCanvas, x, y); }
    // Counts what differs from the opaque black background, so black glyphs would go unnoticed.
    Rect Painted() { return test::PaintedBounds(*mCanvas, 0xFF000000); }

    std::unique_ptr<Image> mCanvas;
    std::vector<Rect> mAreas;
};

TEST_F(ImageFontTest, LaysOutAKernedFontWithAShadow) {
    const auto font = Load(R"(# sample font descriptor
        SetDefaultPointSize 12;
        Define Glyphs ("A" "B" "C");
        CreateHorzSpanRectList GlyphRects (0 0 0 14) (8 8 8);
        CreateLayer Main;
        layersetimage MAIN "sheet.png";
        LayerSetAscent Main 11;
        LayerSetLineSpacingOffset Main 2;
        LayerSetCharOffsets Main Glyphs ((0 0) (0 0) (1 3));
        LayerSetImageMap Main Glyphs GlyphRects;
        LayerSetCharWidths Main Glyphs (8 8 8);
        LayerSetSpacing Main 1;
        LayerSetKerningPairs Main ("AB") (-1);
        CreateLayerFrom Shadow Main;
        LayerSetOffset Shadow (1 1);
        LayerSetColorMult Shadow (0 0 1 1);
        LayerSetBaseOrder Shadow -1;
        SetCharMap ("a" "b" "c") ("A" "B" "C");)");
    EXPECT_THAT(mApp.Popups(), IsEmpty());
    EXPECT_EQ(font->GetPointSize(), 12);
    // C is moved down by 3 and so ends 14 + 3 = 17 rows below the top of the line; less the ascent
    // of 11, that leaves 6. The line spacing adds the offset of 2: 17 + 2 = 19. The shadow's shift
    // of 1 enters into neither.
    EXPECT_EQ(font->GetDescent(), 6);
    EXPECT_EQ(font->GetLineSpacing(), 19);
    EXPECT_EQ(ImageTable.Get(L"sheet.png")->GetTextureFlags(), kTextureUse64x64);

    // A takes 8, then the spacing of 1 and the kerning of -1 cancel out, B takes 8, the spacing 1
    // and C 8: 25 in all. The small letters find their glyphs through SetCharMap.
    EXPECT_EQ(Draw(*font, L"abc"), 25);
    // The top is the baseline less the ascent, 30 - 11 = 19. C would start at x 22 and is moved by
    // (1, 3). The areas go character by character in the order of the layers, although the shadow
    // is painted first.
    EXPECT_THAT(mAreas, ElementsAre(Rect(5, 19, 8, 14), Rect(6, 20, 8, 14), Rect(13, 19, 8, 14),
                                    Rect(14, 20, 8, 14), Rect(23, 22, 8, 14), Rect(24, 23, 8, 14)));
    // Both layers' A cover (12, 25), and Main wins because Shadow has the lower base order. Main's
    // A ends with row 32, so row 33 shows the blue shadow.
    EXPECT_EQ(Pixel(12, 25), 0xFFFFFFFF);
    EXPECT_EQ(Pixel(12, 33), 0xFF0000FF);
}

TEST_F(ImageFontTest, MeasuresWhatItDraws) {
    // Characters without a glyph or a width add nothing, hence 10 + 12 = 22 for the second case.
    // Kerning joins the spacing between two characters, 10 - 3 + 12 + 10 = 29, and 258 acts as 258
    // - 256 = 2. With two layers the wider one counts for each character: 15 + 12 = 27. A layer of
    // size 16 shown at 12 is scaled by 0.75, and each part is rounded down by itself: 7.5 to 7,
    // 1.5 to 1, and 9. Widths too large for an int stop at INT_MAX.
    const struct {
        const char* commands;
        const wchar_t* text;
        int width;
    } cases[] = {
        {"", L"", 0},
        {"", L"A€\U0001F600B", 22},
        {"LayerSetSpacing Main 2;", L"AB", 24},
        {"LayerSetKerningPairs Main ('AB') (-3);", L"ABA", 29},
        {"LayerSetKerningPairs Main ('AB') (258);", L"AB", 24},
        // The first pair starts with a character the layer does not have.
        {"LayerSetKerningPairs Main ('€A' 'AB') (1 -3);", L"AB", 19},
        {"LayerSetCharWidths Main ('€') (7); LayerSetKerningPairs Main ('A€') (-1);", L"A€", 16},
        {"CreateLayerFrom Wide Main; LayerSetCharWidths Wide Glyphs (15 1);", L"AB", 27},
        {"SetDefaultPointSize 12; LayerSetPointSize Main 16; LayerSetSpacing Main 2;", L"AB", 7 + 1 + 9},
        {"LayerSetCharWidths Main Glyphs (2147483647 2147483647);", L"AB", INT_MAX},
    };
    for (const auto& [commands, text, width] : cases) {
        // The three bytes in front are the UTF-8 byte order mark, which the reader has to skip or
        // the first command would be unknown.
        const auto font = Load("\xEF\xBB\xBF" + kMain + commands);
        // Measuring and drawing are separate calls that have to agree on the same number.
        EXPECT_EQ(font->GetStringWidth(text), width) << commands;
        EXPECT_EQ(Draw(*font, text), width) << commands;
    }
    EXPECT_THAT(mApp.Popups(), IsEmpty());
}

TEST_F(ImageFontTest, PointSizeAndTagsChooseTheLayers) {
    // Bold needs the tag and a size from 10 up, where -1 means no upper limit. Main needs the tag
    // to be absent and a size up to 12. No layer has a point size of its own, so a new size
    // switches layers without scaling them.
    const auto font = Load(kMain + R"(SetDefaultPointSize 10;
        CreateLayerFrom Bold Main; LayerRequireTags Bold ("bold"); LayerSetCharWidths Bold ("A") (8);
        LayerPointRange Bold 10 -1;
        LayerExcludeTags Main ("Bold"); LayerPointRange Main 0 12;)");
    const auto widthAt = [&](int pointSize) {
        font->SetPointSize(pointSize);
        return font->GetCharWidth(L'A');
    };
    // Braces evaluate their elements from left to right, so the font is left at size 12, where
    // Bold can show once the tag is added.
    EXPECT_THAT((std::array{widthAt(13), widthAt(12)}), ElementsAre(0, 10));

    // Tags are compared without regard to case, so the second spelling is no new tag.
    EXPECT_TRUE(font->AddTag(L"bOld"));
    EXPECT_FALSE(font->AddTag(L"BOLD"));
    EXPECT_EQ(font->GetCharWidth(L'A'), 8);
    // Ends with size 10 on purpose: Main has to be in range again when the tag is removed below.
    EXPECT_THAT((std::array{widthAt(9), widthAt(99), widthAt(10)}), ElementsAre(0, 8, 8));

    EXPECT_TRUE(font->RemoveTag(L"bold"));
    EXPECT_FALSE(font->RemoveTag(L"bold"));
    EXPECT_EQ(font->GetCharWidth(L'A'), 10);
}

TEST_F(ImageFontTest, AScaledFontAndItsCopyDrawLargerGlyphs) {
    auto font = Load(kMain);
    font->SetScale(2);
    font->Prepare();
    // Taken before the original gets its absurd scales, so the copy has to keep the scale of 2 by
    // itself.
    const std::unique_ptr<ImageFont> copy(static_cast<ImageFont*>(font->Duplicate()));
    // A scale that is zero, negative or far too large paints nothing, and drawing with it must
    // still return.
    for (const double absurd : {0.0, -1.0, 1e12}) {
        font->SetScale(absurd);
        Draw(*font, L"AB");
        EXPECT_EQ(Painted(), Rect());
    }
    font.reset();

    EXPECT_EQ(copy->GetHeight(), 28);
    EXPECT_EQ(Draw(*copy, L"AB"), 44);
    // With everything doubled the ascent is 22, so the top is 30 - 22 = 8, and the width is 2 *
    // (10 + 12) = 44.
    EXPECT_EQ(Painted(), Rect(5, 8, 44, 28));
}

// The loading thread can meet a switch to full screen.
TEST_F(ImageFontTest, AFontScaledWhileThereIsNoDeviceStillShows) {
    D3DInterface& d3d = *D3DInterface::GetCurrent();
    d3d.ReleaseDeviceObjects();
    const auto font = Load(kMain + "SetDefaultPointSize 24; LayerSetPointSize Main 12;");
    // The result does not matter here: the call makes the font work out its scaled layer while
    // there is no device, and the second Draw shows that this did not spoil it.
    Draw(*font, L"A");
    ASSERT_EQ(d3d.Init(nullptr, true), kInitOk);
    Draw(*font, L"A");
    // Size 24 from a layer of size 12 doubles the A from 10 by 14 to 20 by 28.
    EXPECT_EQ(Painted(), Rect(5, 8, 20, 28));
}

TEST_F(ImageFontTest, OrdersAndColorsDecideWhatShows) {
    const std::string red = "CreateLayerFrom Red Main; LayerSetColorMult Red (1 0 0 1);";
    // At equal orders the later layer covers the earlier one, so plain Red wins. Draw mode 1 adds
    // instead: half green, 0x7F, under red gives 0xFF7F00. The color add is clamped for each
    // channel: 255 - 510 gives 0, 255 + 255 gives 255, and 255 - 51 gives 204, which is 0xCC.
    const std::pair<std::string, uint32_t> cases[] = {
        {red, 0xFFFF0000},
        {red + "LayerSetCharOrders Red ('A') (-7);", 0xFFFFFFFF},
        {red + "LayerSetBaseOrder Main 2; LayerSetBaseOrder Red 1;", 0xFFFFFFFF},
        // Both end up in the top bucket, in the order of the layers.
        {red + "LayerSetBaseOrder Main 5; LayerSetBaseOrder Red 2;", 0xFFFF0000},
        {red + "LayerSetColorMult Main (0 0.5 0 1); LayerSetDrawMode Red 1;", 0xFFFF7F00},
        {"LayerSetColorAdd Main (-2 1 -0.2 0);", 0xFF00FFCC},
    };
    for (const auto& [commands, pixel] : cases) {
        Draw(*Load(kMain + commands), L"A");
        EXPECT_EQ(Pixel(10, 25), pixel) << commands;
    }

    const auto font = Load(kMain);
    // The font's own color and the one passed in are multiplied: 255 * 51 / 255 = 51, 0 * 255 /
    // 255 = 0 and 102 * 255 / 255 = 102, or 0x330066.
    font->mColor = Color(255, 0, 102);
    Draw(*font, L"A", Color(51, 255, 255));
    EXPECT_EQ(Pixel(10, 25), 0xFF330066);
}

TEST_F(ImageFontTest, LeavesTheContextAsItWas) {
    Graphics g;
    g.SetColor(Color(1, 2, 3));
    // Draw mode 1 and the white tint make the font change the mode, the color and the tinting
    // while it draws, and it has to put back all three.
    Load(kMain + "LayerSetDrawMode Main 1;")->DrawString(&g, 0, 0, L"A", kWhite, g.mClip);
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3));
    EXPECT_EQ(g.GetDrawMode(), kDrawModeNormal);
    EXPECT_FALSE(g.GetTintImages());
}

TEST_F(ImageFontTest, AnOverlongTextIsCutShort) {
    // Drawing stops after 2048 characters. Both layers draw each of those, which makes the 4096
    // areas below.
    EXPECT_EQ(Draw(*Load(kMain + "CreateLayerFrom Copy Main;"), std::wstring(3000, L'A')), 2048 * 10);
    EXPECT_EQ(mAreas.size(), 4096u);
}

TEST_F(ImageFontTest, ThreadsDrawingAtOnceKeepTheirGlyphsApart) {
    const auto font = Load(kMain);
    // Each thread has its own canvas and context, so the font is all they share. A glyph that
    // strayed from one text to the other would change the painted bounds.
    const auto drawOften = [&](const std::wstring& text, int width) {
        const auto canvas = test::SolidImage(100, 50);
        Graphics g(canvas.get());
        for (int i = 0; i < 300; ++i)
            font->DrawString(&g, 0, 11, text, kWhite, g.mClip);
        EXPECT_EQ(test::PaintedBounds(*canvas), Rect(0, 0, width, 14));
    };
    // Declared after the font so that it is joined before the font is destroyed.
    const std::jthread other(drawOften, L"BBBBBB", 72);
    drawOften(L"A", 10);
}

TEST_F(ImageFontTest, DefinitionsAreExpandedWhenTheyAreMade) {
    // List keeps the 3 that N stood for when List was made, while Spans, made later, sees 4. The
    // spans take x from the running sum of the widths, 10, 10 + 5 = 15 and 15 + 4 = 19, and the
    // width of 99 in the first list is not used.
    const auto font = Load(R"(Define Word "a b"; Define Alias word; Define N 3; Define List ('x' N (-1 N));
        Define N 4; CreateHorzSpanRectList Spans (10 20 99 30) (5 N 9);)");
    EXPECT_EQ(font->GetDefine(L"alias"), L"\"a b\"");
    EXPECT_EQ(font->GetDefine(L"List"), L"(x, 3, (-1, 3))");
    EXPECT_EQ(font->GetDefine(L"Spans"), L"((10, 20, 5, 30), (15, 20, 4, 30), (19, 20, 9, 30))");
    EXPECT_EQ(font->GetDefine(L"Missing"), L"");
}

TEST_F(ImageFontTest, AWrongCommandIsShownAndLeavesTheFontUnloaded) {
    const test::LogCapture quiet;
    const std::string count = "Invalid Number of Parameters";
    const std::string type = "Invalid Paramater Type";
    const std::string bounds = "Image rectangle out of bounds";
    const std::string outside = "Image outside the fonts folder";
    // The sheet ends at 32 by 16, so (24 8 8 8) just fits and (25 8 8 8), ending at 33, does not.
    // Where two messages are listed, both are shown, in that order.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Dance", {"Unknown Command"}},
        {"Dance " + std::string(1000, 'x'), {"Unknown Command"}},
        {"LayerSetAscent Main\n1 2", {count}},
        {"LayerSetAscent Nowhere", {count}},
        {"LayerSetAscent Main '1'", {type}},
        {"LayerSetAscent (Main) 1", {type}},
        {"LayerSetAscent Nowhere 1", {"Undefined Layer", type}},
        {"CreateLayerFrom Copy Nowhere", {"Undefined Layer", type}},
        {"Define 1st x", {type}},
        {"LayerSetDrawMode Main 2", {type}},
        {"LayerSetOffset Main (1 2 3)", {type}},
        {"LayerSetColorMult Main (1 1 1 'x')", {type}},
        {"LayerSetCharWidths Main (A) (1)", {type}},
        {"LayerSetKerningPairs Main ('A') (1)", {type}},
        {"LayerSetCharOffsets Main Glyphs ((1 2) 3)", {type}},
        {"LayerSetCharWidths Main Glyphs (1)", {"List Size Mismatch"}},
        {"LayerSetImageMap Bare Glyphs ()", {"List Size Mismatch"}},
        {"LayerSetImageMap Bare Glyphs Rects", {"Layer image not set"}},
        {"LayerSetImageMap Main Glyphs ((24 8 8 8) (25 8 8 8))", {bounds}},
        {"LayerSetImageMap Main ('A') ((0 -1 8 8))", {bounds}},
        {"LayerSetImageMap Main ('A') ((8 0 -4 8))", {bounds}},
        {"LayerSetImageMap Main ('A') ((8 0 2147483647 8))", {bounds}},
        {"LayerSetImage Main 'missing.png'", {"Failed to load image"}},
        {"LayerSetImage Main 'a/../../sheet.png'", {outside}},
        {R"(LayerSetImage Main '..\\sheet.png')", {outside}},
        {"LayerSetImage Main '/fonts/sheet.png'", {outside}},
    };
    for (const auto& [command, messages] : cases) {
        mApp.mBoxes.clear();
        const auto font = Load(kMain + "CreateLayer Bare;\n" + command + ";\nNeverReached;");
        std::vector<std::string> expected;
        for (const std::string& message : messages) {
            // The popup quotes no more than the first 255 characters of the command, which matters
            // for the very long Dance.
            expected.push_back("Font Descriptor Error in fonts/test.txt\r\n" + message +
                               " on Line 8:\r\n\r\n" + command.substr(0, 255));
        }
        EXPECT_EQ(mApp.Popups(), expected);
        EXPECT_EQ(font->GetHeight(), 0) << command;
        EXPECT_EQ(font->GetStringWidth(L"AB"), 0) << command;
        EXPECT_EQ(Draw(*font, L"AB"), 0) << command;
    }
}

TEST_F(ImageFontTest, AWrongListElementSparesTheOthers) {
    // The element 'xy' is no single character. A and B still get their widths from their own
    // places in the list, 1 and 3, and the 2 is dropped.
    test::WriteFile(kPath, kMain + "LayerSetCharWidths Main ('A' 'xy' 'B') (1 2 3);");
    FontData data;
    // The data is read directly, because an ImageFont whose descriptor failed reports a width of 0
    // for everything.
    data.Load(nullptr, kPath);
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.GetLayers().front().chars.Find(L'A')->width, 1);
    EXPECT_EQ(data.GetLayers().front().chars.Find(L'B')->width, 3);
}

TEST_F(ImageFontTest, ASecondLayerOfOneNameIsShownAndLeftOut) {
    // Layer names ignore case, so MAIN is taken already. Unlike the errors above this one leaves
    // the font usable: the A is drawn once, by the first layer.
    Draw(*Load(kMain + "CreateLayerFrom MAIN Main;"), L"A");
    EXPECT_THAT(mApp.Popups(), ElementsAre(HasSubstr("Layer Already Exists on Line 7")));
    EXPECT_EQ(mAreas.size(), 1u);
}

TEST_F(ImageFontTest, WhatTheReaderCannotMakeSenseOfIsLogged) {
    const test::LogCapture log;
    EXPECT_EQ(ImageFont(&mApp, "fonts/missing.txt").GetStringWidth(L"A"), 0);
    EXPECT_THAT(log.Warnings(), HasSubstr("fonts/missing.txt"));

    EXPECT_EQ(Load(kMain + "Define List (Unknown);")->GetStringWidth(L"A"), 0);
    EXPECT_THAT(log.Warnings(), HasSubstr("Unable to Dereference \"Unknown\" on Line 7"));

    std::string doubling = "Define A (1);";
    // Each round makes A four times as long, so twenty rounds would come to 4^20, about a million
    // million elements. The reader has to give up before it runs out of memory.
    for (int i = 0; i < 20; ++i)
        doubling += "Define B (A A); Define A (B B);";
    Load(doubling);
    EXPECT_THAT(log.Warnings(), HasSubstr("Definitions Too Large"));
    EXPECT_THAT(mApp.Popups(), IsEmpty());
}

} // namespace
} // namespace larkmead
