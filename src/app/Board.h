#pragma once

#include "widgets/Widget.h"

namespace larkmead {

struct PlayTime;

/// The game in progress. It lies below every menu, counts the play time, and comes to the front as a dark
/// overlay while the game is paused.
class Board : public Widget {
public:
    Board();

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;

    virtual void ShowMainMenu() = 0;
    virtual void ShowMapMenu() = 0;
    virtual void ShowFirstScreen() { ShowMainMenu(); }
    /// The record to advance, or null when nobody is playing.
    virtual PlayTime* GetPlayTimeClock() { return nullptr; }

    void SetPaused(bool paused);

private:
    bool mPaused = false;
};

} // namespace larkmead
