#include "cooking/MinigameOverlays.h"

#include "cooking/Minigame.h"

namespace larkmead {

StartMinigame::StartMinigame(Minigame* minigame) : OverlayAnimation(L"start"), mMinigame(minigame) {}

void StartMinigame::OnScriptFinished() {
    // The overlay is a child of its minigame, so the minigame is still there.
    mMinigame->OnIntroEnded();
    RemoveFromParent();
}

FinishMinigame::FinishMinigame(Minigame* minigame, bool timeUp)
    : OverlayAnimation(timeUp ? L"time-up" : L"finished"), mTimeUp(timeUp), mMinigame(minigame) {}

void FinishMinigame::OnScriptFinished() {
    mMinigame->OnFinishOverlayEnded();
    RemoveFromParent();
}

} // namespace larkmead
