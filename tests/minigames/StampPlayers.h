#pragma once

#include "minigames/heat/CremeBrulee.h"
#include "render/Image.h"
#include "support/TestApp.h"
#include "widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <functional>

namespace larkmead::test {

/// Plays the steps that paint or punch into a picture, through mouse messages into the running game on the
/// manual clock.
class StampPlayer {
public:
    explicit StampPlayer(AppBase& app) : mApp(app) {}

    bool RunUntil(const std::function<bool()>& condition, int maxUpdates = 8000) {
        return test::RunUntil(mApp, condition, maxUpdates);
    }
    bool WaitUntilPlaying(const Minigame* minigame) {
        return RunUntil([&] { return minigame->IsPlaying() || minigame->IsFinished(); });
    }
    static Point CentreOf(const Widget* widget) {
        const Point corner = widget->GetAbsolutePosition();
        return {corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2};
    }
    void ClickAt(Point point) {
        MouseMove(mApp, point.x, point.y);
        RunUpdates(mApp);
        Click(mApp, point.x, point.y);
        RunUpdates(mApp);
    }

    /// Whatever kind of step it is, plays it well to its end. False for a kind it cannot play.
    bool PlayWell(Minigame* minigame) {
        if (auto* brulee = dynamic_cast<CremeBrulee*>(minigame))
            PlayWell(brulee);
        else
            return false;
        return true;
    }

    // Creme brulee.

    /// Takes hold of the torch and fires it.
    void GrabTorch(CremeBrulee* brulee) {
        mGrip = CentreOf(brulee->mTorch);
        MouseMove(mApp, mGrip.x, mGrip.y);
        RunUpdates(mApp);
        MouseDown(mApp, mGrip.x, mGrip.y);
        RunUpdates(mApp);
    }

    /// With the torch held, moves it so that the middle of its heat lands on `spot` (in the custard's own
    /// pixels), and holds it there for `updates`.
    void HoldFlameAt(CremeBrulee* brulee, Point spot, int updates) {
        const Point hot = brulee->mTorch->GetHotPoint();
        const int half = brulee->mTorchMask->GetWidth() / 2;
        mGrip.x += brulee->mCustardX + spot.x - half - hot.x;
        mGrip.y += brulee->mCustardY + spot.y - half - hot.y;
        MouseMove(mApp, mGrip.x, mGrip.y);
        RunUpdates(mApp, updates);
    }

    void ReleaseTorch() {
        MouseUp(mApp, mGrip.x, mGrip.y);
        RunUpdates(mApp);
    }

    /// Sweeps the flame over the whole custard in even passes, one burst of heat on each spot of a grid, and
    /// looks after each pass; stops once it is golden brown, and presses Done.
    void PlayWell(CremeBrulee* brulee) {
        ASSERT_TRUE(WaitUntilPlaying(brulee));
        GrabTorch(brulee);
        const int width = brulee->mHeatMap->GetWidth();
        const int height = brulee->mHeatMap->GetHeight();
        constexpr int kSpacing = 24;
        for (int pass = 0; pass < 12 && brulee->mProgress < brulee->mFullThreshold; ++pass) {
            const int shift = pass % 2 * kSpacing / 2;
            for (int y = shift; y <= height; y += kSpacing) {
                for (int x = shift; x <= width; x += kSpacing)
                    HoldFlameAt(brulee, {x, y}, CremeBrulee::kPaintInterval);
            }
        }
        ReleaseTorch();
        ClickAt(CentreOf(brulee->mDoneButton));
    }

private:
    AppBase& mApp;
    Point mGrip;
};

} // namespace larkmead::test
