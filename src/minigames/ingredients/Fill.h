#pragma once

#include "cooking/Minigame.h"
#include "widgets/WeakRef.h"

#include <memory>
#include <vector>

namespace larkmead {

class DynamicWidget;
class Image;
class SqueezeBag;
class VerticalMeter;

/// The step "fill": trays of cells slide in one after another; over each cell the player holds the piping
/// bag down while a meter beside it rises, and lets go in its green zone. Too early leaves the cell
/// under-filled, too late over-fills it; either is a mistake.
class Fill : public Minigame {
public:
    // Own states of the minigame, not the script's.
    enum State : int { kWaitingForTray = 0, kReady = 1, kSqueezing = 2 };
    // The frames of a cell.
    enum CellFrame : int { kEmpty = 0, kFilled = 1, kOverfilled = 2 };

    explicit Fill(RecipeRun* run);
    ~Fill() override;

    void UpdateSelf() override;
    void GetResultImages(std::vector<Image*>& images) override;

    void NextTray();
    void NextCell();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Null once it has gone.
    WeakRef<DynamicWidget> mTray;
    std::vector<DynamicWidget*> mCells;
    /// Every cell of every tray so far; weak, as the trays that left are gone.
    std::vector<WeakRef<DynamicWidget>> mAllCells;
    /// The frame each cell of `mAllCells` showed last.
    std::vector<int> mAllCellFrames;
    int mCell = -1;
    /// -1 once the last tray has gone.
    int mTraysLeft = 0;
    int mState = kWaitingForTray;
    SqueezeBag* mBag = nullptr;
    VerticalMeter* mMeter = nullptr;
    double mFill = 0;
    double mFillSpeed = 0;
    int mTraySpeed = 0;
    int mMeterDx = 0;
    int mMeterDy = 0;
    int mBagDy = 0;
    int mOverfillSound = -1;
    Image* mFoodImage = nullptr;

private:
    std::vector<std::unique_ptr<Image>> mResultImages;
};

} // namespace larkmead
