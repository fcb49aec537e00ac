/*
 * Carries one food after another from its icon into the skillet, through its tosses and onto a
 * plate. NextFood makes a hidden food; pressing the icon plays a placing animation or goes
 * straight to PlaceFood, which shows the food and turns on the flip gesture. Flip::UpdateSelf then
 * polls flags: the skillet reports a stroke in mFlipping, the food reports a landing in mLanded
 * and burning in mBurnt, and each is cleared or marked as handled there. Removing the food from
 * the minigame is what brings the next one.
 */
#include "minigames/heat/Flip.h"

#include "anim/AnimationWidget.h"
#include "cooking/DraggableWidget.h"
#include "cooking/StoveControls.h"
#include "data/Parser.h"
#include "data/ScriptRecord.h"
#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Motion.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

/// The plate comes in at this height and stops over the pan.
constexpr int kPlateY = 120;
constexpr int kPlateX = 188;
constexpr double kPlateLanding = -20;

Image* WithGrid(Image* image, int columns, int rows) {
    if (image) {
        image->SetColumns(columns);
        image->SetRows(rows);
    }
    return image;
}

} // namespace

// ---- The food

FlipFood::FlipFood(int x, int y, const std::wstring& food, int burnTime, int flipDistance)
    : DynamicWidget(x, y, GetRequiredImage(L"pan_" + food), 1, 3), mBurnTime(burnTime),
      mFlipDistance(flipDistance) {
    // Draw picks the column by direction (0 rising, 1 falling) and the row by the food's frame, so
    // the two rows match kRaw and kTurned.
    mFlipImage = WithGrid(GetRequiredImage(L"flip_" + food), 2, 2);
    mShadowImage = WithGrid(GetRequiredImage(L"flip_shadow"), 3, 1);
    mCrackImage = GetRequiredImage(L"crack_" + food);
}

FlipFood::~FlipFood() = default;

// The time on the pan starts again at 0 for the side that comes down next. From -22 with gravity
// 0.22, the speed reaches 0 once the fractions add up to about 100, some 1100 pixels up.
void FlipFood::Toss(double landingOffset) {
    if (mBurnt != kNotBurnt)
        return;
    mTimeOnPan = 0;
    mLift = 0;
    mVelocityY = kTossSpeed;
    mLandingOffset = landingOffset;
    if (landingOffset != 0) {
        // This is not reset, so IsOnPan stays false from here on and the food cannot burn once it
        // is on the plate.
        mThrownOff = true;
        mVelocityY = kPlateTossSpeed;
    }
    MarkDirty();
}

void FlipFood::Drop() {
    mDropped = true;
    mRemoveTimer = kLingerTime;
    MarkDirty();
}

void FlipFood::UpdateSelf() {
    DynamicWidget::UpdateSelf();
    if (IsOnPan() && mTimeOnPan >= 0) {
        // The count is compared before it is raised: with a burn time of 300 the food burns on the
        // 301st update. Setting it to -1 then keeps this branch from running twice.
        if (mTimeOnPan++ >= mBurnTime) {
            SetFrame(kBurntFrame);
            mBurnt = kJustBurnt;
            mTimeOnPan = -1;
            mRemoveTimer = kLingerTime;
        }
    }
    if (mRemoveTimer > 0 && --mRemoveTimer == 0)
        RemoveFromParent();
}

void FlipFood::UpdateFractionSelf(float fraction) {
    DynamicWidget::UpdateFractionSelf(fraction);
    // A speed of exactly 0 stands for lying still, here as well as in IsOnPan and Draw.
    if (!mVisible || mVelocityY == 0)
        return;
    const double before = mVelocityY;
    mLift += fraction * mVelocityY;
    mVelocityY += fraction * kGravity;
    // The sign of the speed changes once in a toss, so the sideways jump and the turn to the other
    // side happen once too.
    if (before < 0 && mVelocityY >= 0) {
        // The top of the toss.
        if (mLandingOffset == 0)
            SetX(GetX() + (Rand(2) == 0 ? -mFlipDistance : mFlipDistance));
        if (GetFrame() != kBurntFrame)
            SetFrame(kTurned);
    }
    // The speed test is needed because a lift between -20 and 0 also meets a landing offset of -20
    // on the way up, and the plate toss would end as it began.
    if (mVelocityY > 0 && mLift >= mLandingOffset) {
        mLift = 0;
        mVelocityY = 0;
        // The resting y takes over the offset as the lift goes back to 0, so the food does not
        // jump on the screen.
        SetY(GetY() + mLandingOffset);
        mLanded = kJustLanded;
    }
    MarkDirty();
}

