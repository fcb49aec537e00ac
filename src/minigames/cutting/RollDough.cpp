/*
 * Lets the player stretch a small lump of dough to the size of an outline, one axis at a time. The
 * drag handler fixes the axis of a stroke and stretches the dough when the pointer arrives at an
 * end that may score, so the two scales of the dough hold the whole result. Releasing the button
 * judges those scales, while the update looks for overstretching once the dough is at rest.
 * Drawing reads the same axis and scales to choose a hint arrow and place the pin.
 */
#include "minigames/cutting/RollDough.h"

#include "app/GameApp.h"
#include "cooking/Path.h"
#include "data/RecipeStats.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Motion.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cstdlib>

namespace larkmead {

namespace {

// Scale 1 is the wanted size, so the lump starts at 40 % of it on both axes.
constexpr double kStartScale = 0.4;
constexpr double kHalfThresholdTop = 1.2;

} // namespace

RollDough::RollDough(RecipeRun* run) : Minigame(run, true) {
    const std::wstring food = GetStepAttributes().Get(L"food");
    mRollSound = GetParamSound(L"sound");
    mCenterX = mWidth / 2;
    mCenterY = GetPlayAreaCenterY();

    Image* doughImage = GetRequiredImage(food);
    const int doughWidth = doughImage ? doughImage->GetWidth() : 0;
    const int doughHeight = doughImage ? doughImage->GetHeight() : 0;
    // Both dough and outline are placed by the unscaled size of the dough image, so the position
    // need not change as the scale grows. The dough starts at x = mWidth and slides in to the
    // centre.
    mDough = new DynamicWidget(mWidth, mCenterY - doughHeight / 2, doughImage);
    mDough->SetScale(kStartScale, kStartScale);
    mDough->MoveTo(mCenterX - doughWidth / 2, mDough->mY, 0, 0, false, kAutoSpeed);
    AddWidget(mDough);

    mOutline = new DynamicWidget(mCenterX - doughWidth / 2, mDough->mY, GetRequiredImage(food + L"_outline"));
    mOutline->Flash(75, 0, -20);
    AddWidget(mOutline);

    mCrossImage = GetRequiredImage(L"arrow_cross");
    mPinImage = GetRequiredImage(L"rollingpin");
    const int a = mCrossImage ? mCrossImage->GetWidth() : 0;
    // The hints lengthen from the size of the cross towards 95 % of the dough's full size. With a
    // cross 60 wide and dough 400 wide the horizontal half-lengths are 30, 83 and 136. The
    // division by 3.0 must stay in floating point, since level / 3 in integers is 0 for all three
    // levels.
    for (int level = 0; level < 3; ++level) {
        const int k = static_cast<int>((a + level / 3.0 * (0.95 * doughWidth - a)) / 2);
        const int s = static_cast<int>((a + level / 3.0 * (0.95 * doughHeight - a)) / 2);
        LinePath::BuildArrowImage(mCenterX - k, mCenterY, mCenterX + k, mCenterY, true,
                                  mArrowImages[2 * level], mArrowTransforms[2 * level], L"directionalarrow");
        LinePath::BuildArrowImage(mCenterX, mCenterY - s, mCenterX, mCenterY + s, true,
                                  mArrowImages[2 * level + 1], mArrowTransforms[2 * level + 1],
                                  L"directionalarrow");
    }
    ResizeMouseTrail(2);
}

RollDough::~RollDough() = default;

int RollDough::SizeLevel(double scale) {
    // Each comparison adds 0 or 1: 0.4 gives 0, 0.7 gives 1, 0.85 gives 2 and 0.97 gives 3. Level
    // 3 starts at the lower edge of the default tolerance, where an axis needs no further hint.
    return (scale > 0.6) + (scale > 0.8) + (scale > 0.95);
}

void RollDough::OnMouseDrag(int x, int y) {
    Minigame::OnMouseDrag(x, y);
    if (!IsPlaying())
        return;
    const Point delta = GetMouseTrailDelta();
    if (mRollDirection == kNoDirection) {
        // The axis is fixed by the first clear movement and kept until the button is released. A
        // delta of (6, 5) is horizontal, (6, 6) is a tie and becomes vertical, and (4, 3) is too
        // small to decide.
        if (std::abs(delta.x) > 4 && std::abs(delta.y) < std::abs(delta.x))
            mRollDirection = kHorizontal;
        else if (std::abs(delta.y) > 4)
            mRollDirection = kVertical;
    }
    if (gGameApp)
        gGameApp->SetCursor(mRollDirection == kNoDirection ? 0 : 2);
    // A stroke made while the dough still stretches from the last one does not count.
    if (mRollDirection == kNoDirection || mDough->IsMoving())
        return;
    // The scoring zone reaches this many pixels inwards from an edge of the dough as now scaled;
    // positions beyond the edge count too.
    const int zone = mSpareInteger;
    bool scored = false;
    if (mRollDirection == kVertical) {
        // At first either end may score. After the top has scored only the bottom can, and the
        // other way round, even across releases or strokes on the other axis. Jiggling the pointer
        // at one end therefore stretches the dough just once.
        if ((mVerticalEnds & kFirstEnd) && delta.y < 0 && y <= mDough->GetScaledTop() + zone) {
            mVerticalEnds = kSecondEnd;
            scored = true;
        } else if ((mVerticalEnds & kSecondEnd) && delta.y >= 1 && y >= mDough->GetScaledBottom() - zone) {
            mVerticalEnds = kFirstEnd;
            scored = true;
        }
        if (scored)
            mDough->PulseScaleY(1.05, 1.04, 0.01);
    } else {
        if ((mHorizontalEnds & kFirstEnd) && delta.x < 0 && x <= mDough->GetScaledLeft() + zone) {
            mHorizontalEnds = kSecondEnd;
            scored = true;
        } else if ((mHorizontalEnds & kSecondEnd) && delta.x >= 1 && x >= mDough->GetScaledRight() - zone) {
            mHorizontalEnds = kFirstEnd;
            scored = true;
        }
        if (scored)
            mDough->PulseScaleX(1.05, 1.04, 0.01);
    }
    if (scored && gGameApp)
        gGameApp->PlaySampleAtPan(mRollSound, 0);
}

void RollDough::OnMouseUp(int x, int y) {
    Minigame::OnMouseUp(x, y);
    // Cleared before the test for a finished step, so the axis never outlives the press.
    mRollDirection = kNoDirection;
    ShowHandCursor(false);
    if (IsFinished())
        return;
    const double sx = mDough->GetScaleX();
    const double sy = mDough->GetScaleY();
    const auto within = [](double value, double low, double high) { return value > low && value < high; };
    const double low = 1 - mTolerance;
    // Both axes must pass together, with the limits themselves excluded. With the defaults, scales
    // 1.02 and 0.97 give the full result, 1.02 and 1.1 the half one, and 0.9 and 1.1 none, so play
    // goes on.
    if (within(sx, low, 1 + mTolerance) && within(sy, low, 1 + mTolerance)) {
        SetProgress(mFullThreshold);
        NextScriptStep();
    } else if (within(sx, low, kHalfThresholdTop) && within(sy, low, kHalfThresholdTop)) {
        SetProgress(mHalfThreshold);
        NextScriptStep();
    }
}

void RollDough::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished() || mDough->IsMoving())
        return;
    // Checked only at rest, so the scale judged is the one the stretch ends on. One axis beyond
    // the limit is enough, and the button may still be down.
    if (mDough->GetScaleX() > mSpoilScale || mDough->GetScaleY() > mSpoilScale) {
        SetProgress(0);
        NextScriptStep();
    }
}

