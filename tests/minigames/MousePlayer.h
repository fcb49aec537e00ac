#pragma once

#include "cooking/Minigame.h"
#include "support/TestApp.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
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

    /// Presses at the first point, drags through the others in moves of at most `step` pixels and releases
    /// at the last.
    void Drag(const std::vector<Point>& points, int step = 6) {
        MouseMove(mApp, points.front().x, points.front().y);
        RunUpdates(mApp);
        MouseDown(mApp, points.front().x, points.front().y);
        RunUpdates(mApp);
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

protected:
    AppBase& mApp;
    int mPatience;
};

} // namespace larkmead::test