void FlipFood::Draw(Graphics* g) {
    if (mDropped) {
        if (mCrackImage)
            g->DrawImage(mCrackImage, (mWidth - mCrackImage->GetWidth()) / 2,
                         (mHeight - mCrackImage->GetHeight()) / 2);
        return;
    }
    // The flip picture has no burnt side: a burnt food shows its burnt frame in the pan.
    if ((mVelocityY == 0 && mLanded == kNeverLanded) || !mFlipImage || GetFrame() >= mFlipImage->GetRows()) {
        // This picture serves until the first toss and for a burnt food. After a landing the flip
        // picture stays in use, in its falling column.
        DynamicWidget::Draw(g);
        return;
    }
    // The two comparisons add up to the frame: a speed of 5 gives 0, 10 gives 1 and 20 gives 2.
    if (mVelocityY > 0 && mShadowImage) {
        // Where it will come down.
        const int frame = (mVelocityY > 8) + (mVelocityY > 15);
        g->DrawImageFrame(mShadowImage, mWidth / 2 - mShadowImage->GetFrameWidth() / 2,
                          mHeight / 2 - mShadowImage->GetFrameHeight() / 2 + static_cast<int>(mLandingOffset),
                          frame);
    }
    if (mFlipImage->GetFrameHeight() + mLift + mY > 0) {
        g->DrawImageCell(mFlipImage, mWidth / 2 - mFlipImage->GetFrameWidth() / 2, static_cast<int>(mLift),
                         mVelocityY >= 0 ? 1 : 0, GetFrame());
    }
}

bool FlipFood::IsOnPan() {
    return mVisible && mVelocityY == 0 && !mThrownOff && !mDropped;
}

bool FlipFood::IsBurnt() {
    return mBurnt != kNotBurnt;
}

// The lift is left out, so during a toss these bounds stay at the resting place.
void FlipFood::GetBounds(Rect& bounds) {
    bounds = {mX, mY, mWidth, mHeight};
}

// ---- The minigame

Flip::Flip(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mFoodsLeft = ParseInt(step.Get(L"count"));
    mDistance = GetParamInt(L"distance");
    const std::wstring food = step.Get(L"food");

    mIcon = new FoodIcon(GetParamInt(L"icon-x"), GetParamInt(L"icon-y"), GetRequiredImage(L"icon_" + food),
                         L"", food);
    mIcon->mListener = this;
    AddWidget(mIcon);
    SetChecklistHud(mFoodsLeft, mIcon->mUpImage, false);

    mSkillet = new Skillet(GetParamInt(L"pan-x"), GetParamInt(L"pan-y"));
    AddWidget(mSkillet);
    mSkillet->mBurner.SetHeatLevel(1);

    NextFood();
}

Flip::~Flip() = default;

void Flip::NextFood() {
    if (mFoodsLeft <= 0) {
        mFood = nullptr;
        mSkillet->mFood = nullptr;
        NextScriptStep();
        return;
    }
    --mFoodsLeft;
    const ScriptElement& step = GetStepAttributes();
    mIcon->SetVisible(true);
    mFood = new FlipFood(ParseInt(step.Get(L"x")), ParseInt(step.Get(L"y")), step.Get(L"food"),
                         ParseInt(step.Get(L"burn-time")), mDistance);
    mFood->SetVisible(false);
    AddWidget(mFood);
    mFlipsLeft = ParseInt(step.Get(L"flips"));
    // The gesture stays off until PlaceFood, so a food still hidden cannot be tossed.
    mSkillet->SetFlipGesture(false);
    mSkillet->mFood = mFood;
}

void Flip::RemoveWidget(Widget* widget) {
    // The next food comes when this one has gone (served, cracked or burnt), unless the step is over.
    if (widget && widget == mFood) {
        // NextFood replaces mFood and the skillet's pointer before the base class removes the old
        // widget, so neither is left pointing at it.
        if (!IsFinished()) {
            NextFood();
        } else {
            mSkillet->mFood = nullptr;
            mFood = nullptr;
        }
    }
    if (widget && widget == mPlate)
        mPlate = nullptr;
    Minigame::RemoveWidget(widget);
}

