#pragma once

#include "cooking/Path.h"
#include "minigames/MousePlayer.h"
#include "minigames/cutting/CutDough.h"
#include "minigames/cutting/Fold.h"
#include "minigames/cutting/Marinate.h"
#include "minigames/cutting/Peel.h"
#include "minigames/cutting/SpreadButter.h"
#include "minigames/heat/CremeBrulee.h"
#include "render/Image.h"
#include "support/TestApp.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"

#include <gtest/gtest.h>

#include <functional>

namespace larkmead::test {

/// Plays the steps that paint or punch into a picture, through mouse messages into the running game on the
/// manual clock.
class StampPlayer : public MousePlayer {
public:
    explicit StampPlayer(AppBase& app) : MousePlayer(app) {}

    /// Whatever kind of step it is, plays it well to its end. False for a kind it cannot play.
    bool PlayWell(Minigame* minigame) {
        if (auto* brulee = dynamic_cast<CremeBrulee*>(minigame))
            PlayWell(brulee);
        else if (auto* marinate = dynamic_cast<Marinate*>(minigame))
            PlayWell(marinate);
        else if (auto* peel = dynamic_cast<Peel*>(minigame))
            PlayWell(peel);
        else if (auto* fold = dynamic_cast<Fold*>(minigame))
            PlayWell(fold);
        else if (auto* dough = dynamic_cast<CutDough*>(minigame))
            PlayWell(dough);
        else if (auto* butter = dynamic_cast<SpreadButter*>(minigame))
            PlayWell(butter);
        else
            return false;
        return true;
    }

    // Creme brulee.

