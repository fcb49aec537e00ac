#pragma once

#include "widgets/DialogMenu.h"
#include "widgets/Listeners.h"

namespace larkmead {

class Checkbox;
class Slider;

/// Music and sound volumes, full screen and the game's own pointer. From the main menu it has one button
/// that closes it; during a recipe it offers "return to game" and "main menu". The volumes change as the
/// sliders move; the screen mode and the pointer are applied when the dialog is left.
class OptionsMenu : public DialogMenu, public SliderListener, public CheckboxListener {
public:
    explicit OptionsMenu(bool inGame);

    void Draw(Graphics* g) override;
    void OnButtonClick(int id) override;
    void OnSliderValue(int id, double value) override;
    void OnCheckboxChecked(int id, bool checked) override;

    Slider* mMusicSlider;
    Slider* mSoundSlider;
    Checkbox* mFullScreenCheckbox;
    Checkbox* mCustomCursorCheckbox;
    ButtonWidget* mCloseButton;
    /// Null outside a game.
    ButtonWidget* mMainMenuButton = nullptr;
};

} // namespace larkmead
