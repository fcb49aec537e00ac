/*
 * Lays out two volume sliders, two checkboxes and one or two buttons, and carries their values to
 * and from gApp. The constructor reads the current settings into the widgets, so it needs gApp to
 * exist. Slider moves go straight to gApp through OnSliderValue, while the checkboxes only hold
 * their state until a button is pressed. OnButtonClick then applies both and either closes the
 * dialog or asks about leaving for the main menu.
 */
#include "menus/OptionsMenu.h"

#include "app/AppBase.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Checkbox.h"
#include "widgets/ConfirmMenu.h"
#include "widgets/NoticeMenu.h"
#include "widgets/RequiredAssets.h"
#include "widgets/Slider.h"

namespace larkmead {

namespace {

constexpr int kMusicSliderY = 100;
constexpr int kSoundSliderY = 147;
constexpr int kFullScreenY = 185;
constexpr int kCustomCursorY = 218;
constexpr int kButtonY = 260;
/// From the middle of the dialog to the middle of each of the two buttons in a game.
constexpr int kButtonOffset = 100;
constexpr int kLabelGap = 7;
constexpr int kLabelBaseline = 20;
constexpr int kSliderLabelBaseline = 23;
constexpr Color kLabelColor{250, 203, 25};

// A missing image counts as zero wide, so the layout still works without it.
int GetWidth(const Image* image) {
    return image ? image->GetWidth() : 0;
}

int GetHeight(const Image* image) {
    return image ? image->GetHeight() : 0;
}

} // namespace

OptionsMenu::OptionsMenu(bool inGame) : DialogMenu(GetLocalizedString(L"options_title")) {
    const int cx = mWidth / 2;
    Image* track = GetRequiredImage(L"Slider");
    Image* thumb = GetRequiredImage(L"Slider_Thumb");
    // This left edge is shared by the sliders and the checkboxes, so the checkboxes line up with
    // the start of the track rather than with the dialog's middle.
    const int x0 = cx - GetWidth(track) / 2;

    mMusicSlider = new Slider(track, thumb, this);
    mMusicSlider->SetValue(gApp->GetMusicVolume());
    // The thumb sets the height, and Draw places the labels by that same height.
    mMusicSlider->Resize(x0, kMusicSliderY, GetWidth(track), GetHeight(thumb));
    AddWidget(mMusicSlider);

    mSoundSlider = new Slider(track, thumb, this);
    mSoundSlider->SetValue(gApp->GetSfxVolume());
    mSoundSlider->Resize(x0, kSoundSliderY, mMusicSlider->mWidth, mMusicSlider->mHeight);
    AddWidget(mSoundSlider);

    Image* unchecked = GetRequiredImage(L"Checkbox");
    const auto makeCheckbox = [&](int y, bool checked) {
        auto* box = new Checkbox(unchecked, GetRequiredImage(L"Checkbox_hover"),
                                 GetRequiredImage(L"Checkbox_checked"),
                                 GetRequiredImage(L"Checkbox_Checked_hover"), this);
        box->Resize(x0, y, GetWidth(unchecked), GetHeight(unchecked));
        box->SetChecked(checked, false);
        AddWidget(box);
        return box;
    };
    // The box says "full screen" but the app stores "windowed", so the value is turned round here
    // and again in OnButtonClick.
    mFullScreenCheckbox = makeCheckbox(kFullScreenY, !gApp->mIsWindowed);
    mCustomCursorCheckbox = makeCheckbox(kCustomCursorY, gApp->AreCustomCursorsEnabled());

    mCloseButton = AddButton(inGame ? cx - kButtonOffset : cx, kButtonY,
                             inGame ? L"options_return_to_game" : L"options_close");
    if (inGame)
        mMainMenuButton = AddButton(cx + kButtonOffset, mCloseButton->mY, L"options_main_menu");
}

void OptionsMenu::Draw(Graphics* g) {
    DialogMenu::Draw(g);
    g->SetFont(GetRequiredFont(L"pda"));
    g->SetColor(kLabelColor);
    // Labels are placed from the slider's top: with a thumb 30 high, the music label's baseline is
    // at 100 - 30 + 23 = 93.
    const int sliderHeight = mMusicSlider->mHeight;
    g->DrawString(GetLocalizedString(L"music_volume"), mMusicSlider->mX,
                  mMusicSlider->mY - sliderHeight + kSliderLabelBaseline);
    g->DrawString(GetLocalizedString(L"sound_volume"), mSoundSlider->mX,
                  mSoundSlider->mY - sliderHeight + kSliderLabelBaseline);
    const int boxWidth = mFullScreenCheckbox->mWidth;
    g->DrawString(GetLocalizedString(L"full_screen"), mFullScreenCheckbox->mX + boxWidth + kLabelGap,
                  mFullScreenCheckbox->mY + kLabelBaseline);
    g->DrawString(GetLocalizedString(L"custom_cursors"), mCustomCursorCheckbox->mX + boxWidth + kLabelGap,
                  mCustomCursorCheckbox->mY + kLabelBaseline);
}

void OptionsMenu::OnSliderValue(int id, double value) {
    if (id == mMusicSlider->mId) {
        gApp->SetMusicVolume(value);
    } else if (id == mSoundSlider->mId) {
        gApp->SetSfxVolume(value);
        // At the release, so that the player hears the new level once.
        if (!mSoundSlider->mDragging)
            gApp->PlaySample(LookupSoundId(L"Beep"));
    }
}

void OptionsMenu::OnCheckboxChecked(int id, bool checked) {
    // Only unticking full screen can be refused. Ticking the box again below passes true for
    // checked, so a call back into this method would not open a second notice.
    if (id == mFullScreenCheckbox->mId && !checked && gApp->mForceFullScreen) {
        ShowMenu(new NoticeMenu(L"no_windowed_mode"));
        mFullScreenCheckbox->SetChecked(true, true);
    }
}

void OptionsMenu::OnButtonClick(int id) {
    DialogMenu::OnButtonClick(id);
    // The main menu button is null outside a game, so it is tested before its id is read.
    const bool closes = id == mCloseButton->mId;
    if (!closes && !(mMainMenuButton && id == mMainMenuButton->mId))
        return;
    // Both settings are applied before the dialog closes or the question opens, so they hold even
    // if the player then decides not to quit.
    gApp->SwitchScreenMode(!mFullScreenCheckbox->IsChecked(), false);
    gApp->EnableCustomCursors(mCustomCursorCheckbox->IsChecked());
    if (closes)
        RemoveFromParent();
    else
        ShowMenu(new ConfirmMainMenu(L"quit_to_mainmenu"));
}

} // namespace larkmead
