#pragma once

#include "minigames/MousePlayer.h"
#include "minigames/ingredients/SeparateYolk.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace larkmead::test {

/// Separates the egg as a person would: takes the half with the yolk, drags it sideways toward the other
/// half and lets go, on the manual clock.
class YolkPlayer : public MousePlayer {
public:
    explicit YolkPlayer(AppBase& app) : MousePlayer(app) {}

    /// The centres' distance of a clean pass, in the middle of its band.
    static constexpr int kCleanDistance = 282;

    static int CentreX(const EggShell* shell) { return shell->mX + shell->mWidth / 2; }

    /// Waits until the half with the yolk can be taken; false when the step ends first.
    bool WaitForTurn(SeparateYolk* game) {
        return RunUntil([&] {
                   const EggShell* shell = game->mShells[game->mCurrent];
                   return game->IsFinished() ||
                          (game->IsPlaying() && !shell->mDisabled && shell->mState == EggShell::kResting);
               }) &&
               !game->IsFinished();
    }

    /// Drags the half with the yolk until the two centres are `distance` apart (or as close as it goes), lets
    /// go, and waits until the pass has been judged. False when the step had already ended.
    bool Pass(SeparateYolk* game, int distance) {
        if (!WaitForTurn(game))
            return false;
        const int current = game->mCurrent;
        const EggShell* shell = game->mShells[current];
        const EggShell* other = game->mShells[1 - current];
        const Point grip = CentreOf(shell);
        const int now = std::abs(CentreX(other) - CentreX(shell));
        const int toward = CentreX(other) > CentreX(shell) ? 1 : -1;
        if (now == distance)
            ClickAt(grip);
        else
            Drag({grip, {grip.x + toward * (now - distance), grip.y}});
        RunUntil([&] { return game->IsFinished() || game->mCurrent != current; });
        return true;
    }

    /// Well: clean passes until the step ends. Badly: lets go of the half where it rests, far too far from
    /// the other one, and loses the yolk.
    void Play(SeparateYolk* game, bool well = true) {
        if (!well) {
            if (WaitForTurn(game)) {
                const EggShell* shell = game->mShells[game->mCurrent];
                Pass(game, std::abs(CentreX(game->mShells[1 - game->mCurrent]) - CentreX(shell)));
            }
            return;
        }
        for (int guard = 0; guard < 50 && Pass(game, kCleanDistance); ++guard) {
        }
    }
};

} // namespace larkmead::test
