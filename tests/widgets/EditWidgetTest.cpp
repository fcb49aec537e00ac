/*
 * Drives an edit field with simulated keys, mouse and clipboard, and compares the result with
 * strings that show text, caret and selection together. The fixture is also the field's listener:
 * it can veto characters and texts, and it records submitted text. Keys turns a script into input
 * and Shown turns the field's state back into a string. Reset replaces mEdit, so it has to run
 * before a case sets limits on it.
 */
#include "widgets/EditWidget.h"

#include "platform/text/Utf8.h"
#include "support/FakeFont.h"
#include "widgets/ControlTest.h"

#include <map>

namespace larkmead::test {
namespace {

/// A focused entry for ten characters of 10 pixels, at (110, 110) on the screen, inside a panel.
class EditWidgetTest : public ControlTest, public EditListener {
protected:
    EditWidgetTest() { Reset(); }

    void Reset() {
        mManager.RemoveAllWidgets();
        mEdit = Place(new EditWidget(this), {10, 10, 108, 30}, Place(new Widget, {100, 100, 300, 300}));
        mEdit->SetFont(&mFont);
        mManager.SetFocus(mEdit);
    }

    /// < > ( ) are Left, Right, Home and End, # is Backspace and ~ Delete. + holds Shift and ^ holds Ctrl for
    /// the next key. The rest is typed.
    void Keys(const std::string& script) {
        const std::map<char, int> keys{{'<', os::VK_LEFT}, {'>', os::VK_RIGHT}, {'(', os::VK_HOME},
                                       {')', os::VK_END},  {'#', os::VK_BACK},  {'~', os::VK_DELETE}};
        for (const char c : script) {
            if (c == '+' || c == '^') {
                KeyDown(mApp, c == '+' ? os::VK_SHIFT : os::VK_CONTROL);
                // Skipping the releases at the end of the loop keeps the modifier down for the
                // next key; in +^> both are held when Right arrives.
                continue;
            }
            if (keys.contains(c)) {
                PressKey(mApp, keys.at(c));
            } else {
                PressKey(mApp, std::toupper(c));
                // With Ctrl held, the character sent is the control code, so c becomes 3. A space
                // sends no character here; the key press alone must insert it.
                if (c != ' ')
                    TypeText(mApp, {wchar_t(mManager.IsKeyDown(os::VK_CONTROL) ? c - 'a' + 1 : c)});
            }
            KeyUp(mApp, os::VK_SHIFT);
            KeyUp(mApp, os::VK_CONTROL);
        }
    }

    /// The text with | at the caret and * at the other end of the selection.
    std::string Shown() const {
        std::wstring shown = mEdit->mText;
        shown.insert(mEdit->mCaret, L"|");
        // The caret mark has already pushed the text after it along by one. For abc with caret 0
        // and anchor 2, the star goes in at 3 and gives |ab*c.
        if (mEdit->mAnchor >= 0 && mEdit->mAnchor != mEdit->mCaret)
            shown.insert(mEdit->mAnchor + (mEdit->mAnchor > mEdit->mCaret), L"*");
        return text::ToUtf8(shown);
    }

    void OnEditSubmitted(int, const std::wstring& entered) override {
        mEvents.push_back(text::ToUtf8(entered));
    }
    bool AllowChar(int, wchar_t c) override { return c != L'q' && mEdit->mText.size() < mLengthLimit; }
    bool AllowText(int, const std::wstring& entered) override { return !entered.starts_with(L"no"); }

