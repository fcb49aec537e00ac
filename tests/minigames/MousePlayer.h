#pragma once

#include "cooking/Minigame.h"
#include "cooking/Path.h"
#include "support/TestApp.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

namespace larkmead::test {

/// What every scripted player does with the mouse. It acts through mouse messages into the running game on
/// the manual clock, as a person would: one update passes after each message.
class MousePlayer {
public:
    /// `patience` is how many updates `RunUntil` waits when it is not told.
    explicit MousePlayer(AppBase& app, int patience = 8000) : mApp(app), mPatience(patience) {}

    bool RunUntil(const std::function<bool()>& condition, int maxUpdates = 0) {
        return test::RunUntil(mApp, condition, maxUpdates > 0 ? maxUpdates : mPatience);
    }

    /// Until the start overlay is over (or the step has ended).
    bool WaitUntilPlaying(const Minigame* minigame) {
        return RunUntil([&] { return minigame->IsPlaying() || minigame->IsFinished(); });
    }

    /// Moves to the point and presses there.
    void PressAt(Point point) {
        MouseMove(mApp, point.x, point.y);
        RunUpdates(mApp);
        MouseDown(mApp, point.x, point.y);
        RunUpdates(mApp);
    }

    /// Presses at the first point, drags through the others in moves of at most `step` pixels and releases
    /// at the last.
    void Drag(const std::vector<Point>& points, int step = 6) {
        PressAt(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            const Point from = points[i - 1];
            const Point to = points[i];
            const int moves = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / step);
            for (int s = 1; s <= moves; ++s) {
                MouseMove(mApp, from.x + (to.x - from.x) * s / moves, from.y + (to.y - from.y) * s / moves);
                RunUpdates(mApp);
            }
        }
        MouseUp(mApp, points.back().x, points.back().y);
        RunUpdates(mApp);
    }

    void ClickAt(Point point) {
        MouseMove(mApp, point.x, point.y);
        RunUpdates(mApp);
        Click(mApp, point.x, point.y);
        RunUpdates(mApp);
    }

    static Point CentreOf(const Widget* widget) {
        const Point corner = widget->GetAbsolutePosition();
        return {corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2};
    }

    /// The gesture path the minigame shows, or null.
    static Path* FindPath(const Minigame* minigame) {
        for (Widget* child : minigame->GetChildren()) {
            if (auto* path = dynamic_cast<Path*>(child); path && !path->mPendingRemoval)
                return path;
        }
        return nullptr;
    }

    /// The points a good player's mouse passes through to trace the path, on the screen.
    static std::vector<Point> TracePoints(const Path& path) {
        const Point origin = path.GetAbsolutePosition();
        const auto onScreen = [&](int x, int y) { return Point{origin.x + x, origin.y + y}; };
        if (const auto* zigzag = dynamic_cast<const ZigZagPath*>(&path)) {
            std::vector<Point> points;
            for (const Point& corner : zigzag->mPoints)
                points.push_back(onScreen(corner.x, corner.y));
            return points;
        }
        if (const auto* circle = dynamic_cast<const CirclePath*>(&path)) {
            // The long way round: from the start, away from the gap, to the end.
            const double cx = circle->mCenterX;
            const double cy = circle->mCenterY;
            const double start = std::atan2(circle->mStartY - cy, circle->mStartX - cx);
            const double gap = std::atan2(circle->mGapY - cy, circle->mGapX - cx);
            const double direction = std::remainder(gap - start, 2 * std::numbers::pi) > 0 ? -1 : 1;
            std::vector<Point> points;
            for (int degrees = 0; degrees <= 270; degrees += 10) {
                const double a = start + direction * degrees * std::numbers::pi / 180;
                points.push_back(onScreen(static_cast<int>(cx + 100 * std::cos(a)),
                                          static_cast<int>(cy + 100 * std::sin(a))));
            }
            return points;
        }
        return {onScreen(path.mStartX, path.mStartY), onScreen(path.mEndX, path.mEndY)};
    }

protected:
    AppBase& mApp;
    int mPatience;
};

} // namespace larkmead::test
