/*
 * Runs a pot on its burner: the food picture inside it, the smoke above it and the bump when it is
 * shaken. Food is swapped by replacing the child widget, with old and new overlapping during a
 * fade. UpdateSelf drives the burner and spawns smoke, while UpdateFractionSelf moves the pot,
 * takes lid and spoon along and lets loose food follow late through a queue of offsets.
 */
#include "cooking/CookingPot.h"

#include "anim/AnimationWidget.h"
#include "app/GameApp.h"
#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkmead {

CookingPot::CookingPot(int burnerX, int burnerY, Image* image, int potDx, int potDy, int foodX, int foodY,
                       const std::wstring& foodPrefix, int smokeX, int smokeY, int smokeDx, int smokeDy)
    : PassiveWidget(0, burnerY + potDy, image), mBurner(burnerX, burnerY), mSmokeX(smokeX), mSmokeY(smokeY),
      mSmokeDx(smokeDx), mSmokeDy(smokeDy), mFoodX(foodX), mFoodY(foodY), mFoodPrefix(foodPrefix) {
    // Set here because centring needs the widths of both burner and pot. A burner at x = 100, 80
    // wide, under a pot 200 wide with no offset puts the pot at 40.
    SetX(burnerX + mBurner.GetWidth() / 2 + potDx - mWidth / 2);
}

CookingPot::~CookingPot() = default;

void CookingPot::SetFoodImage(const std::wstring& suffix, bool fade, bool fadeWithoutFood, int columns) {
    // Food put into an empty pot appears at once unless `fadeWithoutFood` is set, since there is
    // nothing to fade from.
    ReplaceFood(GetRequiredImage(mFoodPrefix + suffix), fade && (mFood || fadeWithoutFood), columns, 0);
}

void CookingPot::ShowFoodFrame(bool fade, int frame) {
    DynamicWidget* food = mFood;
    // Asking for the frame already shown does nothing, so repeated calls don't restart the fade.
    if (food && food->GetFrame() != frame)
        ReplaceFood(food->mImage, fade, food->mImage ? food->mImage->GetColumns() : 1, frame);
}

void CookingPot::ReplaceFood(Image* image, bool fade, int columns, int frame) {
    if (DynamicWidget* old = mFood) {
        if (fade) {
            // Only the old food gets the delay, so it still shows while the new one fades in.
            old->AddDelay(mFadeDelay);
            old->FadeTo(0, mFadeSpeed, true);
        } else {
            RemoveWidget(old);
        }
    }
    // Cleared before the image is checked, so a null image leaves the pot empty.
    mFood = nullptr;
    if (!image)
        return;
    auto* food = new DynamicWidget(mFoodX, mFoodY, image, fade ? 0 : 1, columns);
    AddWidget(food);
    mFood = food;
    food->SetFrame(frame);
    food->FadeTo(1, mFadeSpeed);
}

// For a pot at x = 100, 300 wide, the widget must start at 137 or later and end before 363. Its
// bottom edge must be above the pot's y + 130, but there is no upper limit on how high it may be.
bool CookingPot::IsOverPot(const Widget* widget) const {
    // The rims are 37 pixels wide.
    return widget->mX >= mX + 37 && widget->mX + widget->mWidth < mX + mWidth - 37 &&
           widget->mY + widget->mHeight < mY + 130;
}

void CookingPot::SetCovered(bool covered) {
    mCovered = covered;
    // Puffs are hidden, not removed, so those still running show again when the lid comes off. New
    // ones take the same state in UpdateSelf.
    for (AnimationWidget* puff : mSmokePuffs) {
        if (puff)
            puff->SetVisible(!covered);
    }
}

void CookingPot::Shake(int dy, double speed, double delay, Widget* lid, Widget* spoon) {
    // The pot's present place becomes the rest it returns to, so a shake should start from a pot
    // at rest. A negative `dy` puts the turning point above it. Lid and spoon may be null.
    mRestY = GetY();
    mTopY = GetY() + dy;
    mBumpVelocity = -speed;
    mDelay = delay;
    mLid = lid;
    mSpoon = spoon;
    if (gGameApp)
        gGameApp->PlaySoundByName(L"touchitem");
}

