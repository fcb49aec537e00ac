/*
 * Tests the rule for player names, first by itself and then through the name box and the stored
 * profiles. IsNameCharAllowed judges the next character against the text so far, and IsNameAllowed
 * applies that to a whole text. The game tests begin with a first start, where no player exists
 * yet, and type into the box that asks for one. Results are checked in the running game and in the
 * profile file.
 */
#include "menus/EnterNameMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuSession.h"
#include "widgets/EditWidget.h"
#include "widgets/NoticeMenu.h"

#include <gmock/gmock.h>

namespace larkmead {
namespace {

using namespace test;
using testing::ElementsAre;

TEST(NameRule, TakesOneToTenCharactersThatNeitherStartBlankNorQuote) {
    const struct {
        std::wstring text;
        wchar_t ch;
        bool allowed;
    } cases[] = {
        {L"", L'A', true},          {L"", L' ', false},           {L"A", L' ', true},
        {L"", L'!', true},          {L"", L'\t', false},          {L"Ann", L'\x1f', false},
        {L"Ann", L'"', false},      {L"Ann", L'\\', false},       {L"", L'"', false},
        {L"Ann", L'<', true},       {L"Ann", L'&', true},         {L"Ann", L'\x00e9', true},
        {L"123456789", L'0', true}, {L"1234567890", L'1', false}, {L"Ann", L'[', true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(IsNameCharAllowed(test.text, test.ch), test.allowed)
            << testing::PrintToString(text::ToUtf8(test.text)) << " + " << int(test.ch);
    }
}

TEST(NameRule, AWholeTextIsCheckedAsIfTypedCharacterByCharacter) {
    EXPECT_TRUE(IsNameAllowed(L"Ann Lee"));
    EXPECT_TRUE(IsNameAllowed(L"[player]"));
    EXPECT_TRUE(IsNameAllowed(L"1234567890"));
    // The empty text has no character that could be refused, so it needs a check of its own.
    EXPECT_FALSE(IsNameAllowed(L""));
    EXPECT_FALSE(IsNameAllowed(L" Ann"));
    EXPECT_FALSE(IsNameAllowed(L"12345678901"));
    EXPECT_FALSE(IsNameAllowed(L"An\"n"));
    EXPECT_FALSE(IsNameAllowed(L"An\\n"));
    EXPECT_FALSE(IsNameAllowed(L"Ann\n"));
}

class NameEntryTest : public MenuSession {
protected:
    /// A first start, up to the name box.
    EnterNameMenu* AskForName() {
        // Play leads to the name box because no player is stored yet. The result is null if the
        // box did not open, so callers assert on it first.
        Start();
        FinishLoading(*mGame);
        SkipToTitle();
        ClickOn(mGame->mTitleScreen->mPlayButton);
        return Find<EnterNameMenu>();
    }

    void Paste(const std::string& text) {
        mGame->CopyToClipboard(text);
        KeyDown(*mGame, os::VK_CONTROL);
        // Character 0x16 is what Windows sends for Ctrl+V, so the paste takes the same way in as
        // typed text.
        TypeText(*mGame, L"\x16");
        KeyUp(*mGame, os::VK_CONTROL);
    }
};

TEST_F(NameEntryTest, TheBoxKeepsToTheNameRuleWhateverIsTypedOrPasted) {
    EnterNameMenu* menu = AskForName();
    ASSERT_NE(menu, nullptr);
    // A reference, not a copy, so each check sees the box as it is at that moment. It must not be
    // used after the menu is gone.
    const std::wstring& text = menu->mEdit->mText;
    TypeText(*mGame, L" ");
    EXPECT_EQ(text, L"") << "no blank first";
    PressKey(*mGame, os::VK_RETURN);
    EXPECT_TRUE(Find<EnterNameMenu>()) << "Enter without a name does nothing";
    // Typed are A, a quote, n, a backslash, n, a blank and n. The quote and the backslash are
    // dropped one by one and the rest is kept.
    TypeText(*mGame, L"A\"n\\n n");
    EXPECT_EQ(text, L"Ann n");
    // Five characters are in the box already, so only "abcde" of the eight letters still fits.
    TypeText(*mGame, L"abcdefgh");
    EXPECT_EQ(text, L"Ann nabcde") << "ten characters at most";

    menu->mEdit->SetText(L"");
    Paste("Someone with a very long name");
    EXPECT_EQ(text, L"Someone wi") << "a paste cannot make the name longer";
    menu->mEdit->SetText(L"");
    Paste("  Bea\"trix");
    EXPECT_TRUE(text.empty() || IsNameAllowed(text)) << text::ToUtf8(text);
    EXPECT_NE(text.front(), L' ');
}

TEST_F(NameEntryTest, EnterMakesTheFirstPlayerAndEntersTheGame) {
    ASSERT_NE(AskForName(), nullptr);
    TypeText(*mGame, L"Ann");
    PressKey(*mGame, os::VK_RETURN);
    RunUpdates(*mGame);
    EXPECT_TRUE(mGame->mBoard && Find<MainMenu>());
    EXPECT_FALSE(Find<EnterNameMenu>());
    EXPECT_EQ(mGame->mPlayerName, L"Ann");
    // The file always has all eight slots, and the unused ones have empty names. The selection is
    // stored as the index of the slot, counted from 0.
    EXPECT_THAT(StoredNames(), ElementsAre("Ann", "", "", "", "", "", "", ""));
    EXPECT_EQ(StoredSelection(), "0");
    Quit();

    Start();
    // The name given here must have no effect, since a stored player is entered without being
    // asked.
    EnterGame(L"Nobody");
    EXPECT_TRUE(Find<MainMenu>()) << "the player is known now";
    EXPECT_EQ(mGame->mPlayerName, L"Ann");
}

TEST_F(NameEntryTest, WithEverySlotTakenOnlyAPlayersOwnNameGetsIn) {
    ASSERT_NE(AskForName(), nullptr);
    // Every slot gets a name and a score of its own, 100 to 107, so that overwriting the last one
    // would show in its name or its score.
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        ProfileList.slots[slot].name = L"P" + std::to_wstring(slot);
        ProfileList.slots[slot].state.score = 100 + slot;
    }
    TypeText(*mGame, L"Newcomer");
    PressKey(*mGame, os::VK_RETURN);
    RunUpdates(*mGame);
    EXPECT_TRUE(Find<NoticeMenu>()) << "no room for a ninth player";
    EXPECT_EQ(ProfileList.slots[7].name, L"P7");
    EXPECT_EQ(ProfileList.slots[7].state.score, 107);
    RunUpdates(*mGame, 120);
    ClickButton(L"notice_button");
    RunUpdates(*mGame, 2);

    auto* menu = Find<EnterNameMenu>();
    ASSERT_NE(menu, nullptr);
    // The box may still hold the refused name, and typing would add to it.
    menu->mEdit->SetText(L"");
    // The name matches slot 7, so that slot is selected and its score of 107 stays, even though no
    // slot is free.
    TypeText(*mGame, L"P7");
    PressKey(*mGame, os::VK_RETURN);
    RunUpdates(*mGame);
    EXPECT_TRUE(Find<MainMenu>());
    EXPECT_EQ(ProfileList.selected, 7);
    EXPECT_EQ(ProfileList.slots[7].state.score, 107) << "the player goes on where they left off";
}

} // namespace
} // namespace larkmead