    FakeFont mFont;
    EditWidget* mEdit = nullptr;
    size_t mLengthLimit = 10'000;
};

TEST_F(EditWidgetTest, EditsSelectsAndUndoes) {
    // In nxo<#, Backspace would leave "no", which AllowText refuses, so the text stays. A refused
    // q must not cost the selection either. Successive deletions are undone as one step, a second
    // ^z redoes, and a Backspace or Delete with nothing to remove adds no undo step.
    const std::pair<const char*, const char*> cases[] = {
        {"abc<<x", "ax|bc"},
        {"abc<#~", "a|"},
        {"ab(<#", "|ab"},
        {"abc<+(", "|ab*c"},
        {"abc<+(z", "z|c"},
        {"abcd+<+<<", "ab|cd"},
        {"abcd(+>+><>", "a|bcd"},
        {"abc+<q", "ab|c*"},
        {"one two^<", "one |two"},
        {"one two^<^<", "|one two"},
        {"one  two(+^>", "*one  |two"},
        {"abcd<+<+<^c)^v", "abcdbc|"},
        {"abcd+<+<^x(^v", "cd|ab"},
        {"ab+(^c", "|ab*"},
        {"abc^z", "|"},
        {"abc^z^z", "abc|"},
        {"abc^zx^z", "|"},
        {"abcde<##^z", "abcd|e"},
        {"abcd(~~^z", "|abcd"},
        {"ab(#)~^z", "|"},
        {"nxo<#", "nx|o"},
    };
    for (const auto& [script, expected] : cases) {
        Reset();
        Keys(script);
        EXPECT_EQ(Shown(), expected) << script;
    }
}

TEST_F(EditWidgetTest, PasteKeepsToEveryLimit) {
    FakeFont wide(20);
    // In 45 pixels fit four characters of 10, or two of the wide font's 20. A line break ends the
    // paste, while refused characters are skipped and the rest kept. Reset does not restore
    // mLengthLimit, so the case that lowers it comes last.
    const struct {
        std::string clipboard;
        std::function<void()> limit;
        const char* expected;
    } cases[] = {
        {"first\r\nsecond", [] {}, "first|"},
        {"é\tq€x", [] {}, "éx|"},
        {"abcdefghijklmnop", [&] { mEdit->mMaxChars = 8; }, "abcdefgh|"},
        {std::string(1'000'000, 'a'), [&] { mEdit->mMaxPixels = 45; }, "aaaa|"},
        {"abcdefgh", [&] { mEdit->AddWidthCheckFont(&wide, 45); }, "ab|"},
        {"abcdefgh", [&] { mLengthLimit = 3; }, "abc|"},
    };
    for (const auto& test : cases) {
        Reset();
        test.limit();
        mApp.CopyToClipboard(test.clipboard);
        Keys("^v");
        EXPECT_EQ(Shown(), test.expected);
    }
}

TEST_F(EditWidgetTest, PasswordIsSubmittedButNeverCopied) {
    mEdit->mPasswordChar = L'*';
    mEdit->SetText(L"secret");
    Keys("^c");
    PressKey(mApp, os::VK_RETURN);
    EXPECT_EQ(mApp.GetClipboardText(), "******");
    EXPECT_THAT(mEvents, testing::ElementsAre("secret"));
}

TEST_F(EditWidgetTest, MouseSelects) {
    mEdit->SetText(L"one two go");
    // The text starts 4 pixels inside the field, so this is 25 pixels into it and gives position
    // 2; one pixel further, below, gives 3.
    Click(mApp, 110 + 29, 120);
    EXPECT_EQ(Shown(), "on|e two go");
    MouseDown(mApp, 110 + 30, 120);
    MouseUp(mApp, 110 + 60, 120);
    EXPECT_EQ(Shown(), "one* tw|o go");
    DoubleClick(mApp, 110 + 45, 120);
    EXPECT_EQ(Shown(), "one *two| go");
    // 31 pixels into the text lies the space, which is selected together with the words on both
    // sides.
    DoubleClick(mApp, 110 + 35, 120);
    EXPECT_EQ(Shown(), "*one two| go");
}

TEST_F(EditWidgetTest, ScrollsToKeepTheCaretInView) {
    Keys("abcdefghijkl");
    EXPECT_EQ(mEdit->mFirstVisible, 3);
    Keys("(");
    EXPECT_EQ(mEdit->mFirstVisible, 0);
    Keys(")");
    EXPECT_EQ(mEdit->mFirstVisible, 10);

    // Writing the text directly leaves the caret at 12, past the end, and both drawing and the
    // next key must cope with that.
    mEdit->mText = L"a";
    Draw(mApp);
    Keys("b");
    EXPECT_EQ(Shown(), "ab|") << "after the text was shortened from outside";
}

TEST_F(EditWidgetTest, DrawsABlinkingCaretAndTheSelection) {
    const auto marked = [&](int x) { return ScreenPixel(mApp, 114 + x, 120) == kBlackPixel; };
    Keys("ab");
    RunUpdates(mApp, 40);
    // Behind two characters the caret fills columns 20 and 21. It still shows after 40 updates and
    // is gone after one more.
    EXPECT_TRUE(!marked(19) && marked(20) && marked(21) && !marked(22));
    RunUpdates(mApp);
    EXPECT_FALSE(marked(20) || marked(21));
    Keys("+<");
    EXPECT_TRUE(!marked(9) && marked(10) && marked(19) && !marked(20));
    mManager.SetFocus(nullptr);
    EXPECT_FALSE(marked(15));
}

TEST_F(EditWidgetTest, WorksWithoutListenerOrFont) {
    mEdit = Place(new EditWidget(nullptr), {0, 0, 5, 5});
    Click(mApp, 2, 2);
    Keys("hi");
    PressKey(mApp, os::VK_RETURN);
    Draw(mApp);
    EXPECT_EQ(Shown(), "hi|");
}

} // namespace
} // namespace larkmead::test
