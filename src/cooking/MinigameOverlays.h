#pragma once

#include "anim/AnimationWidget.h"

namespace larkmead {

class Minigame;

/// The announcement of the start of play ("start"); its end lets the minigame play.
class StartMinigame : public OverlayAnimation {
public:
    explicit StartMinigame(Minigame* minigame);
    void OnScriptFinished() override;

private:
    Minigame* mMinigame;
};

/// The announcement of the end ("finished", or "time-up" when the clock ran out); its end reports the
/// minigame to the run.
class FinishMinigame : public OverlayAnimation {
public:
    FinishMinigame(Minigame* minigame, bool timeUp);
    void OnScriptFinished() override;

    const bool mTimeUp;

private:
    Minigame* mMinigame;
};

} // namespace larkmead
