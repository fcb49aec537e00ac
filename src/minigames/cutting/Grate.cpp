/*
 * Runs a step in which food is dragged along a grater until a set part of it is gone. On each
 * update the food turns the span of its recent movement into steps and shrinks by them;
 * Grate::UpdateSelf reads the same count to grow the heap, scatter shreds in the bowl and work out
 * the progress. A full heap locks the food and brings up a tap path, whose completion starts the
 * heap's fall. The food is freed once the heap has come back to rest.
 */
#include "minigames/cutting/Grate.h"

#include "app/Cursor.h"
#include "app/GameApp.h"
#include "cooking/Path.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

constexpr int kShredColumns = 3;
constexpr int kShredHold = 25;
constexpr double kShredFade = 0.015;
constexpr int kParticleSpeed = 3;
constexpr int kTapLength = 100;
constexpr int kParticleSpread = 30;
constexpr int kArrowInset = 15;

} // namespace

// The heap.

GraterBuildup::GraterBuildup(int x, int y, const std::wstring& food)
    : DynamicWidget(x, y, GetRequiredImage(L"grate_" + food + L"_fall"), 0) {}

// Turns the end of the drop into the way back. Both moves are relative and equally long, 40 down
// and 40 up, so the heap ends where it began.
void GraterBuildup::UpdateSelf() {
    DynamicWidget::UpdateSelf();
    if (mFallState == kFalling && !IsMoving()) {
        mFallState = kRising;
        MoveTo(kKeep, kKeep, 0, -kFallDistance, false, mFallSpeed);
    }
}

// The amount doubles as the heap's opacity and stops at 1, the value Grate::UpdateSelf takes for
// full: 0.95 plus 0.1 gives 1.
void GraterBuildup::AddAmount(double amount) {
    mAmount = std::min(mAmount + amount, 1.0);
    // At once.
    FadeTo(mAmount, 0);
}

// The amount has to be 0 before the food is freed, or Grate::UpdateSelf would find the heap still
// full and ask for another tap at once.
void GraterBuildup::Fall() {
    mAmount = 0;
    FadeTo(0, 0.05);
    mFallState = kFalling;
    MoveTo(kKeep, kKeep, 0, kFallDistance, false, mFallSpeed);
}

// Also false while no fall has begun, which keeps the food locked as long as the tap is awaited.
// Resetting the state here is what makes a second call return false.
bool GraterBuildup::CheckFallDone() {
    if (mFallState != kRising || IsMoving())
        return false;
    mFallState = kResting;
    return true;
}

// The food.

GrateableFood::GrateableFood(int x, int y, const std::wstring& food, int stepLength, double shrinkPerStep,
                             double target, int range)
    : ActiveWidget(x, y, GetRequiredImage(L"chunk_" + food), -1), mTarget(target),
      mStepLength(std::max(stepLength, 1)), mShrinkPerStep(shrinkPerStep) {
    mFullHeight = mHeight;
    // Here y is the bottom edge, and the food starts in the middle of its range: x 100, range 300
    // and width 80 put it at 100 + 220 / 2 = 210.
    SetExactPosition(x + (range - mWidth) / 2, y - mHeight);
    mMinX = x;
    mMaxX = x + range - mWidth;
    mTopY = mY;
    // Only the top of the picture shows as the food gets shorter.
    mClip = true;
    // The arrow spans the whole range, in the same coordinates as mX, so Draw has to subtract mX
    // to hold it still while the food moves.
    LinePath::BuildArrowImage(mMinX + kArrowInset, 0, mMaxX + mWidth - kArrowInset, 0, false, mArrowImage,
                              mArrowTransform, L"directionalarrow");
}

void GrateableFood::OnMouseDown(int x, int y, int clickCode) {
    ActiveWidget::OnMouseDown(x, y, clickCode);
    mGrabOffset = -x;
}

void GrateableFood::OnMouseDrag(int x, int /*y*/) {
    // Keeps the grabbed point under the pointer: taken at 20 with mX 100, a pointer at 35 moves
    // the food to 115. The inner max covers food wider than its range, as std::clamp needs its
    // upper bound to be no lower than the lower one.
    const int position = std::clamp(mX + x + mGrabOffset, mMinX, std::max(mMinX, mMaxX));
    SetExactPosition(position, mY);
}

void GrateableFood::OnMouseEnter() {
    if (gApp)
        gApp->SetCursor(kCursorDragging);
    ButtonWidget::OnMouseEnter();
}

void GrateableFood::OnMouseLeave() {
    // A held food keeps the dragging cursor even when the pointer slips off it; OnMouseUp then
    // drops the cursor if the release is outside.
    if (!mIsDown)
        ShowHandCursor(false);
    ButtonWidget::OnMouseLeave();
}

void GrateableFood::OnMouseUp(int x, int y) {
    ActiveWidget::OnMouseUp(x, y);
    if (!Contains(mX + x, mY + y))
        ShowHandCursor(false);
}

