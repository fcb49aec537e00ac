/*
 * Checks where text lands and how it breaks into lines, using a fake font that records each string
 * it is asked to draw. Every test writes through one Graphics object, then collects the recorded
 * items and compares them as a single string. Collecting also empties the record, so a check sees
 * just what was drawn since the last one.
 */
#include "render/Graphics.h"
#include "support/FakeFont.h"

#include <gtest/gtest.h>

#include <utility>

namespace larkmead {
namespace {

// Characters are 10 wide; lines are 20 high with their baseline at 15.
class GraphicsTextTest : public testing::Test {
protected:
    GraphicsTextTest() { g.SetFont(&mFont); }

    /// What was drawn since the last call, as "text@x,y" items.
    std::wstring TakeDrawn() {
        std::wstring all;
        for (const auto& drawn : std::exchange(mFont.mDrawn, {}))
            all += drawn.text + L"@" + std::to_wstring(drawn.x) + L"," + std::to_wstring(drawn.y) + L"|";
        return all;
    }

    // Declared before g, which is given its address, so the font is destroyed last.
    test::FakeFont mFont;
    Graphics g;
};

TEST_F(GraphicsTextTest, JustifiesAPartOfTheText) {
    // The part "bcd" is 30 wide, so centring gives (101 - 30) / 2 = 35, rounded down.
    EXPECT_EQ(g.WriteText(L"abcde", 0, 7, 101, kJustifyCentre, true, 1, 3), 30);
    EXPECT_EQ(g.WriteText(L"abcde", 0, 7, 100, kJustifyRight, true, 3, 99), 20);
    EXPECT_EQ(g.WriteText(L"abcde", 5, 7, 100, kJustifyLeft), 50);
    // With drawing switched off the width is still returned, but nothing is recorded.
    EXPECT_EQ(g.WriteText(L"abcde", 0, 7, 100, kJustifyLeft, false), 50);
    // The final 3 is a position in the whole text, not a count: starting at 1 it leaves "bc".
    // Starting at 3 leaves nothing, which returns -1.
    EXPECT_EQ(g.WriteTextLimited(L"abcde", 0, 7, 0, kJustifyLeft, true, 1, 4, 3), 20);
    EXPECT_EQ(g.WriteTextLimited(L"abcde", 0, 7, 0, kJustifyLeft, true, 3, 2, 3), -1);
    EXPECT_EQ(TakeDrawn(), L"bcd@35,7|de@80,7|abcde@5,7|bc@0,7|");
    EXPECT_EQ(g.WriteText(L"ab", 0, 0, 0, kJustifyLeft, true, 9), 0);
}

TEST_F(GraphicsTextTest, WrapsWords) {
    const struct {
        const wchar_t* text;
        int width;
        const wchar_t* drawn;
        // Counts height, not drawn items: a trailing newline or an empty line adds 20 without
        // drawing. A width below one character still puts one letter on each line.
        int lines;
    } cases[] = {
        {L"ab cd", 50, L"ab cd@0,15|", 1},
        {L"ab cd", 40, L"ab@0,15|cd@0,35|", 2},
        {L"ab   \ncd", 20, L"ab@0,15|cd@0,35|", 2},
        {L"ab-cd", 40, L"ab-@0,15|cd@0,35|", 2},
        {L"abcde", 20, L"ab@0,15|cd@0,35|e@0,55|", 3},
        {L"ab", 5, L"a@0,15|b@0,35|", 2},
        {L"ab\n cd", 90, L"ab@0,15| cd@0,35|", 2},
        {L"ab\n", 90, L"ab@0,15|", 2},
        {L"ab\n\ncd ef", 40, L"ab@0,15|cd@0,55|ef@0,75|", 4},
        {L"", 40, L"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(g.WriteWrappedText({0, 0, c.width, 0}, c.text), 20 * c.lines);
        EXPECT_EQ(TakeDrawn(), c.drawn);
        EXPECT_EQ(g.GetWrappedTextHeight(c.width, c.text), 20 * c.lines);
        TakeDrawn();
    }
}

TEST_F(GraphicsTextTest, WrappingHonoursLengthSpacingAndIndent) {
    // A text that is typed out letter by letter keeps the line breaks of the whole.
    EXPECT_EQ(g.WriteWrappedText({0, 0, 50, 0}, L"ab cdef gh", 30, kJustifyLeft, nullptr, 4), 50);
    EXPECT_EQ(TakeDrawn(), L"ab@0,15|c@0,45|");

    int widest = 999;
    // Works both ways: it goes in as the indent of the first line and comes back as the width of
    // the last.
    int last = 30;
    g.WriteWrappedText({100, 0, 60, 0}, L"ab cdefg h", -1, kJustifyLeft, &widest, -1, &last);
    EXPECT_EQ(TakeDrawn(), L"ab@130,15|cdefg@100,35|h@100,55|");
    EXPECT_EQ(widest, 50);
    EXPECT_EQ(last, 10);
    g.WriteWrappedText({0, 0, 60, 0}, L"a\n", -1, kJustifyLeft, nullptr, -1, &last);
    EXPECT_EQ(last, 0);

    TakeDrawn();
    mFont.mAscentPadding = 3;
    // Here y is the baseline itself, and the padding comes off the height: 20 - 3 = 17.
    EXPECT_EQ(g.WriteWrappedTextAt(L"ab", 0, 77, 60, -1, kJustifyCentre), 17);
    EXPECT_EQ(TakeDrawn(), L"ab@20,77|");
}

TEST_F(GraphicsTextTest, WritesNothingWithoutAFont) {
    g.SetFont(nullptr);
    g.DrawString(L"ab", 0, 0);
    EXPECT_EQ(g.WriteText(L"ab", 0, 0), 0);
    EXPECT_EQ(g.WriteWrappedTextAt(L"ab", 0, 0, 10), 0);
}

} // namespace
} // namespace larkmead
