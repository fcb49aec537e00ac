#pragma once

#include "cooking/Minigame.h"
#include "widgets/WeakRef.h"

#include <utility>
#include <vector>

namespace larkmead {

class DraggableWidget;
class DynamicWidget;
class PassiveWidget;

/// The step "pipe-dough": trays slide in one after another; at each spot the player presses the piping bag
/// and drags it down, and a strip of dough grows behind it. Letting go judges the strip's end against a
/// blinking guide.
class PipeDough : public Minigame {
public:
    // Own states of the minigame, not the script's.
    enum State : int { kWaitingForTray = 0, kPiping = 1 };

    explicit PipeDough(RecipeRun* run);
    ~PipeDough() override;

    void UpdateSelf() override;
    void OnButtonClick(int id) override;

    void NextTray();
    void NextSpot();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Null once it has gone.
    WeakRef<DynamicWidget> mTray;
    DynamicWidget* mGuide = nullptr;
    /// Each spot's strip and tip, column by column.
    std::vector<std::pair<DynamicWidget*, PassiveWidget*>> mSpots;
    DraggableWidget* mBag = nullptr;
    int mSpotIndex = -1;
    double mThreshold = 0;
    int mTraySpeed = 0;
    /// Below 0 once the step has ended.
    int mTraysLeft = 0;
    int mState = kWaitingForTray;
};

} // namespace larkmead
