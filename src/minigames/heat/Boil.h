#pragma once

#include "cooking/Minigame.h"
#include "widgets/Listeners.h"
#include "widgets/WeakRef.h"

#include <string>
#include <vector>

namespace larkmead {

class AnimationWidget;
class CookingPot;
class DynamicWidget;
class FoodIcon;
class HeatSlider;
class VerticalMeter;

/// One heat range of the boiling pot: how the food looks, how the water bubbles and what it adds.
struct BoilState {
    /// The heat at which the state begins.
    double position = 0;
    /// The frame of the pot's food picture.
    int frame = 0;
    /// The base interval between bubbles, in updates.
    int bubbleSpeed = 0;
    /// Half-extents of the bubble area.
    int dx = 0;
    /// Where the surface lies; the scene moves with it.
    int y = 0;
    int dy = 0;
    /// Progress gained per update.
    double progress = 0;
};

/// The step "boil": a pot on a burner whose heat follows the heat slider slowly and with a wobble. The heat
/// picks one of the definition's states; the productive ones fill the progress bar, the last one boils
/// over and ends the step with the mistakes bar full. A second step element may ask for an ingredient,
/// whose icon slides in after a while and is clicked into the pot.
class Boil : public Minigame, public SliderListener {
public:
    /// 0 the opening animation, 1 the start overlay, 2 playing.
    enum Phase : int { kOpening = 0, kStarting = 1, kPlaying = 2 };

    explicit Boil(RecipeRun* run);
    ~Boil() override;

    void UpdateSelf() override;
    void OnPlayStarted() override;
    void OnSliderValue(int id, double value) override;
    void OnButtonPress(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);
    /// Where the heat is heading for the slider value `value` at update `clock` with the wobble's phase.
    static double TargetHeat(double value, int clock, int wobblePhase);
    /// The state after one update at that heat: at most one step up or down, never outside the list.
    static int NextStateIndex(const std::vector<BoilState>& states, int index, double heat);

    HeatSlider* mSlider = nullptr;
    CookingPot* mPot = nullptr;
    std::vector<WeakRef<AnimationWidget>> mBubbles;
    int mBubbleTimer = 0;
    /// The step's opening animation. It carries the bubbles and rises and falls with the water.
    WeakRef<AnimationWidget> mScene;
    int mPhase = kOpening;
    double mHeat = 0;
    VerticalMeter* mMeter = nullptr;
    double mHeatSpeed = 0;
    int mClock = 0;
    int mWobblePhase = 0;
    int mIconX = 0;
    int mIconY = 0;
    /// Updates until the ingredient's icon comes; 0 when none is asked for.
    int mIconTimer = 0;
    WeakRef<FoodIcon> mIcon;
    WeakRef<DynamicWidget> mIconArrow;
    std::vector<BoilState> mStates;
    int mStateIndex = 0;
    std::wstring mPotFood;
    int mSound = 0;

private:
    void UpdateHeat();
    void ChangeState(int index);
    void UpdateIcon();
    void UpdateBubbles();
    void SortByDepth();
};

} // namespace larkmead
