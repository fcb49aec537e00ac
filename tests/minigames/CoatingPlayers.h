#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/KneadingHand.h"
#include "cooking/Path.h"
#include "minigames/MousePlayer.h"
#include "minigames/ingredients/DoubleCoat.h"
#include "minigames/ingredients/Scoop.h"
#include "support/TestApp.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

namespace larkmead::test {

/// Plays the coating and scooping steps as a person would: drags pieces and the scoop with the mouse and
/// traces the circles and strokes offered, on the manual clock.
class CoatingPlayer : public MousePlayer {
public:
    explicit CoatingPlayer(AppBase& app) : MousePlayer(app) {}

    /// Plays either kind well to its end; false for another kind.
    bool PlayWell(Minigame* minigame) {
        if (auto* coat = dynamic_cast<DoubleCoat*>(minigame))
            Play(coat);
        else if (auto* scoop = dynamic_cast<Scoop*>(minigame))
            Play(scoop, true);
        else
            return false;
        return true;
    }

    /// Traces the path the minigame shows; false when there is none or it is still there afterwards.
    bool TraceShownPath(const Minigame* minigame) {
        const Path* path = FindPath(minigame);
        if (!path)
            return false;
        MousePlayer::Drag(TracePoints(*path));
        return FindPath(minigame) != path;
    }

    // Coating twice.

    /// Drags the piece worked on so that its centre comes to that point.
    void DragPieceTo(DoubleCoat* coat, Point to) {
        const Point from = CentreOf(coat->mCurrentPiece);
        MousePlayer::Drag({from, to});
    }

    /// Waits until the step asks for something in one of the dragging or tracing phases; false when it ends.
    bool WaitForTurn(DoubleCoat* coat) {
        return RunUntil([&] {
                   return coat->IsFinished() ||
                          (coat->IsPlaying() && coat->mCurrentPiece &&
                           (coat->mPhase == DoubleCoat::kToDip || coat->mPhase == DoubleCoat::kToCoating ||
                            coat->mPhase == DoubleCoat::kToEnd ||
                            ((coat->mPhase == DoubleCoat::kStirring || coat->mPhase == DoubleCoat::kStroke) &&
                             FindPath(coat))));
               }) &&
               !coat->IsFinished();
    }

    /// Coats `pieces` pieces (all of them by default) one after the other, then lets the time run out if any
    /// are left.
    void Play(DoubleCoat* coat, int pieces = INT_MAX) {
        ASSERT_TRUE(WaitUntilPlaying(coat));
        int done = 0;
        for (int guard = 0; guard < 200 && done < pieces && WaitForTurn(coat); ++guard) {
            switch (coat->mPhase) {
            case DoubleCoat::kToDip:
                DragPieceTo(coat, {coat->mDipX, coat->mDipY});
                break;
            case DoubleCoat::kToCoating:
                DragPieceTo(coat, CentreOf(coat->mCoatingSheet));
                break;
            case DoubleCoat::kToEnd:
                DragPieceTo(coat, CentreOf(coat->mEndSheet));
                ++done;
                break;
            default:
                EXPECT_TRUE(TraceShownPath(coat)) << "the gesture of phase " << coat->mPhase << " was not traced";
                break;
            }
        }
        RunUntil([&] { return coat->IsFinished(); });
    }

    // Scooping.

    /// Where the food sits on the scoop, on the screen.
    static Point FoodOnScoop(const Scoop* scoop) {
        const Point corner = scoop->mScoop->GetAbsolutePosition();
        return {corner.x + scoop->mScoopCenterX, corner.y + scoop->mScoopCenterY};
    }

    /// Presses the scoop and waits for it to come up loaded; false when the step ends first.
    bool Dig(Scoop* scoop) {
        if (!RunUntil([&] {
                return scoop->IsFinished() || (scoop->IsPlaying() && scoop->mPhase == Scoop::kWaitingForPress);
            }) ||
            scoop->IsFinished())
            return false;
        ClickAt(FoodOnScoop(scoop));
        return RunUntil([&] { return scoop->IsFinished() || scoop->mPhase == Scoop::kCarrying; }) &&
               !scoop->IsFinished();
    }

    /// Carries the loaded scoop so that its food comes to that point, and lets go.
    void CarryTo(Scoop* scoop, Point to) { MousePlayer::Drag({FoodOnScoop(scoop), to}); }

    /// Well: every scoop onto the palm and every circle traced. Badly: every scoop let go over the counter.
    void Play(Scoop* scoop, bool well) {
        ASSERT_TRUE(WaitUntilPlaying(scoop));
        for (int guard = 0; guard < 50 && Dig(scoop); ++guard) {
            if (!well) {
                CarryTo(scoop, {400, 480});
                continue;
            }
            CarryTo(scoop, {scoop->mFoodX, scoop->mFoodY});
            EXPECT_EQ(scoop->mPhase, Scoop::kHandMoving) << "the food reached the palm";
            // Each circle is offered once the hand has come to rest; the ball is done when none comes.
            for (int circle = 0; circle < 20; ++circle) {
                RunUntil([&] {
                    return scoop->IsFinished() || scoop->mPhase > Scoop::kCircle ||
                           (scoop->mPhase == Scoop::kCircle && FindPath(scoop));
                });
                if (scoop->IsFinished() || scoop->mPhase != Scoop::kCircle)
                    break;
                EXPECT_TRUE(TraceShownPath(scoop)) << "circle " << scoop->mCirclesDone + 1 << " was not traced";
            }
        }
        RunUntil([&] { return scoop->IsFinished(); });
    }
};

} // namespace larkmead::test
