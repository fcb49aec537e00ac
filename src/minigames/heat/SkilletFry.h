#pragma once

#include "cooking/Skillet.h"
#include "cooking/StepCardMinigame.h"
#include "widgets/ActiveWidget.h"

#include <string>

namespace larkmead {

class DynamicWidget;
class HeatSlider;

/// The food frying in the skillet: one column of "pan_" + food per cook state. It cross-fades between
/// states, and a toss throws it up and lets it fall back, shown from "flip_" + food (three phases in the
/// air, a row per state but the last) while it is in the air.
class SkilletFood : public ActiveWidget, public SkilletFoodInterface {
public:
    /// `states` is at least 1; without `hasFlip`, or with a single state, the food cannot be tossed.
    SkilletFood(int x, int y, const std::wstring& food, int states, bool hasFlip);
    ~SkilletFood() override;

    /// Throws the food up; nothing without a flip picture or in the last state.
    void Toss();
    /// Shows the state at once, or after `fade` updates of cross-fade; in the air, on the way down.
    void SetCookState(int state, int fade);

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;
    /// In the air only the flag for the landing is kept.
    void SetDisabled(bool disabled) override;

    bool IsOnPan() override;
    bool IsBurnt() override;
    void GetBounds(Rect& bounds) override;

    bool IsInTheAir() const { return mVerticalSpeed != 0; }

    static constexpr double kTossSpeed = -9;
    static constexpr double kGravity = 0.32;

    int mStates;
    int mState = 0;
    int mNextState = 0;
    /// 0 rising, 1 at the top, 2 falling.
    int mFlipPhase = 0;
    Image* mPanImage = nullptr;
    /// Null when the step tosses nothing.
    Image* mFlipImage = nullptr;
    int mFadeCounter = 0;
    int mFadeLength = 0;
    double mVerticalSpeed = 0;
    double mPositionY;
    double mRestY = 0;
    bool mDisabledOnLanding = false;
};

/// The step "skillet-fry": food fries in a skillet on its burner while cards slide toward the marker, and
/// the player does each card's action in time: sets the heat, puts the lid on or takes it off, adds, shakes
/// or pours an ingredient, presses the food, tosses it with a flick of the pan, or traces a gesture.
class SkilletFry : public StepCardMinigame {
public:
    explicit SkilletFry(RecipeRun* run);
    ~SkilletFry() override;

    void ResetControls() override;
    Image* GetChoiceIconImage(const std::wstring& action, const std::wstring& food) override;
    void MakeControlReady(const std::wstring& action) override;
    void OnChoice(FoodIcon* icon, bool right) override;
    int GetSliderLevel() const override;
    void ShowSliderHint(bool on) override;
    void OnSliderLevel(int level) override;
    void OnStepSucceeded() override;
    void OnProgressZero() override;
    void CheckEachFrame() override;
    bool HandleCustomCommand(std::wstring& tag) override;
    void OnButtonPress(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    static constexpr int kSkilletX = 188;
    static constexpr int kSkilletY = 170;

    HeatSlider* mHeatSlider = nullptr;
    ActiveWidget* mLid = nullptr;
    Skillet* mSkillet = nullptr;
    SkilletFood* mFood = nullptr;
    DynamicWidget* mLidArrow = nullptr;
    DynamicWidget* mFoodArrow = nullptr;
    /// Updates of a faded change of the food's cook state.
    int mFadeSpeed = 0;
    /// The "state" and "fade" of the card being played, applied when it is judged right.
    std::wstring mCardState;
    bool mCardFade = false;
};

} // namespace larkmead
