#pragma once

#include "cooking/Minigame.h"

namespace larkmead {

class Beaker;
class ButtonWidget;
class DynamicWidget;
class FillablePot;
class PassiveWidget;
class PourIngredient;

/// The step "pour-water": a press on the faucet's handle turns the water on or off; while it runs the
/// measuring cup under it fills. The cup carried over the pot and let go pours its water in. The pot, its
/// mark, the end of the step and the score are those of adding rice.
class PourWater : public Minigame {
public:
    explicit PourWater(RecipeRun* run);
    ~PourWater() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    int GetScore() override;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    ButtonWidget* mFaucetHandle = nullptr;
    /// Points at the handle while the water is off and the cup wants filling.
    DynamicWidget* mRightArrow = nullptr;
    /// Shown while the water runs.
    DynamicWidget* mRunningWater = nullptr;
    PassiveWidget* mFaucet = nullptr;
    /// 0 while the water is off, else the cup's fill a tick.
    double mFlow = 0;
    Beaker* mCup = nullptr;
    FillablePot* mPot = nullptr;
    /// The pour under way, or null.
    PourIngredient* mPour = nullptr;
    /// The pour under way was let go over the pot's opening.
    bool mIntoPot = false;
    double mBeakerSpeed = 0;
    double mPotSpeed = 0;
    int mBowlSound = -1;
    int mPourSound = -1;

private:
    void ShowArrow();
};

} // namespace larkmead
