#pragma once

#include "cooking/StepCardMinigame.h"
#include "widgets/PassiveWidget.h"

#include <string>

namespace larkmead {

class DynamicWidget;
class HeatSlider;

/// A stand mixer over its bowl, made of pictures: the top with its speed knob, the bowl, the food in it,
/// and the beaters, still or spinning. Its speed, 0 to 3, moves the knob, spins and sways the beaters and
/// plays the speed's loop.
class Mixer : public PassiveWidget {
public:
    Mixer(int x, int y, const std::wstring& foodPrefix);
    ~Mixer() override;

    /// Nothing when the speed is already that.
    void SetSpeed(int level);
    /// The picture foodPrefix + suffix in the bowl; with `fade` the old food waits and cross-fades out.
    void SetFoodImage(const std::wstring& suffix, bool fade);
    /// Stops the speed's loop.
    void StopSound();

    static constexpr int kKnobX = 120;
    static constexpr int kKnobStep = 15;
    static constexpr int kBowlX = 137;
    static constexpr int kBeaterX = 205;
    static constexpr int kBeaterY = 25;

    DynamicWidget* mTop = nullptr;
    DynamicWidget* mKnob = nullptr;
    PassiveWidget* mBowl = nullptr;
    WeakRef<DynamicWidget> mFood;
    DynamicWidget* mBeater = nullptr;
    DynamicWidget* mSpinningBeater = nullptr;
    /// -1 until the first `SetSpeed`.
    int mSpeed = -1;
    std::wstring mFoodPrefix;
    double mFadeSpeed = 0.01;
};

/// The step "mix": a stand mixer works a bowl while the step cards slide toward the marker; the player sets
/// the mixer's speed, adds, shakes or pours an ingredient, or traces a gesture, each while its card is under
/// the marker.
class Mix : public StepCardMinigame {
public:
    explicit Mix(RecipeRun* run);
    ~Mix() override;

    bool SkipsGuardedCards() const override { return true; }
    /// A mixer has no lid: "cover" is a word for the slider here.
    bool IsIngredientAction(const std::wstring& action) const override;
    void MakeControlReady(const std::wstring& action) override;
    void OnChoice(FoodIcon* icon, bool right) override;
    int GetCardLevel(const StepNotice& card) const override;
    int GetSliderLevel() const override;
    void ShowSliderHint(bool on) override;
    void OnSliderLevel(int level) override;
    void OnStepFailed() override;
    void OnPreviousCardReleased() override;

    bool HandleCustomCommand(std::wstring& tag) override;
    void OnScriptFinished() override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    HeatSlider* mHeatSlider = nullptr;
    Mixer* mMixer = nullptr;
};

} // namespace larkmead
