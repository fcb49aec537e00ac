#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Path.h"
#include "cooking/ScriptedMinigame.h"
#include "cooking/StoveControls.h"
#include "cooking/VerticalMeter.h"
#include "minigames/LeafPlayers.h"
#include "minigames/PlatingPlayers.h"
#include "minigames/cutting/Cut.h"
#include "minigames/cutting/Mash.h"
#include "minigames/heat/Boil.h"
#include "minigames/heat/Stir.h"
#include "render/Image.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace larkmead::test {

/// Plays the cooking steps as a person would, through mouse messages into the running game on the manual
/// clock: one update passes after each message.
class StepPlayer {
public:
    explicit StepPlayer(AppBase& app) : mApp(app) {}

    bool RunUntil(const std::function<bool()>& condition, int maxUpdates = 8000) {
        return test::RunUntil(mApp, condition, maxUpdates);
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

    /// Whatever kind of step it is, plays it well to its end ("Continue" for the final plating, after which
    /// the minigame may be gone). False for a kind it cannot play.
    bool PlayWell(Minigame* minigame) {
        if (PlatingPlayer(mApp).PlayWell(minigame))
            return true;
        if (LeafPlayer(mApp).PlayWell(minigame))
            return true;
        if (auto* boil = dynamic_cast<Boil*>(minigame))
            PlayWell(boil);
        else if (auto* stir = dynamic_cast<Stir*>(minigame))
            PlayWell(stir);
        else if (auto* mash = dynamic_cast<Mash*>(minigame))
            PlayWell(mash);
        else if (auto* cut = dynamic_cast<Cut*>(minigame))
            PlayWell(cut);
        else
            return false;
        return true;
    }

    // Boiling.

    Point ThumbCentre(const Boil* boil, double value) const {
        const HeatSlider* slider = boil->mSlider;
        const Point corner = slider->GetAbsolutePosition();
        const int thumb = slider->mThumbImage->GetWidth();
        return {corner.x + static_cast<int>(value * (slider->mWidth - thumb)) + thumb / 2,
                corner.y + slider->mHeight / 2};
    }

    /// Drags the marker of the heat slider to that value.
    void SetHeat(Boil* boil, double value) {
        const bool finished = boil->IsFinished();
        Drag({ThumbCentre(boil, boil->mSlider->mValue), ThumbCentre(boil, value)});
        // The slider turns itself off once the step has ended, which may happen during the drag.
        if (!finished && !boil->IsFinished()) {
            EXPECT_NEAR(boil->mSlider->mValue, value, 0.01);
        }
    }

    /// Keeps the heat in the productive range by watching the meter, and adds the ingredient when it comes.
    void PlayWell(Boil* boil) {
        ASSERT_TRUE(WaitUntilPlaying(boil));
        SetHeat(boil, 0.55);
        while (!boil->IsFinished()) {
            RunUpdates(mApp, 25);
            if (boil->IsFinished())
                break;
            if (FoodIcon* icon = boil->mIcon; icon && icon->mVisible && !icon->IsGliding()) {
                ClickAt(CentreOf(icon));
                continue;
            }
            const double heat = boil->mMeter->mValue;
            if (heat > 0.8 && boil->mSlider->mValue > 0.5)
                SetHeat(boil, 0.45);
            else if (heat < 0.6 && boil->mSlider->mValue < 0.6)
                SetHeat(boil, 0.65);
        }
    }

    // Stirring.

    /// Traces every gesture offered, until the step ends. Returns the number traced.
    int PlayWell(Stir* stir) {
        int traced = 0;
        while (WaitUntilPlaying(stir) &&
               RunUntil([&] { return stir->IsFinished() || FindPath(stir) != nullptr; }) &&
               !stir->IsFinished()) {
            const Path* path = FindPath(stir);
            Drag(TracePoints(*path));
            if (FindPath(stir) == path) {
                ADD_FAILURE() << "gesture " << stir->mGesturesStarted << " was not traced";
                return traced;
            }
            ++traced;
        }
        return traced;
    }

    // Mashing.

    /// Play begins once the start overlay is over: until then the overlay takes the clicks.
    bool WaitForHint(const Mash* mash) {
        return WaitUntilPlaying(mash) &&
               RunUntil([&] { return mash->IsFinished() || mash->mState == Mash::kHinted; });
    }

    /// Clicks the hinted pile each time it is hinted, until the step ends. Returns the number of blows.
    int PlayWell(Mash* mash) {
        int hits = 0;
        while (WaitForHint(mash) && !mash->IsFinished()) {
            ClickAt(CentreOf(mash->mPiles[mash->mTarget]));
            ++hits;
        }
        return hits;
    }

    // Cutting.

    /// Waits for the slicing knife to come up, then drags it by its handle to the end of the slice.
    void Slice(Cut* cut) {
        SlicingKnife* knife = cut->mSlicingKnife;
        ASSERT_TRUE(RunUntil([&] { return knife->mSliceState == SlicingKnife::kWaitingForDrag; }));
        const Point grip = CentreOf(knife);
        Drag({grip, {grip.x + knife->mEndX - knife->mX, grip.y}});
    }

    /// Does what each command asks, as soon as it asks. Returns the number of actions.
    int PlayWell(Cut* cut) {
        int actions = 0;
        while (WaitUntilPlaying(cut) && !cut->IsFinished()) {
            const AnimatorWaitState state = cut->GetWaitState();
            const Path* path = cut->mCurrentPath;
            if (state == ScriptedMinigame::kWaitForTrace && path && !path->mDisabled) {
                Drag(TracePoints(*path));
                ++actions;
            } else if (state == static_cast<AnimatorWaitState>(Cut::kChopping) &&
                       cut->mChoppingKnife->mVisible && !cut->mChoppingKnife->mDisabled) {
                ClickAt(CentreOf(cut->mChoppingKnife));
                ++actions;
            } else if (state == static_cast<AnimatorWaitState>(Cut::kSlicing) &&
                       cut->mSlicingKnife->mSliceState == SlicingKnife::kWaitingForDrag) {
                Slice(cut);
                ++actions;
            } else {
                RunUpdates(mApp);
            }
        }
        return actions;
    }

private:
    AppBase& mApp;
};

} // namespace larkmead::test
