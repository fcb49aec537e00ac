#pragma once

#include "minigames/cutting/TearLettuce.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace larkmead::test {

/// Plays the leaf steps as a person would, through mouse messages into the running game on the manual
/// clock: one update passes after each message.
class LeafPlayer {
public:
    explicit LeafPlayer(AppBase& app) : mApp(app) {}

    /// False for a kind it does not play.
    bool PlayWell(Minigame* minigame) {
        if (auto* tear = dynamic_cast<TearLettuce*>(minigame)) {
            PlayTear(tear, 3);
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
    void DragThrough(const std::vector<Point>& points) {
        MouseMove(mApp, points.front().x, points.front().y);
        RunUpdates(mApp);
        MouseDown(mApp, points.front().x, points.front().y);
        RunUpdates(mApp);
        for (size_t i = 1; i < points.size(); ++i) {
            MouseMove(mApp, points[i].x, points[i].y);
            RunUpdates(mApp);
        }
        MouseUp(mApp, points.back().x, points.back().y);
        RunUpdates(mApp);
    }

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

private:
    AppBase& mApp;
};

} // namespace larkmead::test
