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
#include <optional>
#include <random>
#include <vector>

namespace larkmead::test {

/// How a casual person handles the mouse, shared by every scripted player while a `CasualPlay` lives. The
/// players are made afresh for each step, so the hand is not theirs: it keeps where the pointer is and when
/// the last action ended across them.
struct CasualHand {
    /// What a person needs to see a change and act on it: 0.3 s.
    static constexpr int kReactionUpdates = 30;
    /// How far from what it aims at a press lands, at most.
    static constexpr int kAimError = 10;
    /// How far the pointer goes in one update, at most: 1,500 pixels a second.
    static constexpr int kPixelsPerUpdate = 15;
    /// The look at a new step before playing it: 0.5 s.
    static constexpr int kStepPauseUpdates = 50;
    /// How far from the moment it meant an anticipated press lands, at most (in updates either way).
    static constexpr int kTimingError = 6;

    bool on = false;
    std::mt19937 random{1};
    /// Where the pointer is; a person's pointer starts somewhere on the screen.
    Point pointer{400, 300};
    /// The update at which the last press, click or release was made.
    int lastAction = -1000000;

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
};

inline CasualHand& TheHand() {
    static CasualHand hand;
    return hand;
}

/// While one lives, every scripted player plays as a casual person does (see `CasualHand`): it acts only on
/// what the screen shows, some time after it shows it, and aims, moves and times its presses as a hand does.
class CasualPlay {
public:
    explicit CasualPlay(unsigned seed) { TheHand() = {.on = true, .random = std::mt19937(seed)}; }
    ~CasualPlay() { TheHand() = {}; }
    CasualPlay(const CasualPlay&) = delete;
    CasualPlay& operator=(const CasualPlay&) = delete;
};

/// What every scripted player does with the mouse. It acts through mouse messages into the running game on
/// the manual clock, as a person would: one update passes after each message. Played casually (see
/// `CasualPlay`), it waits to react to what it waits for, aims with an error, moves the pointer at a hand's
/// speed and pauses before each new step.
class MousePlayer {
public:
    /// `patience` is how many updates `RunUntil` waits when it is not told.
    explicit MousePlayer(AppBase& app, int patience = 8000) : mApp(app), mPatience(patience) {}

    static bool Casual() { return TheHand().on; }

    /// Until the condition holds. Casually, the player then takes its time to react, and goes on waiting if
    /// what it saw has gone by then; when the condition already held, it has had its time since its last
    /// action at least.
    bool RunUntil(const std::function<bool()>& condition, int maxUpdates = 0) {
        const int limit = maxUpdates > 0 ? maxUpdates : mPatience;
        if (!Casual())
            return test::RunUntil(mApp, condition, limit);
        const int deadline = mApp.mUpdateCount + limit;
        bool seen = condition();
        while (mApp.mUpdateCount < deadline) {
            if (!seen && !test::RunUntil(mApp, condition, deadline - mApp.mUpdateCount))
                return false;
            const int since = seen ? mApp.mUpdateCount - TheHand().lastAction : 0;
            RunUpdates(mApp, std::max(0, CasualHand::kReactionUpdates - since));
            if (condition())
                return true;
            seen = false;
        }
        return condition();
    }

    /// Until the start overlay is over (or the step has ended).
    bool WaitUntilPlaying(const Minigame* minigame) {
        return RunUntil([&] { return minigame->IsPlaying() || minigame->IsFinished(); });
    }

    /// The look a casual player takes at a new step before playing it.
    void StepPause() {
        if (Casual()) {
            RunUpdates(mApp, CasualHand::kStepPauseUpdates);
            TheHand().lastAction = mApp.mUpdateCount;
        }
    }

    /// Where a press aimed at the point lands: there, or casually up to the aim error away.
    static Point Aim(Point point) {
        if (!Casual())
            return point;
        CasualHand& hand = TheHand();
        const double angle = hand.Between(0, 359) * std::numbers::pi / 180;
        const double radius = hand.Between(0, CasualHand::kAimError * 10) / 10.0;
        return {point.x + static_cast<int>(std::lround(radius * std::cos(angle))),
                point.y + static_cast<int>(std::lround(radius * std::sin(angle)))};
    }

    /// Updates off the moment an anticipated press is meant for: none, or casually up to the timing error.
    static int TimingError() {
        return Casual() ? TheHand().Between(-CasualHand::kTimingError, CasualHand::kTimingError) : 0;
    }

    /// Moves the pointer to the point (exactly: aim first where a person would miss). One update passes
    /// after each move; casually the pointer travels there from where it is at a hand's speed.
    void MoveTo(Point point, int step = CasualHand::kPixelsPerUpdate) {
        if (!Casual()) {
            MouseMove(mApp, point.x, point.y);
            RunUpdates(mApp);
            return;
        }
        CasualHand& hand = TheHand();
        const Point from = hand.pointer;
        step = std::clamp(step, 1, CasualHand::kPixelsPerUpdate);
        const int moves =
            std::max(1, (std::max(std::abs(point.x - from.x), std::abs(point.y - from.y)) + step - 1) / step);
        for (int s = 1; s <= moves; ++s) {
            hand.pointer = {from.x + (point.x - from.x) * s / moves, from.y + (point.y - from.y) * s / moves};
            MouseMove(mApp, hand.pointer.x, hand.pointer.y);
            RunUpdates(mApp);
        }
    }

    /// Where the pointer is: casually the tracked one, else the point given.
    static Point PointerOr(Point point) { return Casual() ? TheHand().pointer : point; }

    /// Presses or releases where the pointer is, and lets one update pass.
    void Press(Point at) {
        at = PointerOr(at);
        MouseDown(mApp, at.x, at.y);
        RunUpdates(mApp);
        TheHand().lastAction = mApp.mUpdateCount;
    }
    void Release(Point at) {
        at = PointerOr(at);
        MouseUp(mApp, at.x, at.y);
        RunUpdates(mApp);
        TheHand().lastAction = mApp.mUpdateCount;
    }
    /// Clicks where the pointer is, and lets one update pass.
    void ClickHere(Point at) {
        at = PointerOr(at);
        Click(mApp, at.x, at.y);
        RunUpdates(mApp);
        TheHand().lastAction = mApp.mUpdateCount;
    }

    /// Moves to the point and presses there.
    void PressAt(Point point) {
        point = Aim(point);
        MoveTo(point);
        Press(point);
    }

    /// Presses at the first point, drags through the others in moves of at most `step` pixels and releases
    /// at the last. Casually the whole gesture is off by one aim error, as a hand that took hold off the
    /// mark and then moves as it means to.
    void Drag(const std::vector<Point>& points, int step = 6) {
        const Point aimed = Aim(points.front());
        const Point off{aimed.x - points.front().x, aimed.y - points.front().y};
        MoveTo(aimed);
        Press(aimed);
        if (Casual()) {
            for (size_t i = 1; i < points.size(); ++i)
                MoveTo({points[i].x + off.x, points[i].y + off.y}, step);
            return Release(points.back());
        }
        for (size_t i = 1; i < points.size(); ++i) {
            const Point from = points[i - 1];
            const Point to = points[i];
            const int moves = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / step);
            for (int s = 1; s <= moves; ++s) {
                MouseMove(mApp, from.x + (to.x - from.x) * s / moves, from.y + (to.y - from.y) * s / moves);
                RunUpdates(mApp);
            }
        }
        Release(points.back());
    }

    void ClickAt(Point point) {
        point = Aim(point);
        MoveTo(point);
        ClickHere(point);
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
