#pragma once

#include "cooking/Minigame.h"
#include "widgets/Listeners.h"

namespace larkmead {

class Beaker;
class DynamicWidget;
class FillablePot;
class Image;
class PourIngredient;
class Slider;

/// The score of the measuring steps: 100 when the pot's level lies within 3 pixels of its mark, 50 within 6,
/// else 0, on either side of the mark.
int ScoreByDistanceToMark(const FillablePot& pot);
/// Lets go of the measuring steps' cup. One that is empty or has not left its place goes back there, and
/// false is returned. Any other is hidden, to pour out where it is; `intoPot` tells whether it lies over the
/// pot's opening, so that what it holds goes in.
bool LetGoOfCup(Beaker& cup, const FillablePot& pot, bool& intoPot);

/// The step "add-rice": pulling the dispenser's handle up lets rice run into the measuring cup below it;
/// the cup carried over the pot and let go tips its rice in. The step ends once the pot's level has reached
/// its green mark with nothing more on its way, and scores how close to the mark it lies.
class AddRice : public Minigame, public SliderListener {
public:
    explicit AddRice(RecipeRun* run);
    ~AddRice() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    int GetScore() override;
    void OnButtonClick(int id) override;
    void OnSliderValue(int id, double value) override;
    void OnSliderReleased(int id, double value) override;

    /// The blinking arrow over the pot, made once.
    void ShowDownArrow();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    Slider* mHandle = nullptr;
    /// Rice a tick running into the cup now.
    double mFlow = 0;
    int mPourAnimationTimer = 0;
    Beaker* mCup = nullptr;
    FillablePot* mPot = nullptr;
    /// The pour under way, or null.
    PourIngredient* mPour = nullptr;
    /// The pour under way was let go over the pot's opening.
    bool mIntoPot = false;
    DynamicWidget* mRightArrow = nullptr;
    DynamicWidget* mDownArrow = nullptr;
    Image* mPourFrames = nullptr;
    double mBeakerSpeed = 0;
    double mPotSpeed = 0;
    int mBowlSound = -1;
    int mPourSound = -1;
};

} // namespace larkmead
