/*
 * Plays the player selection screen with clicks and typed names, and compares what its slots show
 * with the stored profile file and the ProfileList in memory. Shown and Stored both turn their
 * source into eight strings with brackets round the selected slot, so screen and file can be held
 * against the same expected list. Naming, choosing and deleting are expected in the file as soon
 * as they are done, without leaving the screen. Two tests also quit and start again to see that
 * names and selection are read back.
 */
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "menus/MenuSession.h"
#include "menus/PlayerSelectMenu.h"
#include "widgets/ConfirmMenu.h"

#include <gmock/gmock.h>

namespace larkmead {
namespace {

using namespace test;
using testing::ElementsAre;

class PlayerSelectTest : public MenuSession {
protected:
    PlayerSelectMenu* Open() {
        auto* menu = new PlayerSelectMenu;
        ShowMenu(menu);
        Watch(2);
        return menu;
    }

    /// What the eight slots show, with the active one in brackets.
    std::vector<std::string> Shown(const PlayerSelectMenu* menu) {
        std::vector<std::string> labels;
        for (int slot = 0; slot < kProfileSlotCount; ++slot) {
            const ProfileNameWidget* widget = menu->mSlotWidgets[slot];
            // An empty slot still carries a label, either the invitation to type or the text for a
            // free slot. It is turned into "" so that the expected lists do not depend on
            // localized text.
            const std::string label = widget->mEmpty ? "" : text::ToUtf8(widget->mLabel);
            // A slot being named before anything is typed comes out as "[]". When no slot is
            // active, none gets brackets.
            labels.push_back(slot == menu->mActiveSlot ? "[" + label + "]" : label);
        }
        return labels;
    }

    /// The same from the profile file, the selected slot in brackets.
    std::vector<std::string> Stored() {
        std::vector<std::string> names = StoredNames();
        // The file may hold a selection that is no slot, as after a deletion. The check keeps it
        // from being used as an index, and the names then come back without brackets.
        const int selected = std::stoi(StoredSelection());
        if (IsProfileSlot(selected))
            names[selected] = "[" + names[selected] + "]";
        return names;
    }