void RollDough::DrawOverlayLayer(Graphics* g, int priority) {
    if (priority == 0 && IsPlaying()) {
        const int levelX = SizeLevel(mDough->GetScaleX());
        const int levelY = SizeLevel(mDough->GetScaleY());
        const bool none = mRollDirection == kNoDirection;
        if (none && levelX < 3 && levelY < 3) {
            if (mCrossImage)
                g->DrawImage(mCrossImage, mCenterX - mCrossImage->GetWidth() / 2,
                             mCenterY - mCrossImage->GetHeight() / 2);
        } else {
            // -1 means no arrow. While no axis is chosen this branch is reached only if an axis is
            // at level 3, and the hint then goes to the other: levels 3 and 2 select index 5.
            // During a stroke just the axis being rolled is considered.
            int index = -1;
            if ((none || mRollDirection == kHorizontal) && levelX < 3)
                index = 2 * levelX;
            else if ((none || mRollDirection == kVertical) && levelY < 3)
                index = 2 * levelY + 1;
            if (index >= 0 && mArrowImages[index])
                g->DrawImageTransformed(mArrowImages[index].get(), mArrowTransforms[index]);
        }
        if (!none && mPinImage) {
            Transform pin;
            const int doughCenterX = (mDough->GetScaledLeft() + mDough->GetScaledRight()) / 2;
            const int doughCenterY = (mDough->GetScaledTop() + mDough->GetScaledBottom()) / 2;
            if (mRollDirection == kHorizontal) {
                // The pin follows the pointer along the rolling axis, up to 20 pixels past the
                // dough, and stays on the dough's middle across it.
                const int x =
                    std::clamp(mMouseX, mDough->GetScaledLeft() - 20, mDough->GetScaledRight() + 20);
                pin.Translate(static_cast<float>(x), static_cast<float>(doughCenterY));
            } else {
                const int y =
                    std::clamp(mMouseY, mDough->GetScaledTop() - 20, mDough->GetScaledBottom() + 20);
                // The turn comes before the move, so the pin turns about its own origin and not
                // about the corner of the screen.
                pin.RotateDegrees(-90);
                pin.Translate(static_cast<float>(doughCenterX), static_cast<float>(y));
            }
            g->DrawImageTransformed(mPinImage, pin);
        }
    }
    Minigame::DrawOverlayLayer(g, priority);
}

void RollDough::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    RequireRecipeImage(L"arrow_cross");
    RequireRecipeImage(L"rollingpin");
    if (step.empty())
        return;
    // These names must match those the constructor asks for, including the suffix of the outline.
    const std::wstring food = step.front().Get(L"food");
    RequireRecipeImage(food);
    RequireRecipeImage(food + L"_outline");
}

} // namespace larkmead
