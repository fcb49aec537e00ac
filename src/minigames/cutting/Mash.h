#pragma once

#include "cooking/Minigame.h"

#include <vector>

namespace larkmead {

class ActiveWidget;
class DynamicWidget;

/// The step "mash": a grid of food piles under a masher. The masher's shadow hints one pile; a click on it
/// brings the masher down and mashes the pile one stage further, a click on another pile misses. Every pile
/// takes one blow for each stage of its picture after the first.
class Mash : public Minigame {
public:
    // The steps of a blow. Own states of the minigame, not the script's.
    enum State : int { kChoose = 0, kHinted = 1, kHitFalling = 2, kMasherRising = 3 };

    explicit Mash(RecipeRun* run);

    void UpdateSelf() override;
    void OnButtonPress(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Column by column; a pile's frame is its stage.
    std::vector<ActiveWidget*> mPiles;
    DynamicWidget* mMasher = nullptr;
    DynamicWidget* mShadow = nullptr;
    /// The pile hinted; -1 before the first.
    int mTarget = -1;
    double mMasherSpeed = 0;
    double mExpandSpeed = 0;
    double mHintSpeed = 0;
    double mHintScale = 0;
    double mErrorScale = 0;
    /// How far below the pile's bottom the masher's bottom goes on a hit.
    int mCorrectHeight = 0;
    /// The same for a miss, and the masher's resting height.
    int mErrorHeight = 0;
    int mSmashSound = 0;
    int mHintTimer = 0;
    int mHintTime = 0;
    int mState = kMasherRising;
    /// The stages of a pile: the columns of its picture.
    int mStages = 1;

private:
    void Miss();
    void EnablePiles(bool enabled);
    int PileIndexOf(int widgetId) const;
    void ChooseTarget();
};

} // namespace larkmead