void CookingPot::UpdateSelf() {
    mBurner.Update();
    MarkDirty();
    if (mSmokeTimer > 0)
        --mSmokeTimer;
    // The timer waits at 0 until there is both heat and food, so the first puff comes as soon as
    // both are present.
    if (mBurner.GetHeatLevel() <= 0 || mSmokeTimer != 0 || !mFood)
        return;

    // Puffs crowd toward the centre of the smoke area.
    const double angle = RandFloat(float(2 * std::numbers::pi));
    const double u = RandFloat(1);
    const double r = 1 - u * u;
    auto* puff = new AnimationWidget(L"smoke", int(mSmokeX + std::cos(angle) * mSmokeDx * r),
                                     int(mSmokeY + std::sin(angle) * mSmokeDy * r));
    puff->SetVisible(!mCovered);
    AddWidget(puff);
    // Drops puffs that have gone before adding another, so the list doesn't keep dead references.
    std::erase_if(mSmokePuffs, [](const WeakRef<AnimationWidget>& old) { return !old; });
    mSmokePuffs.emplace_back(puff);
    // More heat means a shorter wait: 50 updates plus the random part at level 2, and 35 plus it
    // at level 3.
    mSmokeTimer = Rand(40) + 80 - 15 * mBurner.GetHeatLevel();
}

void CookingPot::OnAnimationFinished(int widgetId) {
    std::erase_if(mSmokePuffs, [widgetId](const WeakRef<AnimationWidget>& puff) {
        return !puff || puff->mId == widgetId;
    });
}

void CookingPot::Draw(Graphics* g) {
    // The flame lies in the parent's coordinates, under the pot; the food and smoke are drawn over both.
    g->PushState();
    g->Translate(-mX, -mY);
    mBurner.Draw(g);
    g->PopState();
    PassiveWidget::Draw(g);
}

void CookingPot::UpdateFractionSelf(float fraction) {
    DynamicWidget* food = mFood;
    // Handled before the early return below, because the food still has offsets to work off after
    // the pot has stopped. They wait out the delay, then go one per call.
    if (mDelay > 0) {
        mDelay = std::max(0.0, mDelay - fraction);
    } else if (!mPendingOffsets.empty()) {
        if (food)
            food->SetY(food->GetY() + mPendingOffsets.front());
        mPendingOffsets.pop_front();
        MarkDirty();
    }

    if (mBumpVelocity == 0)
        return;
    const double before = GetY();
    double y = before + fraction * mBumpVelocity;
    // Clamping at both ends makes the pot turn exactly at the top and stop exactly at its rest,
    // whatever the size of the fraction.
    if (mBumpVelocity < 0 && y <= mTopY) {
        y = mTopY;
        mBumpVelocity = -mBumpVelocity;
    } else if (mBumpVelocity > 0 && y >= mRestY) {
        y = mRestY;
        mBumpVelocity = 0;
    }
    SetY(y);
    // The distance really moved, after clamping, so lid and spoon come back to their starting
    // places with the pot.
    const double d = y - before;
    for (Widget* carried : {mLid.Get(), mSpoon.Get()}) {
        if (auto* picture = dynamic_cast<PassiveWidget*>(carried))
            picture->SetY(picture->GetY() + d);
        else if (auto* button = dynamic_cast<ActiveWidget*>(carried))
            button->SetExactPosition(button->mExactX, button->mExactY + d);
        if (carried)
            carried->MarkDirty();
    }
    // Under a lid that shows, the food moves with the pot. Otherwise it keeps its place on the screen and
    // repeats the pot's path later.
    const Widget* lid = mLid;
    if (!lid || !lid->mVisible) {
        // The food is a child of the pot and would move with it. With d = -3 it is set 3 lower
        // inside the pot and stays put on the screen, and the queued -3 lifts it later. Over a
        // whole bump the offsets cancel out.
        if (food)
            food->SetY(food->GetY() - d);
        mPendingOffsets.push_back(d);
    }
    MarkDirty();
}

} // namespace larkmead
