#pragma once

#include "cooking/StepCardMinigame.h"
#include "widgets/PassiveWidget.h"
#include "widgets/WeakRef.h"

#include <string>

namespace larkmead {

class ActiveWidget;
class DynamicWidget;
class HeatSlider;

/// The food processor: body, bowl with the food in it, blades that turn only while the lid is on, and a
/// speed dial. It has no picture of its own; its parts are its children, and a middle piece goes behind
/// everything else in the parent.
class FoodProcessor : public PassiveWidget {
public:
    FoodProcessor(int x, int y, const std::wstring& foodPrefix);
    ~FoodProcessor() override;

    /// 0 (off) to 3. The speed's loop plays whether or not the lid is on.
    void SetSpeed(int level);
    void SetCovered(bool covered);
    /// Shows food prefix + suffix in the bowl, cross-fading from the food shown before when `fade` is set.
    void SetFoodImage(const std::wstring& suffix, bool fade);

    void OnAddedToParent(WidgetContainer* parent) override;

    static constexpr int kBowlX = 143;
    static constexpr int kBowlY = 49;
    /// Updates the old food stays before it fades.
    static constexpr int kFoodFadeDelay = 25;

    DynamicWidget* mMeter = nullptr;
    PassiveWidget* mBowl = nullptr;
    WeakRef<DynamicWidget> mFood;
    DynamicWidget* mBlades = nullptr;
    DynamicWidget* mSpinningBlades = nullptr;
    /// -1 until the first `SetSpeed`.
    int mSpeed = -1;
    bool mCovered = false;
    std::wstring mFoodPrefix;
    double mFadeSpeed = 0.01;
    bool mMiddleAdded = false;
};

/// The step "food-process": food sits in a food processor while cards slide toward the marker, and the
/// player does each card's action in time: sets the speed with the slider, puts the lid on or takes it off,
/// adds, shakes or pours an ingredient, or traces a gesture. A speed card is judged when the slider is let
/// go, wherever the card is.
class FoodProcess : public StepCardMinigame {
public:
    explicit FoodProcess(RecipeRun* run);
    ~FoodProcess() override;

    void ResetControls() override;
    Image* GetChoiceIconImage(const std::wstring& action, const std::wstring& food) override;
    void MakeControlReady(const std::wstring& action) override;
    void OnChoice(FoodIcon* icon, bool right) override;
    int GetCardLevel(const StepNotice& card) const override;
    int GetSliderLevel() const override;
    void ShowSliderHint(bool on) override;
    void OnSliderLevel(int level) override;
    bool IgnoresSliderPosition() const override { return true; }
    bool HandleCustomCommand(std::wstring& tag) override;
    void OnButtonPress(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    HeatSlider* mHeatSlider = nullptr;
    FoodProcessor* mProcessor = nullptr;
    ActiveWidget* mLid = nullptr;
    DynamicWidget* mLidArrow = nullptr;
};

} // namespace larkmead
