/*
 * Checks what the cooking screens paint: the text of the clock, the order of a step's picture and
 * the bottom display, and the width of a text box built from three images.
 */
#include "cooking/CookMenu.h"

#include "widgets/DynamicWidget.h"
#include "widgets/SceneFixture.h"

namespace larkmead::test {
namespace {

using CookMenuTest = SceneTest;

TEST_F(CookMenuTest, ClockShowsStartedSecondsAsWholeOnes) {
    auto menu = Open(new CookMenu(AddSolidImage(L"top", 800, 110)));
    EXPECT_EQ(PlayAreaTop, 100);
    FakeFont* font = AddFont(L"pda");
    // The clock counts 100 to the second and rounds up, so 5901 already reads 1:00. Six renders
    // give five texts because a negative time draws no clock.
    for (int timeLeft : {0, 1, 5900, 5901, 6000, -1}) {
        menu->mTimeLeft = timeLeft;
        Render();
    }
    EXPECT_THAT(font->DrawnTexts(), testing::ElementsAre(L"0:00", L"0:01", L"0:59", L"1:00", L"1:00"));
}

TEST_F(CookMenuTest, RunsAStepUnderTheBottomDisplay) {
    AddSolidImage(L"food", 800, 600);
    ScriptRecord step;
    step.elements = {{{{L"name", L"cut"}}}, {{{kTagKey, L"add"}, {L"image", L"food"}}}};
    auto menu = Open(new CookMenuAnimation(step, nullptr));
    menu->mBottomHudImage = AddSolidImage(L"bottom", 800, 50, kBluePixel);
    // The 50-pixel display covers the food from row 550 down, so row 549 is the last to show it.
    EXPECT_EQ(ScreenPixel(mApp, 5, 549), kRedPixel);
    EXPECT_EQ(ScreenPixel(mApp, 5, 550), kBluePixel);
}

TEST_F(CookMenuTest, ThreePieceBoxShrinksToItsText) {
    for (const wchar_t* name : {L"textbox_a_left2", L"textbox_a_middle", L"textbox_a_right"})
        AddSolidImage(name, 5, 30);
    for (const auto& [text, painted] :
         {std::pair(L"abc", Rect(80, 10, 40, 30)), {L"", Rect(50, 10, 100, 30)}}) {
        const auto picture = SolidImage(200, 50);
        Graphics g(picture.get());
        g.SetFont(AddFont(L""));
        // The box is centred on x 100. "abc" needs 30 pixels between two 5-pixel ends, hence 80 to
        // 120, while an empty text keeps the full width of 100.
        CookMenu::DrawThreePieceTextBox(&g, L"a", 100, 10, 100, 0, text, kJustifyLeft, L"2");
        EXPECT_EQ(PaintedBounds(*picture), painted);
    }
}

} // namespace
} // namespace larkmead::test
