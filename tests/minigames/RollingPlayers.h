#pragma once

#include "minigames/Players.h"
#include "minigames/cutting/Knead.h"
#include "minigames/cutting/KneadBowl.h"
#include "minigames/cutting/RollDough.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"

namespace larkmead::test {

/// Plays the kneading and rolling steps through mouse messages, as a person would.
class RollingPlayer : public StepPlayer {
public:
    using StepPlayer::PlayWell;

    explicit RollingPlayer(AppBase& app) : StepPlayer(app), mGame(app) {}

    /// Whatever kind it is; false for a kind neither this player nor the general one can play.
    bool PlayAny(Minigame* minigame) {
        if (auto* knead = dynamic_cast<Knead*>(minigame))
            PlayWell(knead);
        else if (auto* bowl = dynamic_cast<KneadBowl*>(minigame))
            PlayWell(bowl);
        else if (auto* roll = dynamic_cast<RollDough*>(minigame))
            PlayWell(roll);
        else
            return StepPlayer::PlayWell(minigame);
        return true;
    }

    // Kneading on the board: trace each push, click the shadow of the thrown dough.

    int PlayWell(Knead* knead) {
        int actions = 0;
        while (WaitUntilPlaying(knead) && RunUntil([&] {
                   return knead->IsFinished() || FindPath(knead) || knead->mState == Knead::kWaitingForCatch;
               }) &&
               !knead->IsFinished()) {
            if (knead->mState == Knead::kWaitingForCatch)
                ClickAt(CentreOf(knead->mShadow));
            else
                Drag(TracePoints(*FindPath(knead)));
            ++actions;
        }
        return actions;
    }

    // Kneading in a bowl: trace each gesture.

    int PlayWell(KneadBowl* bowl) {
        int traced = 0;
        while (WaitUntilPlaying(bowl) && RunUntil([&] { return bowl->IsFinished() || FindPath(bowl); }) &&
               !bowl->IsFinished()) {
            Drag(TracePoints(*FindPath(bowl)));
            ++traced;
        }
        return traced;
    }

    // Rolling dough: strokes from end to end along one axis, alternating ends.

    /// One press-drag-release along an axis through the dough: strokes from end zone to end zone, the first
    /// toward the top or left, until `enough` says so or `strokes` are made; the player waits for each
    /// stretch to settle before the next stroke. `reach` is how far into the dough the strokes turn.
    void Roll(RollDough* roll, bool horizontal, int strokes, const std::function<bool()>& enough = {},
              int reach = 10) {
        DynamicWidget* dough = roll->mDough;
        const auto end = [&](bool first) {
            const int cx = (dough->GetScaledLeft() + dough->GetScaledRight()) / 2;
            const int cy = (dough->GetScaledTop() + dough->GetScaledBottom()) / 2;
            if (horizontal)
                return Point{first ? dough->GetScaledLeft() + reach : dough->GetScaledRight() - reach, cy};
            return Point{cx, first ? dough->GetScaledTop() + reach : dough->GetScaledBottom() - reach};
        };
        Point at = end(false);
        MouseMove(mGame, at.x, at.y);
        RunUpdates(mGame);
        MouseDown(mGame, at.x, at.y);
        RunUpdates(mGame);
        for (int s = 0; s < strokes && !(enough && enough()) && !roll->IsFinished(); ++s) {
            const Point to = end(s % 2 == 0);
            // Moves of about 8 pixels: the step reads its direction from a single move of more than 4.
            const int moves = std::max(1, std::max(std::abs(to.x - at.x), std::abs(to.y - at.y)) / 8);
            for (int i = 1; i <= moves; ++i) {
                MouseMove(mGame, at.x + (to.x - at.x) * i / moves, at.y + (to.y - at.y) * i / moves);
                RunUpdates(mGame);
            }
            at = to;
            RunUntil([&] { return !dough->IsMoving(); });
        }
        MouseUp(mGame, at.x, at.y);
        RunUpdates(mGame);
    }

    /// Rolls each axis until its size is just past 0.95, then lets go.
    void PlayWell(RollDough* roll) {
        ASSERT_TRUE(WaitUntilPlaying(roll));
        ASSERT_TRUE(RunUntil([&] { return !roll->mDough->IsMoving(); }));
        for (bool horizontal : {true, false}) {
            const auto scale = [&] {
                return horizontal ? roll->mDough->GetScaleX() : roll->mDough->GetScaleY();
            };
            Roll(roll, horizontal, 100, [&] { return scale() > 0.955; });
        }
    }

private:
    AppBase& mGame;
};

} // namespace larkmead::test
