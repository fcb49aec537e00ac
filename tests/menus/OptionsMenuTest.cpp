/*
 * Drives the options dialog with simulated mouse input and checks what reaches the game, the sound
 * manager, the music interface and the settings file. Open puts the dialog over a plain backdrop
 * menu and waits out its slide, after which the helpers aim at positions read from the widgets
 * themselves. The sliders act while they are dragged, whereas the checkboxes act only when
 * options_close is clicked. The settings file is read after Quit.
 */
#include "menus/OptionsMenu.h"
#include "data/ResourceTables.h"
#include "menus/MainMenu.h"
#include "menus/MenuSession.h"
#include "platform/audio/MusicInterface.h"
#include "platform/audio/SoundManager.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Checkbox.h"
#include "widgets/ConfirmMenu.h"
#include "widgets/NoticeMenu.h"
#include "widgets/Slider.h"

#include <gmock/gmock.h>

namespace larkmead {
namespace {

using namespace test;

class OptionsMenuTest : public MenuSession {
protected:
    void SetUp() override { EnterAs(); }

    // The backdrop is made by the first call and reused by later ones, so a test can open the
    // dialog twice and still compare mFocusMenu with the same menu. Waiting for the slide matters,
    // as a click aimed at a moving button could miss it.
    OptionsMenu* Open(bool inGame) {
        // Over a screen of this issue's own, so that the pictures do not change with the main menu's.
        if (!mBackdrop)
            ShowMenu(mBackdrop = new Menu(LookupImage(L"MainMenu")));
        auto* menu = new OptionsMenu(inGame);
        ShowMenu(menu);
        Watch(120); // it slides up
        return menu;
    }

    /// Drags the slider's thumb to a share of its travel, in steps, and lets go.
    void Drag(const Slider* slider, double to) {
        // Both ends are pointer positions at the thumb's centre, and the travel is the width less
        // the thumb. With a slider 200 wide, a thumb 20 wide and a share of 0.2, the thumb's left
        // edge goes to 36 and the pointer to 46 from the slider's corner.
        const Point corner = slider->GetAbsolutePosition();
        const int y = corner.y + slider->mHeight / 2;
        const int thumbWidth = slider->mThumbImage->GetWidth();
        const int from = corner.x + slider->GetThumbPosition() + thumbWidth / 2;
        const int target = corner.x + static_cast<int>(to * (slider->mWidth - thumbWidth)) + thumbWidth / 2;
        MouseMove(*mGame, from, y);
        MouseDown(*mGame, from, y);
        for (int step = 1; step <= 4; ++step) {
            // Multiplying before dividing keeps the integer steps even and makes the fourth land
            // exactly on the target.
            MouseMove(*mGame, from + (target - from) * step / 4, y);
            RunUpdates(*mGame);
        }
        MouseUp(*mGame, target, y);
        RunUpdates(*mGame);
    }

    static int StoredPercent(const std::string& settings, const std::string& name) {
        // Takes the first match and reads the digits after it as a decimal number, stopping at the
        // first other character. An entry that is not there gives -1, which is no percentage.
        const std::string opening = name + "=dword:";
        const size_t at = settings.find(opening);
        return at == settings.npos ? -1 : std::stoi(settings.substr(at + opening.size()));
    }

    static int CentreOf(const Widget* widget) { return widget->mX + widget->mWidth / 2; }

    // Null until the first Open, which uses that to tell whether a backdrop is still needed.
    Menu* mBackdrop = nullptr;