    // The three buttons are expected to appear and vanish together, so a call checks that as well
    // as answering for all of them.
    bool ShowsPlayerButtons(const PlayerSelectMenu* menu) {
        EXPECT_EQ(menu->mDeleteButton->mVisible, menu->mPlayButton->mVisible);
        EXPECT_EQ(menu->mCancelButton->mVisible, menu->mPlayButton->mVisible);
        return menu->mPlayButton->mVisible;
    }
};

TEST_F(PlayerSelectTest, PlayersAreMadeChosenAndDeletedAsTheFileSays) {
    Start();
    EnterGame(L"Ann");
    ASSERT_TRUE(Find<MainMenu>());
    // A score that a new player would not have, so that Ann's progress can be recognized after
    // switching away and back.
    GetCurrentProfileState()->score = 1234;

    PlayerSelectMenu* menu = Open();
    EXPECT_THAT(Shown(menu), ElementsAre("[Ann]", "", "", "", "", "", "", ""));
    EXPECT_TRUE(ShowsPlayerButtons(menu));
    ExpectScreen("player_select");

    // A second player in the second slot.
    ClickOn(menu->mSlotWidgets[1]);
    EXPECT_EQ(menu->mSlotWidgets[1]->mLabel, GetLocalizedString(L"enter_name"));
    EXPECT_TRUE(menu->mOkButtons[1]->mVisible);
    EXPECT_FALSE(ShowsPlayerButtons(menu)) << "nobody is chosen while a name is typed";
    TypeText(*mGame, L"Bob");
    // Three backspaces remove all of "Bob". The slot must then count as empty again, although it
    // is still the one being named.
    PressKey(*mGame, os::VK_BACK);
    PressKey(*mGame, os::VK_BACK);
    PressKey(*mGame, os::VK_BACK);
    EXPECT_TRUE(menu->mSlotWidgets[1]->mEmpty);
    EXPECT_EQ(menu->mSlotWidgets[1]->mLabel, GetLocalizedString(L"enter_name")) << "the prompt comes back";
    TypeText(*mGame, L"Bob");
    Watch(1);
    ExpectScreen("player_select_typing");
    // The button ends the naming, and the new player is at once selected, stored and made the
    // game's current player.
    ClickOn(menu->mOkButtons[1]);
    EXPECT_FALSE(menu->mOkButtons[1]->mVisible);
    EXPECT_THAT(Shown(menu), ElementsAre("Ann", "[Bob]", "", "", "", "", "", ""));
    EXPECT_THAT(Stored(), ElementsAre("Ann", "[Bob]", "", "", "", "", "", ""));
    EXPECT_EQ(mGame->mPlayerName, L"Bob");
    EXPECT_TRUE(ShowsPlayerButtons(menu));

    // Back to the first, whose progress stays.
    ClickOn(menu->mSlotWidgets[0]);
    EXPECT_THAT(Stored(), ElementsAre("[Ann]", "Bob", "", "", "", "", "", ""));
    EXPECT_EQ(mGame->mPlayerName, L"Ann");
    EXPECT_EQ(GetCurrentProfileState()->score, 1234);
    ClickOn(menu->mSlotWidgets[0]);
    EXPECT_EQ(menu->mActiveSlot, 0) << "a second click changes nothing";

    // Deleting asks first.
    ClickOn(menu->mDeleteButton);
    ASSERT_TRUE(Find<ConfirmDeleteMenu>());
    Watch(120);
    ExpectScreen("player_delete");
    // Cancelling must leave both the players and the selection as they were, which is why the file
    // is compared before the second attempt.
    ClickButton(L"delete_cancel");
    Watch(2);
    EXPECT_THAT(Stored(), ElementsAre("[Ann]", "Bob", "", "", "", "", "", ""));
    ClickOn(menu->mDeleteButton);
    Watch(120);
    ClickButton(L"delete_confirm");
    Watch(2);
    EXPECT_THAT(Shown(menu), ElementsAre("", "Bob", "", "", "", "", "", ""));
    EXPECT_THAT(Stored(), ElementsAre("", "Bob", "", "", "", "", "", ""));
    // Bob is still there, but deleting the selected player does not pass the selection on to him.
    EXPECT_EQ(ProfileList.selected, kNoProfile);
    EXPECT_FALSE(ShowsPlayerButtons(menu));

    // The freed slot starts afresh under a new name.
    ClickOn(menu->mSlotWidgets[0]);
    TypeText(*mGame, L"Cy");
    // The return key ends the naming just as the slot's own button does.
    PressKey(*mGame, os::VK_RETURN);
    EXPECT_THAT(Stored(), ElementsAre("[Cy]", "Bob", "", "", "", "", "", ""));
    // Ann had 1234 in this slot, so 0 shows that her progress went with her.
    EXPECT_EQ(GetCurrentProfileState()->score, 0);

    // Bob is chosen before playing so that the restart below has to bring back slot 1 and not the
    // slot named last.
    ClickOn(menu->mSlotWidgets[1]);
    EXPECT_THAT(Stored(), ElementsAre("Cy", "[Bob]", "", "", "", "", "", ""));
    ClickOn(menu->mPlayButton);
    Watch(1);
    EXPECT_TRUE(Find<MapMenu>());
    EXPECT_FALSE(Find<PlayerSelectMenu>());
    Quit();

    Start();
    FinishLoading(*mGame);
    EXPECT_THAT(SlotNames(), ElementsAre("Cy", "Bob", "", "", "", "", "", ""));
    EXPECT_EQ(ProfileList.selected, 1);
    EXPECT_EQ(mGame->mPlayerName, L"Bob");
    SkipToTitle();
    ClickOn(mGame->mTitleScreen->mPlayButton);
    EXPECT_TRUE(Find<MainMenu>()) << "Bob plays on without being asked";
}

TEST_F(PlayerSelectTest, NamingEndsWhenTheSlotIsLeftAndAnUnnamedSlotStaysFree) {
    EnterAs(L"Ann");
    PlayerSelectMenu* menu = Open();
    ClickOn(menu->mSlotWidgets[2]);
    // Nothing was typed, so the slot goes back to its free label. The selection does not return to
    // Ann either, which leaves nobody active and the buttons hidden.
    ClickOn(menu->mOkButtons[2]);
    EXPECT_TRUE(menu->mSlotWidgets[2]->mEmpty);
    EXPECT_EQ(menu->mSlotWidgets[2]->mLabel, GetLocalizedString(L"no_profile"));
    EXPECT_EQ(menu->mActiveSlot, kNoProfile);
    EXPECT_FALSE(ShowsPlayerButtons(menu)) << "the way out needs a player";

    ClickOn(menu->mSlotWidgets[3]);
    TypeText(*mGame, L"Dee");
    // Clicking another slot ends the naming and keeps the typed name. Dee stays in slot 3 while
    // slot 4, active but still unnamed, shows as "[]".
    ClickOn(menu->mSlotWidgets[4]);
    EXPECT_THAT(Shown(menu), ElementsAre("Ann", "", "", "Dee", "[]", "", "", ""));
    EXPECT_FALSE(menu->mOkButtons[3]->mVisible);
    EXPECT_TRUE(menu->mOkButtons[4]->mVisible);
    ClickOn(menu->mSlotWidgets[3]);
    EXPECT_THAT(Shown(menu), ElementsAre("Ann", "", "", "[Dee]", "", "", "", ""));
    EXPECT_EQ(menu->mSlotWidgets[4]->mLabel, GetLocalizedString(L"no_profile"));
    ClickOn(menu->mCancelButton);
    Watch(1);
    EXPECT_TRUE(Find<MainMenu>());
}

TEST_F(PlayerSelectTest, AwkwardNamesSurviveTheFileAndARestart) {
    EnterAs(L"Ann");
    PlayerSelectMenu* menu = Open();
    // Characters with a meaning in markup, the brackets, and letters outside ASCII. The last name
    // is already ten characters long.
    const std::wstring names[] = {L"<a&b>'x", L"[player]",
                                  L"\x00c5\x00e9\x03a9\x20ac\x6f22\x5b57\x00f1\x00f8\x00e6\x00df"};
    for (int i = 0; i < 3; ++i) {
        ClickOn(menu->mSlotWidgets[i + 1]);
        // The extra "more" pushes each name over the limit of ten characters. "<a&b>'x" has seven
        // and keeps "mor", "[player]" has eight and keeps "mo", and the third keeps nothing of it.
        TypeText(*mGame, names[i] + L"more");
        PressKey(*mGame, os::VK_RETURN);
    }
    EXPECT_EQ(ProfileList.slots[1].name, L"<a&b>'xmor");
    EXPECT_EQ(ProfileList.slots[2].name, L"[player]mo");
    EXPECT_EQ(ProfileList.slots[3].name, names[2]);
    Quit();

    Start();
    FinishLoading(*mGame);
    EXPECT_EQ(ProfileList.slots[1].name, L"<a&b>'xmor");
    EXPECT_EQ(ProfileList.slots[2].name, L"[player]mo");
    EXPECT_EQ(ProfileList.slots[3].name, names[2]);
    // Slot 3 was named last and was therefore the selected one when the game quit.
    EXPECT_EQ(ProfileList.selected, 3);
}

} // namespace
} // namespace larkmead