void Flip::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    if (id != mIcon->mId || !mIcon->mVisible)
        return;
    mIcon->SetVisible(false);
    const std::wstring script = GetStepAttributes().Get(L"animation");
    if (!AnimationScriptMap.Contains(script)) {
        // Nothing to watch: the food goes straight in.
        PlaceFood();
        return;
    }
    auto* animation = new AnimationWidget(script, 0, 0);
    mPlaceAnimation = animation;
    AddWidget(animation);
}

void Flip::PlaceFood() {
    if (mIntroRunning || IsFinished() || !mFood)
        return;
    mFood->SetVisible(true);
    mSkillet->SetFlipGesture(true);
}

void Flip::OnAnimationPersisting(int widgetId) {
    AnimationWidget* animation = mPlaceAnimation;
    if (!animation || animation->mId != widgetId)
        return;
    // A placing script that parks instead of ending puts the food in all the same.
    mPlaceAnimation = nullptr;
    // The reference is cleared before the removal, so a finish callback arriving during it would
    // find no animation and not place the food a second time.
    animation->RemoveFromParent();
    PlaceFood();
}

void Flip::OnAnimationFinished(int widgetId) {
    AnimationWidget* animation = mPlaceAnimation;
    if (!animation || animation->mId != widgetId)
        return;
    mPlaceAnimation = nullptr;
    PlaceFood();
}

void Flip::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mIntroRunning || IsFinished() || !mFood)
        return;
    FlipFood* food = mFood;

    if (mSkillet->mFlipping) {
        mSkillet->mFlipping = false;
        // With three flips, the first two strokes leave 2 and 1 and are plain tosses; the third
        // leaves 0 and brings in the plate.
        --mFlipsLeft;
        if (mFlipsLeft < 1) {
            mPlate = new DynamicWidget(mWidth, kPlateY, GetRequiredImage(L"smallplate_angle"));
            AddWidget(mPlate);
            mPlate->MoveTo(kPlateX, kKeep, 0, 0, false, kAutoSpeed);
            PutInFront(food, mPlate);
        } else {
            mSkillet->mShakeRange = mDistance;
        }
        food->Toss(mFlipsLeft > 0 ? 0 : kPlateLanding);
    }

    if (food->mLanded == FlipFood::kJustLanded) {
        food->mLanded = FlipFood::kLandingHandled;
        if (mFlipsLeft > 0) {
            // A missed food is marked wrong at once, but lies cracked for kLingerTime updates
            // before its removal brings the next.
            if (mSkillet->CatchFood(food)) {
                mSkillet->SetFlipGesture(true);
            } else {
                MarkItem(false, -1);
                food->Drop();
            }
        } else {
            // Onto the plate, and away with it.
            food->MoveTo(food->GetX() - mWidth, kKeep, 0, 0, true, kAutoSpeed);
            // Food and plate move left by the same distance, so they leave together.
            if (mPlate)
                mPlate->MoveTo(mPlate->GetX() - mWidth, kKeep, 0, 0, true, kAutoSpeed);
            MarkItem(true, -1);
        }
        mSkillet->mShakeRange = 0;
    }

    if (food->mBurnt == FlipFood::kJustBurnt) {
        food->mBurnt = FlipFood::kBurningHandled;
        // No further stroke is taken while the burnt food waits out its linger time.
        mSkillet->SetFlipGesture(false);
        mSkillet->mShakeRange = 0;
        MarkItem(false, -1);
    }
}

// These names have to keep pace with the images that the constructors and UpdateSelf ask for;
// those named after the food need a step to read it from.
void Flip::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    for (const wchar_t* name : {L"burner_fire", L"pan_angle", L"smokepuff_dark", L"smokepuff_light",
                                L"flip_shadow", L"smallplate_angle"})
        RequireImage(name);
    if (step.empty())
        return;
    const std::wstring food = step.front().Get(L"food");
    for (const wchar_t* prefix : {L"icon_", L"pan_", L"flip_", L"crack_"})
        RequireImage(prefix + food);
    ListAnimationImages(step.front().Get(L"animation"));
}

} // namespace larkmead