void GrateableFood::Draw(Graphics* g) {
    ActiveWidget::Draw(g);
    const Minigame* minigame = CurrentMinigame;
    // The arrow is a hint to start dragging, so it is hidden while the food is held or locked.
    if (!mArrowImage || mIsDown || mDisabled || !minigame || !minigame->IsPlaying())
        return;
    g->PushState();
    // The arrow reaches beyond the food's own rectangle and would be cut off by its clip.
    g->ResetClip();
    g->DrawImageTransformed(mArrowImage.get(), mArrowTransform, static_cast<float>(-mX),
                            static_cast<float>(std::max(mHeight - 50, mHeight / 2 + 10)));
    g->PopState();
}

void GrateableFood::UpdateSelf() {
    ActiveWidget::UpdateSelf();
    // Recorded on every update, moved or not, so a food held still fills the window with equal
    // positions and its step count sinks to 0.
    mRecent.push_back(mX);
    if (static_cast<int>(mRecent.size()) > kRecentPositions)
        mRecent.pop_front();
    mRemainder -= CountStrokeSteps() * mShrinkPerStep;
    // The height follows the remainder and the bottom edge stays put: at full height 80, a
    // remainder of 0.75 gives 60 and moves the top down by 20.
    const int height = std::max(static_cast<int>(mRemainder * mFullHeight), 0);
    if (height != mHeight) {
        mHeight = height;
        SetExactPosition(mX, mTopY + mFullHeight - height);
    }
}

// Only the two ends of the window count, so a quick move there and back cancels out. With step
// length 15, going from 100 to 140 gives 40 / 15 = 2 steps.
int GrateableFood::CountStrokeSteps() const {
    if (mRecent.size() < 2)
        return 0;
    return std::min(std::abs(mRecent.back() - mRecent.front()) / mStepLength, kMostSteps);
}

// The step.

Grate::Grate(RecipeRun* run) : Minigame(run, true) {
    mFood = GetAttribute(L"food");
    int percent = GetIntAttribute(L"percent");
    if (percent < 0 || percent > 100) {
        os::LogWarning("steps: the grating step \"" + text::ToUtf8(GetStepRecord().id) + "\" asks for " +
                       std::to_string(percent) + " percent; it takes " + (percent < 0 ? "0" : "100"));
        percent = std::clamp(percent, 0, 100);
    }
    mBuildupRate = GetParamFloat(L"buildup-rate");
    mGrateSound = GetParamSound(L"grate-sound");
    mGrateSoundGap = GetParamInt(L"grate-sound-delay");
    mBowlQuantity = GetParamInt(L"bowl-quantity");
    const int graterX = GetParamInt(L"grater-x");
    const int graterY = GetParamInt(L"grater-y");
    const int gratesLeft = GetParamInt(L"grates-left");
    const int gratesRight = GetParamInt(L"grates-right");
    mBuildupParticles = GetParamInt(L"buildup-particles");
    mBowlX = GetParamInt(L"bowl-x");
    mBowlY = GetParamInt(L"bowl-y");
    mBowlWidth = GetParamInt(L"bowl-width");
    mBowlHeight = GetParamInt(L"bowl-height");
    // Used as the step length in pixels, so a larger value grates more slowly.
    int grateSpeed = GetParamInt(L"grate-speed");
    if (grateSpeed <= 0) {
        // It divides the length of a stroke.
        os::LogWarning("minigames.xml: the grating step's \"grate-speed\" is " + std::to_string(grateSpeed) +
                       "; it must be positive, 1 is taken");
        grateSpeed = 1;
    }
    mLeftLimit = graterX + gratesLeft;
    mRightLimit = graterX + gratesRight;

    SetProgressBarHud(true, 1);
    AddWidget(new PassiveWidget(260, 180, GetRequiredImage(L"grater_bowl")));
    mBowlPatch = new PassiveWidget(261, 332, GetRequiredImage(L"grater_bowlpatch"));
    AddWidget(mBowlPatch);

    const int buildupX = graterX + gratesLeft;
    const int buildupY = graterY + GetParamInt(L"buildup-y");
    mBuildup = new GraterBuildup(buildupX, buildupY, mFood);
    AddWidget(mBuildup);
    // The child's offset takes the heap's position away again, which puts the grater at (graterX,
    // graterY).
    mBuildup->AddWidget(
        new PassiveWidget(graterX - buildupX, graterY - buildupY, GetRequiredImage(L"grater")));
    mBuildup->SetDisabled(true);

    // The target is the part that may remain, not the part to grate: 75 percent gives 0.25.
    mFoodWidget =
        new GrateableFood(buildupX, graterY + GetParamInt(L"food-y"), mFood, grateSpeed,
                          GetParamFloat(L"grate-rate"), 1 - percent * 0.01, gratesRight - gratesLeft);
    AddWidget(mFoodWidget);
    mTapX = graterX + GetParamInt(L"tap-x");
    mTapY = graterY + GetParamInt(L"tap-y");
    mFallingY = GetParamInt(L"falling-y");
}

