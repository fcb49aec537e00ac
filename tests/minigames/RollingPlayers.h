#pragma once

#include "cooking/DraggableWidget.h"
#include "minigames/Players.h"
#include "minigames/cutting/Knead.h"
#include "minigames/cutting/KneadBowl.h"
#include "minigames/cutting/RollDough.h"
#include "minigames/cutting/RollFood.h"
#include "minigames/cutting/RollIntoBalls.h"
#include "minigames/cutting/RollSushi.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkmead::test {

/// Plays the kneading and rolling steps through mouse messages, as a person would.
class RollingPlayer : public StepPlayer {
public:
    using StepPlayer::PlayWell;

    explicit RollingPlayer(AppBase& app) : StepPlayer(app) {}

    /// Whatever kind it is; false for a kind neither this player nor the general one can play.
    bool PlayAny(Minigame* minigame) {
        if (auto* knead = dynamic_cast<Knead*>(minigame))
            PlayWell(knead);
        else if (auto* bowl = dynamic_cast<KneadBowl*>(minigame))
            PlayWell(bowl);
        else if (auto* roll = dynamic_cast<RollDough*>(minigame))
            PlayWell(roll);
        else if (auto* sushi = dynamic_cast<RollSushi*>(minigame))
            PlayWell(sushi);
        else if (auto* food = dynamic_cast<RollFood*>(minigame))
            PlayWell(food);
        else if (auto* balls = dynamic_cast<RollIntoBalls*>(minigame))
            PlayWell(balls);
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
        // A casual hand takes hold off the mark and strokes from there.
        const Point mark = end(false);
        Point at = Aim(mark);
        const Point off{at.x - mark.x, at.y - mark.y};
        MoveTo(at);
        Press(at);
        for (int s = 0; s < strokes && !(enough && enough()) && !roll->IsFinished(); ++s) {
            Point to = end(s % 2 == 0);
            to = {to.x + off.x, to.y + off.y};
            // Moves of about 8 pixels: the step reads its direction from a single move of more than 4.
            const int moves = std::max(1, std::max(std::abs(to.x - at.x), std::abs(to.y - at.y)) / 8);
            for (int i = 1; i <= moves; ++i) {
                MouseMove(mApp, at.x + (to.x - at.x) * i / moves, at.y + (to.y - at.y) * i / moves);
                RunUpdates(mApp);
            }
            at = to;
            TheHand().pointer = at;
            RunUntil([&] { return !dough->IsMoving(); });
        }
        Release(at);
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

    // Rolling sushi.

    /// Until the icons of the next roll have come to rest in their column; false when the step ends first.
    bool WaitForIcons(RollSushi* sushi) {
        return WaitUntilPlaying(sushi) && RunUntil([&] {
                   return sushi->IsFinished() || (sushi->mPhase == RollSushi::kChoosing &&
                                                  std::ranges::none_of(sushi->mIcons, [](FoodIcon* icon) {
                                                      return icon->IsGliding();
                                                  }));
               }) &&
               !sushi->IsFinished();
    }

    /// Lays the two fillings asked for and rolls the mat, every roll.
    int PlayWell(RollSushi* sushi) {
        int rolls = 0;
        while (WaitForIcons(sushi)) {
            while (!sushi->mWanted.empty())
                ClickAt(CentreOf(sushi->mIcons[*sushi->mWanted.begin()]));
            EXPECT_EQ(sushi->mPhase, RollSushi::kRollShown);
            const Path* path = FindPath(sushi);
            if (!path)
                return rolls;
            Drag(TracePoints(*path));
            ++rolls;
        }
        return rolls;
    }

    // Rolling food through the coating.

    /// One sideways stroke on the piece.
    void Stroke(RollableFood* piece, int dx, int dy = 0) {
        const Point from = CentreOf(piece);
        Drag({from, {from.x + dx, from.y + dy}});
    }

    /// Rolls whichever piece waits, the way its arrow points, until the step ends.
    int PlayWell(RollFood* food) {
        int strokes = 0;
        while (WaitUntilPlaying(food) && !food->IsFinished()) {
            RollableFood* waiting = nullptr;
            RunUntil([&] {
                for (RollableFood* piece : {food->mUpperPiece, food->mLowerPiece}) {
                    if (piece && piece->mState == RollableFood::kWaiting && !piece->IsMoving())
                        waiting = piece;
                }
                return waiting || food->IsFinished();
            });
            if (!waiting)
                break;
            Stroke(waiting, waiting->mSide > 0 ? -60 : 60);
            ++strokes;
        }
        return strokes;
    }

    // Rolling into balls.

    /// Drags the piece by its centre to that point.
    void Carry(DraggableWidget* piece, Point to) { Drag({CentreOf(piece), to}); }

    /// Circles round the spot at that radius, `turns` times, in steps of ten degrees.
    void CircleSpot(RollIntoBalls* balls, int radius, int turns) {
        const auto at = [&](int degrees) {
            const double a = degrees * std::numbers::pi / 180;
            return Point{balls->mSpotX + static_cast<int>(radius * std::cos(a)),
                         balls->mSpotY + static_cast<int>(radius * std::sin(a))};
        };
        std::vector<Point> points;
        for (int degrees = 0; degrees <= 360 * turns; degrees += 10)
            points.push_back(at(degrees));
        Drag(points, 100);
    }

    /// Puts each piece on the hand and circles until the hand has carried the ball off.
    int PlayWell(RollIntoBalls* balls) {
        int rolled = 0;
        while (WaitUntilPlaying(balls) && RunUntil([&] {
                   return balls->IsFinished() || balls->mState == RollIntoBalls::kWaitingForPiece;
               }) &&
               !balls->IsFinished() && !balls->mPieces.empty()) {
            Carry(balls->mPieces.front(), {balls->mSpotX, balls->mSpotY});
            EXPECT_EQ(balls->mState, RollIntoBalls::kRolling);
            while (balls->mState == RollIntoBalls::kRolling && !balls->IsFinished()) {
                CircleSpot(balls, 30, 2);
                RunUpdates(mApp, 20);
            }
            ++rolled;
        }
        return rolled;
    }
};

} // namespace larkmead::test