    /// Takes hold of the torch and fires it.
    void GrabTorch(CremeBrulee* brulee) {
        mGrip = CentreOf(brulee->mTorch);
        PressAt(mGrip);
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

    // Drags.

    /// Back and forth over a rectangle of the screen, rows `spacing` apart.
    static std::vector<Point> Zigzag(const Rect& area, int spacing) {
        std::vector<Point> points;
        for (int y = area.y, row = 0; y <= area.y + area.height; y += spacing, ++row) {
            points.push_back({row % 2 ? area.x + area.width : area.x, y});
            points.push_back({row % 2 ? area.x : area.x + area.width, y});
        }
        return points;
    }

    // Marinating.

    bool WaitForPiece(const Marinate* marinate) {
        return RunUntil(
            [&] { return marinate->IsFinished() || (marinate->mPiece && !marinate->mPiece->IsMoving()); });
    }

    /// The sauce of the piece at rest, on the screen.
    static Rect SauceArea(const Marinate* marinate) {
        return {marinate->mLayerX, marinate->mLayerY, marinate->mSauceImage->GetWidth(),
                marinate->mSauceImage->GetHeight()};
    }

    /// Bastes each piece all over, row by row, until it slides away.
    void PlayWell(Marinate* marinate) {
        ASSERT_TRUE(WaitUntilPlaying(marinate));
        while (WaitForPiece(marinate) && !marinate->IsFinished()) {
            const DynamicWidget* piece = marinate->mPiece;
            for (int tries = 0; tries < 4 && marinate->mPiece == piece && !marinate->IsFinished(); ++tries) {
                Drag(Zigzag(SauceArea(marinate), 20));
                RunUpdates(mApp, Marinate::kEvaluationPeriod + 1);
            }
            if (marinate->mPiece == piece && !marinate->IsFinished()) {
                ADD_FAILURE() << "a piece was basted all over and stayed";
                return;
            }
        }
    }

    // Peeling.

    /// Until the food stands still, facing the player, ready to be peeled.
    bool WaitForFood(const Peel* peel) {
        return RunUntil([&] {
            return peel->IsFinished() || (peel->mFood && !peel->mFood->mDisabled &&
                                          !peel->mFood->IsMoving() && !peel->mFood->IsSpinning());
        });
    }

    /// The food on the screen.
    static Rect FoodArea(const Peel* peel) {
        const Point corner = peel->mFood->GetAbsolutePosition();
        return {corner.x, corner.y, peel->mFood->mWidth, peel->mFood->mHeight};
    }

    /// Pulls the peeler down over the food, stroke beside stroke, from above it to below it.
    void PeelDown(const Peel* peel, int spacing = 14) {
        const Rect food = FoodArea(peel);
        for (int x = food.x + 8; x < food.x + food.width; x += spacing)
            Drag({{x, food.y - 10}, {x, food.y + food.height + 10}}, 10);
    }

    /// Peels each side clean with downward strokes; the food turns, and at last slides away.
    void PlayWell(Peel* peel) {
        ASSERT_TRUE(WaitUntilPlaying(peel));
        for (int rounds = 0; rounds < 40 && WaitForFood(peel) && !peel->IsFinished(); ++rounds) {
            PeelDown(peel);
            RunUpdates(mApp, PeeledFood::kEvaluationPeriod + 1);
        }
        EXPECT_TRUE(RunUntil([&] { return peel->IsFinished(); }));
    }

    // Folding.

    /// The object being painted, on the screen.
    static Rect PaintArea(const Fold* fold) {
        return {fold->mObjectX, fold->mObjectY, fold->mObjectImage->GetWidth(),
                fold->mObjectImage->GetHeight()};
    }

    /// Brushes over the whole object, row by row, until the painting is done.
    void Paint(Fold* fold) {
        for (int tries = 0; tries < 4 && fold->IsPainting() && !fold->IsFinished(); ++tries) {
            Drag(Zigzag(PaintArea(fold), 18));
            RunUpdates(mApp, Fold::kEvaluationPeriod + 1);
        }
    }

    /// Does what each command asks: paints, and traces each straight stroke from its start to its end.
    void PlayWell(Fold* fold) {
        ASSERT_TRUE(WaitUntilPlaying(fold));
        for (int actions = 0; actions < 20 && !fold->IsFinished();) {
            const Path* path = fold->mCurrentPath;
            if (fold->IsPainting()) {
                Paint(fold);
                ++actions;
            } else if (fold->GetWaitState() == ScriptedMinigame::kWaitForTrace && path && !path->mDisabled) {
                const Point origin = path->GetAbsolutePosition();
                Drag({{origin.x + path->mStartX, origin.y + path->mStartY},
                      {origin.x + path->mEndX, origin.y + path->mEndY}});
                ++actions;
            } else {
                RunUpdates(mApp);
            }
        }
        EXPECT_TRUE(RunUntil([&] { return fold->IsFinished(); }));
    }

    // Cutting dough.

    bool WaitForSheet(const CutDough* dough) {
        return RunUntil([&] { return dough->IsFinished() || dough->mSheetReady; });
    }

    /// The sheet at rest, on the screen.
    static Rect SheetArea(const CutDough* dough) {
        return {dough->mSheet->mX, dough->mSheet->mY, dough->mSheet->mWidth, dough->mSheet->mHeight};
    }

    /// The places where the cutter lies wholly on a fresh sheet, side by side.
    static std::vector<Point> GoodCuts(const CutDough* dough) {
        const Rect sheet = SheetArea(dough);
        const int w = dough->mCutterHalfWidth;
        const int h = dough->mCutterHalfHeight;
        std::vector<Point> cuts;
        for (int y = sheet.y + h + 4; y + h < sheet.y + sheet.height; y += 2 * h + 8)
            for (int x = sheet.x + w + 4; x + w < sheet.x + sheet.width; x += 2 * w + 8)
                cuts.push_back({x, y});
        return cuts;
    }

    /// Fills each sheet with cuts, takes the next, until the goal is reached (or Done after the last).
    void PlayWell(CutDough* dough) {
        ASSERT_TRUE(WaitUntilPlaying(dough));
        while (WaitForSheet(dough) && !dough->IsFinished()) {
            for (const Point& cut : GoodCuts(dough)) {
                if (dough->IsFinished())
                    break;
                ClickAt(cut);
            }
            if (dough->IsFinished())
                break;
            ClickAt(CentreOf(dough->mNextButton->mVisible ? dough->mNextButton : dough->mDoneButton));
        }
    }

    // Spreading butter.

    /// Back and forth over the pan within the butter's reach, rows `spacing` apart.
    static std::vector<Point> PanRows(const SpreadButter* butter, int spacing) {
        std::vector<Point> points;
        const int r = butter->mReach;
        for (int dy = -r + 4, row = 0; dy <= r - 4; dy += spacing, ++row) {
            const int half = static_cast<int>(std::sqrt(double(r) * r - double(dy) * dy)) - 4;
            const int y = butter->mPanCenterY + dy;
            const int left = butter->mPanCenterX - half;
            const int right = butter->mPanCenterX + half;
            points.push_back({row % 2 ? right : left, y});
            points.push_back({row % 2 ? left : right, y});
        }
        return points;
    }

    /// Spreads the butter all over the pan, row by row, and lets go.
    void PlayWell(SpreadButter* butter) {
        ASSERT_TRUE(WaitUntilPlaying(butter));
        std::vector<Point> rows = PanRows(butter, 24);
        rows.insert(rows.begin(), {butter->mPanCenterX, butter->mPanCenterY});
        for (int tries = 0; tries < 3 && !butter->IsFinished() && butter->mProgress < butter->mFullThreshold;
             ++tries) {
            Drag(rows, 12);
            RunUpdates(mApp, SpreadButter::kEvaluationPeriod + 1);
        }
        EXPECT_TRUE(RunUntil([&] { return butter->IsFinished(); }));
    }

private:
    Point mGrip;
};

} // namespace larkmead::test