    // This is the running count, not a difference, so a beep while the dialog opens would show up
    // in the checks too.
    int Beeps() { return mGame->mSoundManager->GetPlayCount(LookupSoundId(L"Beep")); }
};

TEST_F(OptionsMenuTest, TheSlidersSetTheVolumesAsTheyMoveAndTheSettingsKeepThem) {
    OptionsMenu* menu = Open(false);
    ExpectScreen("options");
    Drag(menu->mMusicSlider, 0.2);
    EXPECT_NEAR(mGame->GetMusicVolume(), 0.2, 0.01);
    EXPECT_NEAR(mGame->mMusicInterface->GetVolume(), 0.2, 0.01);
    EXPECT_EQ(Beeps(), 0) << "only the sound slider beeps";

    // This drag is done by hand because the level and the beeps must be checked while the button
    // is still down, and Drag lets go at the end.
    const Point corner = menu->mSoundSlider->GetAbsolutePosition();
    const int y = corner.y + menu->mSoundSlider->mHeight / 2;
    const int x = corner.x + menu->mSoundSlider->GetThumbPosition() + 10;
    MouseMove(*mGame, x, y);
    MouseDown(*mGame, x, y);
    MouseMove(*mGame, x - 60, y);
    RunUpdates(*mGame);
    const double halfway = mGame->GetSfxVolume();
    EXPECT_LT(halfway, 0.85) << "the level follows the drag";
    EXPECT_NEAR(mGame->mSoundManager->GetVolume(), halfway, 0.01);
    MouseMove(*mGame, x - 120, y);
    RunUpdates(*mGame);
    EXPECT_LT(mGame->GetSfxVolume(), halfway);
    EXPECT_EQ(Beeps(), 0);
    MouseUp(*mGame, x - 120, y);
    RunUpdates(*mGame);
    EXPECT_EQ(Beeps(), 1) << "one beep at the release";
    const double sfx = mGame->GetSfxVolume();

    ClickButton(L"options_close");
    EXPECT_FALSE(Find<OptionsMenu>());
    Quit();
    const std::string settings = ReadFile("config/Tolvar/Larkmead 2/settings");
    // Levels from 0 to 1 are stored as percentages, so 0.2 becomes 20. The tolerance of 1 absorbs
    // the rounding of the thumb to whole pixels.
    EXPECT_NEAR(StoredPercent(settings, "MusicVolume"), 20, 1);
    EXPECT_NEAR(StoredPercent(settings, "SfxVolume"), sfx * 100, 1);
}

TEST_F(OptionsMenuTest, TheCheckboxesTakeEffectWhenTheDialogIsLeft) {
    // The test works from whatever the settings are at the start and expects each to be flipped.
    const bool windowed = mGame->mIsWindowed;
    const bool customCursors = mGame->AreCustomCursorsEnabled();
    OptionsMenu* menu = Open(false);
    EXPECT_EQ(menu->mFullScreenCheckbox->IsChecked(), !windowed);
    EXPECT_EQ(menu->mCustomCursorCheckbox->IsChecked(), customCursors);
    ClickOn(menu->mFullScreenCheckbox);
    ClickOn(menu->mCustomCursorCheckbox);
    EXPECT_EQ(mGame->mIsWindowed, windowed);
    EXPECT_EQ(mGame->AreCustomCursorsEnabled(), customCursors);
    ClickButton(L"options_close");
    EXPECT_EQ(mGame->mIsWindowed, !windowed);
    EXPECT_EQ(mGame->AreCustomCursorsEnabled(), !customCursors);

    // The closed dialog is gone, so its pointer must be replaced before the checkbox is used
    // again.
    menu = Open(false);
    ClickOn(menu->mFullScreenCheckbox);
    ClickButton(L"options_close");
    EXPECT_EQ(mGame->mIsWindowed, windowed) << "and back";
    Watch(2);
    EXPECT_EQ(mGame->mFocusMenu, mBackdrop);
}

TEST_F(OptionsMenuTest, FullScreenStaysWhereTheComputerAllowsNothingElse) {
    mGame->SwitchScreenMode(false);
    mGame->mForceFullScreen = true;
    OptionsMenu* menu = Open(false);
    ASSERT_TRUE(menu->mFullScreenCheckbox->IsChecked());
    ClickOn(menu->mFullScreenCheckbox);
    EXPECT_TRUE(menu->mFullScreenCheckbox->IsChecked());
    ASSERT_TRUE(Find<NoticeMenu>());
    Watch(120);
    ClickButton(L"notice_button");
    Watch(2);
    // Leaving applies the checkbox, which the refused click left checked, so the game stays in
    // full screen.
    ClickButton(L"options_close");
    EXPECT_FALSE(mGame->mIsWindowed);
}

TEST_F(OptionsMenuTest, DuringARecipeItOffersTheGameAndTheMainMenu) {
    OptionsMenu* outside = Open(false);
    EXPECT_EQ(outside->mMainMenuButton, nullptr);
    // The standard button's picture carries its shadow on the right.
    EXPECT_NEAR(CentreOf(outside->mCloseButton), outside->mWidth / 2, 4);
    ClickButton(L"options_close");

    OptionsMenu* inside = Open(true);
    ASSERT_NE(inside->mMainMenuButton, nullptr);
    // Two buttons stand 100 pixels either side of the middle, where the single one stood outside a
    // recipe.
    EXPECT_NEAR(CentreOf(inside->mCloseButton), inside->mWidth / 2 - 100, 4);
    EXPECT_NEAR(CentreOf(inside->mMainMenuButton), inside->mWidth / 2 + 100, 4);
    EXPECT_EQ(inside->mCloseButton->mLabel, GetLocalizedString(L"options_return_to_game"));
    ExpectScreen("options_in_game");
    ClickButton(L"options_main_menu");
    ASSERT_TRUE(Find<ConfirmMainMenu>());
    EXPECT_TRUE(Find<OptionsMenu>()) << "the dialog stays under the question";
}

} // namespace
} // namespace larkmead
