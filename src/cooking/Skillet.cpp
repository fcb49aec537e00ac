/*
 * Runs a pan on two clocks: the update tick offers the flip stroke, times the smoke and switches
 * the sizzle loop, while the fractional update moves the pan picture. Dragging sets the horizontal
 * offset, and a completed stroke starts a vertical velocity. Both offsets must return to exactly 0
 * before the pan counts as at rest; a grab, the shake arrow and a new flip stroke wait for that.
 * Smoke puffs normally live in another container, so the skillet holds weak references to them and
 * must detach itself as their listener before it goes.
 */
#include "cooking/Skillet.h"

#include "anim/AnimationWidget.h"
#include "app/GameApp.h"
#include "cooking/Minigame.h"
#include "cooking/Path.h"
#include "data/ResourceTables.h"
#include "platform/os/Numeric.h"
#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ControlSupport.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

Skillet::Skillet(int x, int y)
    : PassiveWidget(x, y, GetRequiredImage(L"pan_angle"), true), mBurner(-27, 29),
      mSizzleSound(LookupSoundId(L"sizzlelooplow")) {
    // With the default grip the centre is (134, 310), so the arrow spans x 74 to 194.
    const int centerX = mHandle.x + mHandle.width / 2;
    const int centerY = mHandle.y + mHandle.height / 2;
    LinePath::BuildArrowImage(centerX - 60, centerY, centerX + 60, centerY, true, mArrowImage,
                              mArrowTransform, L"directionalarrow");
}

Skillet::~Skillet() {
    LetGoOfPuffs();
}

void Skillet::LetGoOfPuffs() {
    for (AnimationWidget* puff : mSmokePuffs) {
        // A puff that reports to another listener by now keeps it.
        if (puff && puff->mAnimationListener == this)
            puff->mAnimationListener = nullptr;
    }
    mSmokePuffs.clear();
}

void Skillet::RemovedFromManager(WidgetManager* manager) {
    LetGoOfPuffs();
    PassiveWidget::RemovedFromManager(manager);
}

void Skillet::SetFlipGesture(bool wanted) {
    // Copied out of the weak reference first, because removing the path can come back through
    // RemoveWidget, which clears mFlipPath.
    if (LinePath* path = mFlipPath)
        path->RemoveFromParent();
    mFlipPath = nullptr;
    mFlipWanted = wanted;
}

void Skillet::RemoveWidget(Widget* widget) {
    if (widget && widget == static_cast<Widget*>(mFlipPath.Get()))
        mFlipPath = nullptr;
    PassiveWidget::RemoveWidget(widget);
}

void Skillet::SetCovered(bool covered) {
    mCovered = covered;
    for (AnimationWidget* puff : mSmokePuffs) {
        if (puff)
            puff->SetVisible(!covered);
    }
}

void Skillet::UpdateSelf() {
    mBurner.Update();
    MarkDirty();

    // The request stays pending while the pan is pulled aside or jerked up, and is used up once,
    // so one call offers one stroke.
    if (mFlipWanted && IsAtRest()) {
        mFlipWanted = false;
        // Straight up along the handle, from 15 pixels above the end of the grip.
        const int x = mHandle.x + mHandle.width / 2;
        const int y = mHandle.y + mHandle.height - 15;
        // With the default grip the stroke runs from y 355 up to y 265, ending 15 pixels below the
        // top of the grip.
        auto* path = new LinePath(x, y, x, y + 30 - mHandle.height, false, true, this);
        AddWidget(path);
        path->mShowHint = mFlipHintEnabled;
        mFlipPath = path;
    }

    if (mSmokeTimer > 0)
        --mSmokeTimer;
    if (mBurner.GetHeatLevel() > 0 && mSmokeTimer == 0 && mFood && mFood->IsOnPan())
        RiseSmoke();
    UpdateSizzle();
}

void Skillet::RiseSmoke() {
    Rect bounds;
    mFood->GetBounds(bounds);
    const bool burnt = mFood->IsBurnt();
    auto* puff = new AnimationWidget(burnt ? L"dark-skillet-smoke" : L"light-skillet-smoke",
                                     bounds.x - 40 + Rand(bounds.width - 40),
                                     bounds.y - 40 + Rand(bounds.height - 40));
    // A puff born under the lid must start hidden, since SetCovered reaches only the puffs that
    // exist when it is called.
    puff->SetVisible(!mCovered);
    // The puff rises in the minigame, over the food, but reports to the skillet, which keeps the list of
    // puffs still running.
    puff->mAnimationListener = this;
    WidgetContainer* field = CurrentMinigame ? static_cast<WidgetContainer*>(CurrentMinigame) : mParent;
    if (field)
        field->AddWidget(puff);
    else
        AddWidget(puff);
    // Puffs destroyed without reporting their end leave empty references, which are dropped here
    // so that the list does not grow.
    std::erase_if(mSmokePuffs, [](const WeakRef<AnimationWidget>& old) { return !old; });
    mSmokePuffs.emplace_back(puff);
    // More heat shortens the wait: level 2 gives 25 updates plus the random part. Burnt food
    // smokes at the shortest base, 5, whatever the heat.
    mSmokeTimer = (burnt ? 5 : 35 - 5 * mBurner.GetHeatLevel()) + Rand(10);
}

