#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Path.h"
#include "cooking/SqueezeBag.h"
#include "cooking/VerticalMeter.h"
#include "minigames/MousePlayer.h"
#include "minigames/cutting/TearLettuce.h"
#include "minigames/cutting/TossSalad.h"
#include "minigames/ingredients/Fill.h"
#include "minigames/ingredients/PipeDough.h"
#include "minigames/ingredients/Squeeze.h"
#include "support/TestApp.h"
#include "widgets/DynamicWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace larkmead::test {

/// Plays the leaf steps as a person would, through mouse messages into the running game on the manual
/// clock: one update passes after each message.
class LeafPlayer : public MousePlayer {
public:
    explicit LeafPlayer(AppBase& app) : MousePlayer(app) {}

    /// False for a kind it does not play.
    bool PlayWell(Minigame* minigame) {
        if (auto* tear = dynamic_cast<TearLettuce*>(minigame)) {
            PlayTear(tear, 3);
            return true;
        }
        if (auto* fill = dynamic_cast<Fill*>(minigame)) {
            PlayFill(fill, 1);
            return true;
        }
        if (auto* pipe = dynamic_cast<PipeDough*>(minigame)) {
            PlayPipe(pipe, 0);
            return true;
        }
        if (auto* squeeze = dynamic_cast<Squeeze*>(minigame)) {
            PlaySqueeze(squeeze, kFillCups);
            return true;
        }
        if (auto* toss = dynamic_cast<TossSalad*>(minigame)) {
            PlayToss(toss, true);
            return true;
        }
        return false;
    }

    /// The points of a bend of the leaf by `degrees` outward about its anchor, from its middle, in steps of
    /// `step` degrees.
    static std::vector<Point> BendPoints(const TearableLettuce& leaf, double degrees, double step) {
        const Point origin = leaf.mParent ? leaf.mParent->GetAbsolutePosition() : Point{0, 0};
        const double ax = origin.x + leaf.mAnchorX;
        const double ay = origin.y + leaf.mAnchorY;
        const double sx = origin.x + leaf.mX + leaf.mWidth / 2.0;
        const double sy = origin.y + leaf.mY + leaf.mHeight / 2.0;
        const double radius = std::hypot(sx - ax, sy - ay);
        const double start = std::atan2(sy - ay, sx - ax);
        // On the screen (y downward) a left leaf turns to smaller angles.
        const double direction = leaf.mLeftSide ? -1 : 1;
        std::vector<Point> points;
        for (double a = 0;; a += step) {
            const double angle = start + direction * std::min(a, degrees) * std::numbers::pi / 180;
            points.push_back({static_cast<int>(std::lround(ax + radius * std::cos(angle))),
                              static_cast<int>(std::lround(ay + radius * std::sin(angle)))});
            if (a >= degrees)
                break;
        }
        return points;
    }

    /// Presses at the first point, moves through the others one message each and releases at the last.
    void DragThrough(const std::vector<Point>& points) { Drag(points, std::numeric_limits<int>::max()); }

    /// Bends each leaf in turn well past the tear angle, `step` degrees a move (3 is gentle, 40 too fast),
    /// until the step ends. Returns the number of leaves torn.
    int PlayTear(TearLettuce* tear, double step) {
        int torn = 0;
        for (int guard = 0; guard < 8000 && !tear->IsFinished(); ++guard) {
            if (!tear->IsPlaying() || tear->mLeaves.empty() || tear->mLeaves.back()->mDisabled) {
                RunUpdates(mApp);
                continue;
            }
            TearableLettuce* leaf = tear->mLeaves.back();
            DragThrough(BendPoints(*leaf, leaf->mTearAngle + 2 * step, step));
            if (!leaf->mDisabled) {
                ADD_FAILURE() << "the leaf did not tear";
                return torn;
            }
            ++torn;
        }
        return torn;
    }

    // Tossing the salad.

    /// Drags the bowl 150 pixels up from its middle, in moves of 6.
    void Flick(TossSalad* toss) {
        const Point from = CentreOf(toss->mBowl);
        std::vector<Point> points;
        for (int dy = 0; dy <= 160; dy += 6)
            points.push_back({from.x, from.y - dy});
        DragThrough(points);
    }

    /// The falling piece that reaches the bowl next.
    static DynamicWidget* NextToLand(const TossSalad* toss) {
        DynamicWidget* lowest = nullptr;
        for (const WeakRef<DynamicWidget>& ref : toss->mFallingPieces) {
            DynamicWidget* piece = ref.Get();
            if (piece && piece->GetScaledBottom() < toss->mBowl->mY + toss->mCatchY + toss->mCatchRange &&
                (!lowest || piece->mY > lowest->mY))
                lowest = piece;
        }
        return lowest;
    }

    /// Flicks every toss, then holds the bowl and keeps it under the next piece to land (`well`), or as far
    /// from it as the bowl goes. Returns the number of tosses.
    int PlayToss(TossSalad* toss, bool well) {
        int tosses = 0;
        for (int guard = 0; guard < 20000 && !toss->IsFinished(); ++guard) {
            if (!toss->IsPlaying()) {
                RunUpdates(mApp);
            } else if (toss->mState == TossSalad::kWaitingForFlick) {
                Flick(toss);
                ++tosses;
            } else if (toss->mState == TossSalad::kPiecesFalling) {
                Catch(toss, well);
            } else {
                RunUpdates(mApp);
            }
        }
        EXPECT_TRUE(toss->IsFinished()) << "the tossing never ended";
        return tosses;
    }

