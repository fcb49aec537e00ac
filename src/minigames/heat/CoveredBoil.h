#pragma once

#include "cooking/Minigame.h"
#include "widgets/Listeners.h"

#include <string>
#include <vector>

namespace larkmead {

class CookingPot;
class DynamicWidget;
class HeatSlider;
class VerticalMeter;

/// One heat range of the covered pot: how the lid hops on it and what it adds.
struct CoveredBoilState {
    /// The heat at which the state begins.
    double position = 0;
    /// The lid's upward speed at each hop; 0 lets it lie still.
    double coverVel = 0;
    double coverAccel = 0;
    /// Progress gained per update.
    double progress = 0;
};

/// The step "covered-boil": boiling with a lid on. The heat follows the slider slowly and with a wobble and
/// picks one of the definition's states; the lid hops in the livelier ones, the last one boils over. The
/// food in the pot shows the score the step would get now; at the end the lid is lifted and slid away to
/// show it, or blown off when the pot boiled over.
class CoveredBoil : public Minigame, public SliderListener {
public:
    /// The lid drops in, the start overlay, play, the lid lifting, the lid leaving, the finish overlay.
    enum Phase : int {
        kLidDropping = 0,
        kStarting = 1,
        kPlaying = 2,
        kLidLifting = 3,
        kLidLeaving = 4,
        kDone = 5
    };
    /// The pot's food picture shows the would-be score 0, 50 and 100, and the pot boiled over.
    static constexpr int kFoodFrames = 4;
    static constexpr int kBoiledOverFrame = 3;

    explicit CoveredBoil(RecipeRun* run);
    ~CoveredBoil() override;

    void UpdateSelf() override;
    void OnPlayStarted() override;
    void OnSliderValue(int id, double value) override;
    /// Ends play by taking the lid off first.
    bool NextScriptStep() override;
    void OnScriptFinished() override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);
    /// The definition element of the pot the step names, from `from` on; the last element when none
    /// matches.
    static size_t FindPotElement(const ScriptElements& parameters, size_t from, const std::wstring& pot);
    /// The food frame for a score, or for a boiled-over pot.
    static int FoodFrame(int score, bool boiledOver);

    bool IsBoiledOver() const {
        return !mStates.empty() && mStateIndex == static_cast<int>(mStates.size()) - 1;
    }

    HeatSlider* mSlider = nullptr;
    CookingPot* mPot = nullptr;
    DynamicWidget* mLid = nullptr;
    /// Read, but the lift at a normal end runs at kLiftSpeed.
    double mRevealYSpeed = 0;
    double mRevealXSpeed = 0;
    int mRevealYOffset = 0;
    int mPhase = kLidDropping;
    double mHeat = 0;
    VerticalMeter* mMeter = nullptr;
    double mHeatSpeed = 0;
    int mClock = 0;
    int mWobblePhase = 0;
    std::vector<CoveredBoilState> mStates;
    int mStateIndex = 0;
    std::wstring mFood;
    int mSound = 0;

    static constexpr double kLiftSpeed = 2.0;

private:
    /// A tuning value of the chosen pot's element, or of the first element when the pot's has none.
    std::wstring GetPotParam(const std::wstring& name) const;
    void UpdatePlay();
    void UpdateLid();
    /// Lifts the lid off, or blows it away from a pot that boiled over.
    void StartReveal();
};

} // namespace larkmead