Grate::~Grate() = default;

void Grate::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    Minigame::ListImages(parameters, step);
    const std::wstring food = step.empty() ? std::wstring() : step.front().Get(L"food");
    for (const std::wstring& name : {L"grate_" + food, L"grate_" + food + L"_fall",
                                     L"grate_" + food + L"_fall_particle", L"chunk_" + food})
        RequireImage(name);
    for (const wchar_t* name : {L"grater_bowl", L"grater_bowlpatch", L"grater"})
        RequireImage(name);
}

// Takes y relative to the heap's top, wherever the heap is at that moment.
void Grate::SpawnParticle(int x, int y) {
    auto* particle =
        new DynamicWidget(x, y + mBuildup->mY, GetRequiredImage(L"grate_" + mFood + L"_fall_particle"), 1);
    particle->SetClipRect(-10000, -10000, 10000, mFallingY, false);
    AddWidget(particle);
    particle->MoveTo(kKeep, mFallingY, 0, 0, true, kParticleSpeed);
    PutBehind(particle, mBowlPatch);
}

void Grate::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished())
        return;
    // While the food is locked nothing below runs, so no shreds, progress or second tap path can
    // appear.
    if (mFoodWidget->mDisabled) {
        if (!mBuildup->CheckFallDone())
            return;
        mFoodWidget->SetDisabled(false);
    }

    const int steps = mFoodWidget->CountStrokeSteps();
    // The amount is read back after adding because AddAmount caps it. One shred is made for each
    // whole number passed: with quantity 20, going from 0.48 to 0.55 runs i from 9 to 10 and makes
    // two, and a heap grown from 0 to 1 makes exactly 20.
    const double before = mBuildup->mAmount;
    mBuildup->AddAmount(steps * mBuildupRate);
    const double after = mBuildup->mAmount;
    Image* shredImage = GetRequiredImage(L"grate_" + mFood);
    for (int i = static_cast<int>(before * mBowlQuantity); i < static_cast<int>(after * mBowlQuantity); ++i) {
        auto* shred = new DynamicWidget(0, 0, shredImage, 0, kShredColumns);
        shred->SetFrame(Rand(kShredColumns));
        // A random angle and a share k of the bowl's radii, so mBowlWidth and mBowlHeight act as
        // half-axes. Squaring u crowds the shreds towards the rim: u = 0.5 already gives k = 0.75.
        const double t = RandFloat(static_cast<float>(2 * std::numbers::pi));
        const double u = RandFloat(1);
        const double k = 1 - u * u;
        shred->Move(static_cast<int>(std::cos(t) * mBowlWidth * k + mBowlX - shred->mWidth / 2),
                    static_cast<int>(std::sin(t) * mBowlHeight * k + mBowlY - shred->mHeight / 2));
        shred->AddDelay(kShredHold);
        shred->FadeTo(1, kShredFade);
        AddWidget(shred);
        PutBehind(shred, mBowlPatch);
        ++mShreds;
    }

    // Faster strokes shed more: one step has a chance of 1 in 11, two 1 in 7, three 1 in 3, and
    // four hit every time, where the max keeps Rand's argument at 1.
    if (steps > 0 && Rand(std::max(15 - 4 * steps, 1)) == 0) {
        SpawnParticle(mFoodWidget->mX + mFoodWidget->mWidth / 2, 0);
        if (gGameApp)
            gGameApp->PlaySampleAtPan(mGrateSound, mGrateSoundGap);
    }

    // Progress is measured over the part to be grated: with target 0.25, a remainder of 0.7 gives
    // 1 - 0.45 / 0.75 = 0.4.
    const double remainder = mFoodWidget->mRemainder;
    const double target = mFoodWidget->mTarget;
    // Nothing asked for ("percent" 0) is grated at once.
    SetProgress(target >= 1 ? 1 : 1 - (remainder - target) / (1 - target));
    // Tested before the full heap, so a last stroke that also fills the heap ends the step without
    // a tap.
    if (target >= remainder) {
        NextScriptStep();
        return;
    }
    if (!mTapPath.Get() && mBuildup->mAmount >= 1) {
        mFoodWidget->SetDisabled(true);
        auto* tap = new LinePath(mTapX, mTapY, mTapX, mTapY + kTapLength, false, false, this);
        mTapPath = tap;
        AddWidget(tap);
    }
}

void Grate::OnPathCompleted(int pathId) {
    Minigame::OnPathCompleted(pathId);
    LinePath* tap = mTapPath.Get();
    // Paths other than the current tap are ignored, as is a tap that no longer exists.
    if (!tap || tap->mId != pathId)
        return;
    mBuildup->Fall();
    // Cleared so that the next full heap can ask for a tap of its own.
    mTapPath = nullptr;
    for (int i = 0; i < mBuildupParticles; ++i)
        SpawnParticle(mLeftLimit + Rand(std::max(mRightLimit - mLeftLimit, 1)), Rand(kParticleSpread));
}

} // namespace larkmead
