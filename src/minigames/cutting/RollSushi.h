#pragma once

#include "cooking/Minigame.h"

#include <set>
#include <vector>

namespace larkmead {

class DynamicWidget;
class FoodIcon;
class PassiveWidget;

/// The step "roll-sushi": for each roll a bamboo mat slides in beside a column of filling icons, and the
/// title names two of them. The player clicks those two (in either order) to lay them on the mat, then drags
/// upward over the mat to roll it. A filling that was not asked for loses that roll.
class RollSushi : public Minigame {
public:
    // The host's own phases of a roll.
    enum Phase : int { kMatSliding = 0, kChoosing = 1, kRollShown = 2, kRolling = 3 };

    explicit RollSushi(RecipeRun* run);
    ~RollSushi() override;

    void UpdateSelf() override;
    void OnButtonPress(int id) override;
    void OnPathCompleted(int pathId) override;

    /// Sends the finished mat out and brings the next one in, or ends the step after the last.
    void NextRoll();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    std::vector<FoodIcon*> mIcons;
    /// Indices into the icons of the fillings still wanted for this roll.
    std::set<int> mWanted;
    DynamicWidget* mMat = nullptr;
    /// In the mat's coordinates: the next filling is laid above it.
    int mStackY = 0;
    std::vector<PassiveWidget*> mLaidFillings;
    int mRollsLeft = 0;
    int mPhase = kMatSliding;
    /// The step names fewer than two fillings: it ends at its first update.
    bool mTooFewFillings = false;
};

} // namespace larkmead
