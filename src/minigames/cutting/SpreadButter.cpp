/*
 * Measures how much of a pan the player has covered with melting butter. Presses and drags stamp a
 * coverage mask through StampAt; at intervals UpdateSelf uses that mask to reveal the full butter
 * layer in the shown one and turns the revealed alpha into progress. mTicks runs alongside,
 * choosing the butter's frame and ending the step when the last one is over.
 */
#include "minigames/cutting/SpreadButter.h"

#include "app/GameApp.h"
#include "cooking/Compositing.h"
#include "data/RecipeStats.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/RequiredAssets.h"

#include <cmath>

namespace larkmead {

SpreadButter::SpreadButter(RecipeRun* run) : Minigame(run, true) {
    mMeltSpeed = GetParamInt(L"melt-speed");
    if (mMeltSpeed < 1) {
        // The butter's look is the ticks divided by this; it melts as fast as it can instead.
        os::LogWarning("minigames.xml: the butter step \"" + text::ToUtf8(mDefinition->name) +
                       "\" needs a \"melt-speed\" above 0");
        mMeltSpeed = 1;
    }
    mPanCenterX = GetParamInt(L"pan-center-x");
    mPanCenterY = GetParamInt(L"pan-center-y");
    mInterpolateRate = GetParamFloat(L"interpolate-rate");
    mLayerX = GetParamInt(L"butter-x");
    mLayerY = GetParamInt(L"butter-y");
    mSound = GetParamSound(L"sound");
    mButterImage = GetRequiredImage(L"spread_butter");
    mStampImage = GetRequiredImage(L"spread_butter_mask");
    mFullLayer = GetRequiredImage(L"pan_butter");

    SetProgressBarHud(false, 1);
    mFullThreshold = GetParamFloat(L"max-target");
    // Must come before the frame size is used in ButterTopLeft: the sheet holds the melting stages
    // side by side.
    if (mButterImage)
        mButterImage->SetColumns(kMeltFrames);
    // Keeps the butter's edge inside the pan: a radius of 150 and butter 40 high let its middle go
    // 130 from the centre.
    mReach = GetParamInt(L"pan-radius") - (mButterImage ? mButterImage->GetHeight() : 0) / 2;
    mSpareInteger = mReach;

    const int width = mFullLayer ? mFullLayer->GetWidth() : 0;
    const int height = mFullLayer ? mFullLayer->GetHeight() : 0;
    mShownLayer = compositing::MakeFilled(width, height, 0);
    // The revealed pixels come from the full layer, so both need the same alpha convention.
    if (mFullLayer)
        mShownLayer->SetPremultiplied(mFullLayer->IsPremultiplied());
    mCoverageMask = compositing::MakeFilled(width, height, 0xFFFFFFFF);
    // The alpha of the whole layer is what a complete spread amounts to; UpdateSelf divides by it.
    mTotalAlpha = mFullLayer ? static_cast<double>(compositing::SumAlpha(*mFullLayer)) : 0;

    // The butter starts in the middle of the pan and has already left its first mark there.
    const Point start = ButterTopLeft(mPanCenterX, mPanCenterY);
    StampAt(start.x, start.y);
    if (gGameApp)
        gGameApp->StartLoopingSound(mSound);
}

SpreadButter::~SpreadButter() = default;

// Presses, drags and the first stamp all go through here, so they share the same shift of 3
// pixels. A frame 100 wide centred on 300 gets its left edge at 300 - 50 - 3 = 247.
Point SpreadButter::ButterTopLeft(int cx, int cy) const {
    const int width = mButterImage ? mButterImage->GetFrameWidth() : 0;
    const int height = mButterImage ? mButterImage->GetFrameHeight() : 0;
    return {cx - width / 2 - 3, cy - height / 2 - 3};
}

void SpreadButter::StampAt(int x, int y) {
    mButterX = x;
    mButterY = y;
    // The mask has its origin at the layer's corner, hence the subtraction.
    if (mStampImage)
        compositing::StampOver(*mCoverageMask, *mStampImage, x - mLayerX, y - mLayerY);
    // Tells UpdateSelf that the mask has changed; without it the new mark would not be revealed or
    // counted.
    mStampsPending = true;
}

void SpreadButter::OnMouseDown(int x, int y, int clickCode) {
    Minigame::OnMouseDown(x, y, clickCode);
    if (clickCode < 0)
        return;
    // Only a press on the pan takes hold of the butter, for the whole drag.
    const long long dx = mPanCenterX - x;
    const long long dy = mPanCenterY - y;
    // Multiplying by 1LL makes the square a 64-bit one, like the left side.
    mDragging = dx * dx + dy * dy <= 1LL * mReach * mReach;
    if (!mDragging)
        return;
    const Point corner = ButterTopLeft(x, y);
    StampAt(corner.x, corner.y);
}

void SpreadButter::OnMouseDrag(int x, int y) {
    Minigame::OnMouseDrag(x, y);
    if (!mDragging || OverlaysRun())
        return;
    const long long fromX = x - mPanCenterX;
    const long long fromY = y - mPanCenterY;
    // Beyond the reach, the pointer is pulled back along its line to the centre. For a centre of
    // (200, 200) and a reach of 100, a pointer at (500, 600) becomes about (260, 280).
    if (fromX * fromX + fromY * fromY > 1LL * mReach * mReach) {
        // Along the rim.
        const double a = std::atan2(static_cast<double>(fromY), static_cast<double>(fromX));
        x = static_cast<int>(mPanCenterX + std::cos(a) * mReach);
        y = static_cast<int>(mPanCenterY + std::sin(a) * mReach);
    }
    const Point target = ButterTopLeft(x, y);
    const double b = std::atan2(target.y - mButterY, target.x - mButterX);
    const double stepX = std::cos(b) * mInterpolateRate;
    const double stepY = std::sin(b) * mInterpolateRate;
    // Whether an axis still has way to go depends on the direction of its step.
    const auto notPassed = [](double at, double step, int end) { return step >= 0 ? at < end : at >= end; };
    // The walk needs its own position: StampAt overwrites mButterX and mButterY with whole pixels,
    // which would lose the fractions.
    double px = mButterX;
    double py = mButterY;
    if (mInterpolateRate > 0) {
        // Fills the gap between two mouse events. From 100 to 110 at a rate of 4 it stamps 100,
        // 104 and 108, and the call after the loop adds 110. The limit bounds the work for a long
        // jump; the butter still lands on the target.
        for (int i = 0;
             i < kMaxStampsPerMove && (notPassed(px, stepX, target.x) || notPassed(py, stepY, target.y));
             ++i) {
            StampAt(static_cast<int>(px), static_cast<int>(py));
            px += stepX;
            py += stepY;
        }
    }
    StampAt(target.x, target.y);
}

void SpreadButter::UpdateSelf() {
    Minigame::UpdateSelf();
    if (OverlaysRun())
        return;
    ++mTicks;
    const bool held = mIsDown;
    // A countdown of 0 means the target has not been reached. Once it is running, letting go ends
    // the step on the next update, while holding on counts it down and ends the step on the 75th.
    // Melting away ends the step regardless: a melt speed of 300 allows 4 * 300 = 1200 ticks.
    if (mTicks >= kMeltFrames * mMeltSpeed || (mFinishCountdown > 0 && (!held || mFinishCountdown-- == 1))) {
        NextScriptStep();
        return;
    }
    // Stamps made between evaluations share one reveal. The flag stays set until then, so none of
    // them is missed.
    if (!mStampsPending || mTicks % kEvaluationPeriod != 0)
        return;
    mStampsPending = false;
    if (!mFullLayer)
        return;
    const int64_t spread = compositing::RevealLayer(*mShownLayer, *mFullLayer, *mCoverageMask,
                                                    compositing::Coverage::kDarkened, false);
    // A layer with no opaque pixel has nothing to spread over.
    if (mTotalAlpha > 0)
        SetProgress(static_cast<double>(spread) / mTotalAlpha);
    MarkDirty();
    // The test for 0 keeps a countdown that is already running from starting over.
    if (mProgress >= mFullThreshold && mFinishCountdown == 0)
        mFinishCountdown = kFinishDelay;
}

void SpreadButter::Draw(Graphics* g) {
    Minigame::Draw(g);
    // Drawn first, so that the butter lies on top of what it has left behind.
    g->DrawImage(mShownLayer.get(), mLayerX, mLayerY);
    // Once melted away, the butter is not drawn.
    const int frame = mTicks / mMeltSpeed;
    // At a melt speed of 300, ticks 0 to 299 show frame 0 and 300 to 599 frame 1. The constructor
    // keeps the divisor at 1 or more.
    if (mButterImage && frame < kMeltFrames)
        g->DrawImageFrame(mButterImage, mButterX, mButterY, frame);
}

void SpreadButter::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& /*step*/) {
    RequireRecipeImage(L"spread_butter");
    RequireRecipeImage(L"spread_butter_mask");
    RequireRecipeImage(L"pan_butter");
}

} // namespace larkmead
