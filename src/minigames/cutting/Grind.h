#pragma once

#include "cooking/Minigame.h"

#include <string>
#include <vector>

namespace larkmead {

class ActiveWidget;
class DynamicWidget;
class VerticalMeter;

/// The step "grind": the foods lie in a mortar in a shuffled order; a pestle hovers over the current one and
/// a strength meter swings beside it. Clicking the pestle freezes the meter and plays the blow of the
/// meter's zone (too weak, right, too strong); the blow's script says whether the food was ground or
/// splattered, and when to go on.
class Grind : public Minigame {
public:
    explicit Grind(RecipeRun* run);
    ~Grind() override;

    void UpdateFractionSelf(float fraction) override;
    void OnAnimationSignal(int id, const std::wstring& message) override;
    void OnButtonPress(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Moves the pestle and the meter to the next food, or ends the step after the last.
    void NextFood();

    std::vector<DynamicWidget*> mFoods;
    int mCurrent = -1;
    ActiveWidget* mPestle = nullptr;
    int mPestleDx = 0;
    int mPestleDy = 0;
    int mHoverDy = 0;
    int mMeterDx = 0;
    int mMeterDy = 0;
    VerticalMeter* mMeter = nullptr;
    double mMeterSpeed = 0;
    double mMeterVelocity = 0;
    double mSavedVelocity = 0;
    std::wstring mFood;
};

} // namespace larkmead