    /// Holds the bowl while the pieces of one toss fall.
    void Catch(TossSalad* toss, bool well) {
        Point hand = CentreOf(toss->mBowl);
        PressAt(hand);
        const Point origin = toss->GetAbsolutePosition();
        for (int guard = 0; guard < 5000 && toss->mState == TossSalad::kPiecesFalling && !toss->IsFinished();
             ++guard) {
            if (const DynamicWidget* piece = NextToLand(toss)) {
                const int x = origin.x + piece->mX + piece->mWidth / 2;
                hand.x =
                    well ? x : (x < origin.x + toss->mWidth / 2 ? origin.x + toss->mWidth - 1 : origin.x);
                MouseMove(mApp, hand.x, hand.y);
            }
            RunUpdates(mApp);
        }
        MouseUp(mApp, hand.x, hand.y);
        RunUpdates(mApp);
    }

    // Squeezing.

    enum SqueezeWay { kFillCups, kLetGoEarly, kHoldOnUntilItRunsOver };

    /// Where the bag is pressed: a point of its picture that is opaque.
    static Point BagGrip(const SqueezeBag* bag) {
        const Point corner = bag->GetAbsolutePosition();
        return {corner.x + bag->mWidth / 2, corner.y + bag->mHeight / 3};
    }

    /// Presses the bag and holds it down for as long as `holdOn` says, at most `maxUpdates`, and while the
    /// step goes on; then lets go.
    void HoldBagOf(const Minigame* game, const SqueezeBag* bag, const std::function<bool()>& holdOn,
                   int maxUpdates) {
        const Point grip = BagGrip(bag);
        PressAt(grip);
        for (int held = 0; held < maxUpdates && holdOn() && !game->IsFinished(); ++held)
            RunUpdates(mApp);
        MouseUp(mApp, grip.x, grip.y);
        RunUpdates(mApp);
    }

    /// The squeeze step's bag.
    void HoldBag(Squeeze* squeeze, const std::function<bool()>& holdOn) {
        HoldBagOf(squeeze, squeeze->mBag, holdOn, 2000);
    }

    /// Fills every cup offered in the given way, until the step ends. Returns the number of cups.
    int PlaySqueeze(Squeeze* squeeze, SqueezeWay way) {
        int cups = 0;
        for (int guard = 0; guard < 20000 && !squeeze->IsFinished(); ++guard) {
            if (!squeeze->IsPlaying() || squeeze->mState != Squeeze::kWaitingForPress) {
                RunUpdates(mApp);
                continue;
            }
            const double threshold = squeeze->mFullThreshold;
            if (way == kFillCups)
                HoldBag(squeeze, [&] { return squeeze->mFill < threshold; });
            else if (way == kLetGoEarly)
                HoldBag(squeeze, [&] { return squeeze->mFill < threshold / 2; });
            else
                HoldBag(squeeze, [&] { return squeeze->mOverflowCountdown != 0; });
            ++cups;
        }
        EXPECT_TRUE(squeeze->IsFinished()) << "the squeezing never ended";
        return cups;
    }

    // Piping.

    /// The bag's top for the strip's end to lie `miss` pixels below the guide's bottom.
    static int BagTopFor(const PipeDough* pipe, int miss) {
        const PassiveWidget* tip = pipe->mSpots[pipe->mSpotIndex].second;
        return pipe->mGuide->GetScaledBottom() + miss - tip->mHeight - pipe->mBag->mHeight;
    }

    /// Drags the bag from its middle straight down by `dy` in moves of 4 pixels (0: a click).
    void PipeDown(PipeDough* pipe, int dy) {
        const Point grip = CentreOf(pipe->mBag);
        std::vector<Point> points{grip};
        for (int d = 4; d < dy; d += 4)
            points.push_back({grip.x, grip.y + d});
        if (dy > 0)
            points.push_back({grip.x, grip.y + dy});
        DragThrough(points);
    }

    /// Pipes every strip to `miss` pixels past the guide's bottom, until the step ends. Returns the strips.
    int PlayPipe(PipeDough* pipe, int miss) {
        int strips = 0;
        for (int guard = 0; guard < 20000 && !pipe->IsFinished(); ++guard) {
            if (!pipe->IsPlaying() || pipe->mState != PipeDough::kPiping || !pipe->mBag->mVisible) {
                RunUpdates(mApp);
                continue;
            }
            PipeDown(pipe, BagTopFor(pipe, miss) - pipe->mBag->mY);
            ++strips;
        }
        EXPECT_TRUE(pipe->IsFinished()) << "the piping never ended";
        return strips;
    }

    // Filling.

    /// Holds the bag of each cell until the meter reaches `zone` (0 lets go at once, 1 in the green, 2 in the
    /// red), until the step ends. Returns the number of cells.
    int PlayFill(Fill* fill, int zone) {
        int cells = 0;
        for (int guard = 0; guard < 20000 && !fill->IsFinished(); ++guard) {
            if (!fill->IsPlaying() || fill->mState != Fill::kReady || !fill->mBag) {
                RunUpdates(mApp);
                continue;
            }
            const auto belowZone = [&] { return fill->mMeter->GetZoneIndex() < zone; };
            HoldBagOf(fill, fill->mBag, belowZone, 500);
            ++cells;
        }
        EXPECT_TRUE(fill->IsFinished()) << "the filling never ended";
        return cells;
    }
};

} // namespace larkmead::test