void Skillet::UpdateSizzle() {
    if (!gGameApp)
        return;
    const bool hot = mBurner.GetHeatLevel() > 0;
    // The flag makes the start and stop calls come in pairs, one for each change, although this
    // runs on every update.
    if (!mSizzling) {
        if (hot && mFood && mFood->IsOnPan()) {
            gGameApp->StartLoopingSound(mSizzleSound);
            mSizzling = true;
        }
    } else if (!hot || (mFood && !mFood->IsOnPan())) {
        // With no food set the loop goes on.
        gGameApp->StopLoopingSound(mSizzleSound);
        mSizzling = false;
    }
}

void Skillet::OnAnimationFinished(int widgetId) {
    std::erase_if(mSmokePuffs, [widgetId](const WeakRef<AnimationWidget>& puff) {
        return !puff || puff->mId == widgetId;
    });
}

void Skillet::UpdateFractionSelf(float fraction) {
    if (!mDragging && mOffsetX != 0) {
        // Capping the step at the remaining distance makes the offset land on exactly 0, which
        // IsAtRest tests for. At fraction 1, an offset of 25 goes to 15, 5 and 0.
        const double step = std::min(10.0 * fraction, std::abs(mOffsetX));
        const double move = mOffsetX > 0 ? -step : step;
        mOffsetX += move;
        if (DynamicWidget* food = mCaughtFood) {
            // The food's position is accumulated here in a double and moved by the same amount as
            // the pan, so the two stay together.
            mCaughtX += move;
            food->SetX(mCaughtX);
            food->MarkDirty();
        }
        if (mOffsetX == 0)
            mCaughtFood = nullptr;
        MarkDirty();
    }

    if (mVelocityY != 0) {
        mOffsetY += fraction * mVelocityY;
        // At fraction 1 the jerk from rest goes up 6 a step, is cut from -54 to -50 on the ninth,
        // then turns round and is cut to 0 on the way down.
        if (mVelocityY < 0 && mOffsetY <= mTopOffsetY) {
            mOffsetY = mTopOffsetY;
            mVelocityY = -mVelocityY;
        } else if (mVelocityY > 0 && mOffsetY >= 0) {
            mOffsetY = 0;
            mVelocityY = 0;
            mFlipping = false;
        }
        MarkDirty();
    }
}

void Skillet::OnPathCompleted(int /*pathId*/) {
    mVelocityY = -6.0;
    mFlipping = true;
    mTopOffsetY = mOffsetY - 50;
    if (gGameApp)
        gGameApp->PlaySoundByName(L"touchitem");
}

void Skillet::Draw(Graphics* g) {
    mBurner.Draw(g);
    g->DrawImageFrame(mImage, TruncateToInt(mOffsetX), TruncateToInt(mOffsetY), 0);
    const bool playing =
        !CurrentMinigame || (!CurrentMinigame->mIntroRunning && !CurrentMinigame->IsFinished());
    if (IsAtRest() && mShakeRange > 0 && !mDragging && !mDisabled && playing)
        g->DrawImageTransformedFloat(mArrowImage.get(), mArrowTransform);
}

void Skillet::OnMouseMove(int x, int y) {
    PassiveWidget::OnMouseMove(x, y);
    if (mShakeRange > 0)
        ShowHandCursor(mHandle.Contains(x, y));
}

void Skillet::OnMouseDown(int x, int y, int clickCode) {
    PassiveWidget::OnMouseDown(x, y, clickCode);
    // Only a pan at rest can be grabbed.
    if (clickCode >= 0 && IsAtRest() && mShakeRange > 0 && mHandle.Contains(x, y)) {
        mOffsetX = 0;
        mDragging = true;
        // Dragging adds the mouse x to this, giving the distance from the grab point. Grabbed at
        // 130 and dragged to 150, the pan is 20 to the right; with a range of 40, dragging to 190
        // still gives 40.
        mGrabOffset = -x;
        SetAppCursor(kCursorHand);
    }
}

void Skillet::OnMouseDrag(int x, int y) {
    PassiveWidget::OnMouseDrag(x, y);
    if (!mDragging)
        return;
    SetAppCursor(kCursorHand);
    mOffsetX = std::clamp(x + mGrabOffset, -mShakeRange, mShakeRange);
    MarkDirty();
}

void Skillet::OnMouseUp(int x, int y) {
    PassiveWidget::OnMouseUp(x, y);
    EndDrag();
}

// The offset is left as it is; with mDragging cleared, UpdateFractionSelf slides the pan back to
// the centre.
void Skillet::EndDrag() {
    SetAppCursor(kCursorPointer);
    mDragging = false;
}

bool Skillet::CatchFood(DynamicWidget* food) {
    // The drag ends without a release reaching the minigame: the player did not let go.
    EndDrag();
    const int center = food->mX + food->mWidth / 2;
    const int left = TruncateToInt(mX + mOffsetX);
    // Both edges of the pan count as a catch. The test uses the pan's pulled position, not its
    // resting one.
    if (center < left || center > left + mWidth) {
        mCaughtFood = nullptr;
        return false;
    }
    mCaughtFood = food;
    // Together with the slide back, this moves the food by the full shake range. With a range of
    // 40 and the pan at 30, the food jumps by -10 now and slides by -30, ending 40 to the left.
    const double shift = mOffsetX > 0 ? mOffsetX - mShakeRange : mOffsetX + mShakeRange;
    mCaughtX = TruncateToInt(food->GetX() + shift);
    food->SetX(mCaughtX);
    return true;
}

} // namespace larkmead
