#pragma once

#include "cooking/Minigame.h"
#include "widgets/WeakRef.h"

#include <vector>

namespace larkmead {

class DynamicWidget;
class SqueezeBag;

/// The step "squeeze": trays of cups slide in one after another; over each cup the player holds the bag
/// (or a pouring bowl) down to fill it. Letting go judges the cup: full enough is a success, too little a
/// mistake, and holding on too long after it is full makes it overflow, also a mistake.
class Squeeze : public Minigame {
public:
    // Own states of the minigame, not the script's.
    enum State : int { kWaitingForTray = 0, kWaitingForPress = 1, kSqueezing = 2 };

    explicit Squeeze(RecipeRun* run);
    ~Squeeze() override;

    void UpdateSelf() override;

    void NextTray();
    void NextCup();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Null once it has gone.
    WeakRef<DynamicWidget> mTray;
    /// The fillings of the tray's cups, column by column.
    std::vector<DynamicWidget*> mCups;
    SqueezeBag* mBag = nullptr;
    int mCupIndex = -1;
    /// -1 until the cup is full; then the ticks left before it overflows; 0 once it has.
    int mOverflowCountdown = -1;
    int mFullTolerance = 0;
    double mFillSpeed = 0;
    int mTraySpeed = 0;
    double mFullThreshold = 0;
    /// -1 once the step has ended.
    int mTraysLeft = 0;
    double mFill = 0;
    int mState = kWaitingForTray;
};

} // namespace larkmead
