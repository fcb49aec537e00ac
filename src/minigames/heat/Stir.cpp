/*
 * Alternates between a gesture for the player to trace and the motion it sets off. NextGesture
 * puts a path on the bowl, OnPathCompleted starts the whisk and contents moving, and UpdateSelf
 * waits for them to stop before it calls NextGesture again. mGestureKind tells the two phases
 * apart: it is kNoGesture while the motion runs. mWhiskPosition links them, since each motion
 * updates it and the next path starts from it.
 */
#include "minigames/heat/Stir.h"

#include "app/GameApp.h"
#include "cooking/Path.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "platform/os/Random.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

const std::wstring kPrefix = L"stir_";
const std::wstring kBowlImage = L"bowl_large_top";

constexpr int kWhiskOffset = 50;
constexpr double kWhiskSpeed = 1.75;
/// Updates a whisk circle takes, whatever its length.
constexpr double kCircleUpdates = 120;
constexpr double kPulseSpeed = 0.002;
constexpr double kFadeSpeed = 0.01;

} // namespace

Stir::Stir(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mGestureTotal = ParseInt(step.Get(L"count"));
    mWhiskSound = GetParamSound(L"sound");
    SetProgressBarHud(true, mGestureTotal);

    mBowl = new PassiveWidget(GetParamInt(L"bowl-x"), GetParamInt(L"bowl-y"), GetRequiredImage(kBowlImage));
    AddWidget(mBowl);
    const int centreX = mBowl->mX + mBowl->mWidth / 2;
    const int centreY = mBowl->mY + mBowl->mHeight / 2;

    Image* foodImage = GetRequiredImage(kPrefix + step.Get(L"food"));
    // The columns must be set before the frame size is read, or the centring below would use the
    // wrong width. Without an image the size counts as 0.
    if (foodImage)
        foodImage->SetColumns(2);
    const int frameWidth = foodImage ? foodImage->GetFrameWidth() : 0;
    const int frameHeight = foodImage ? foodImage->GetFrameHeight() : 0;
    mFood = new DynamicWidget(centreX - frameWidth / 2, centreY - frameHeight / 2, foodImage, 1);
    AddWidget(mFood);
    // Lies exactly over mFood and starts at 0, unseen, until OnPathCompleted fades it in.
    mStirredFood = new DynamicWidget(mFood->mX, mFood->mY, foodImage, 0);
    mStirredFood->SetFrame(1);
    AddWidget(mStirredFood);

    mWhiskX = centreX - kWhiskOffset;
    mWhiskY = centreY - kWhiskOffset;
    // One radius above the centre, which matches the initial mWhiskPosition of 0.
    mWhisk = new DynamicWidget(mWhiskX, mWhiskY - mRadius, GetRequiredImage(L"whisk"), 1);
    AddWidget(mWhisk);

    NextGesture();
}

// The remainder of a negative number is negative in C++, hence the added 4: position 0 with -1
// turns gives -1, then 3.
int Stir::TurnPosition(int position, int turns) {
    return ((position + turns) % 4 + 4) % 4;
}

void Stir::NextGesture() {
    // After the last gesture the step is over; nothing more is offered while its finish overlay plays.
    if (mGesturesStarted++ >= mGestureTotal) {
        if (!IsFinished())
            NextScriptStep();
        return;
    }
    // 0 and 1 are circles, 2 and 3 zig-zags; the odd ones go counter-clockwise.
    const int kind = Rand(4);
    mCounterClockwise = kind % 2 == 1;
    const int centreX = mBowl->mX + mBowl->mWidth / 2;
    const int centreY = mBowl->mY + mBowl->mHeight / 2;
    if (kind >= 2) {
        mGestureKind = kZigZag;
        AddWidget(new ZigZagPath(centreX, centreY, mCounterClockwise, mWhiskPosition, this));
    } else {
        mGestureKind = kCircle;
        AddWidget(new CirclePath(centreX, centreY, mCounterClockwise, mWhiskPosition, this));
    }
}

void Stir::OnPathCompleted(int /*pathId*/) {
    // A completion with no gesture open is ignored, so one gesture cannot count twice.
    if (mGestureKind == kNoGesture)
        return;
    const double direction = mCounterClockwise ? 1 : -1;
    double turn = 0;
    double turnSpeed = 0;
    double pulse = 0;
    if (mGestureKind == kCircle) {
        const int quarters = 3 + Rand(3);
        // The whisk goes round 3, 4 or 5 quarters. Clockwise, 5 quarters from the top become 4 - 5
        // = -1 turn, which is position 3, the right; 4 quarters end where they began.
        mWhiskPosition = TurnPosition(mWhiskPosition, mCounterClockwise ? quarters : 4 - quarters);
        mWhisk->CircleAround(mWhiskX, mWhiskY, direction * quarters * 90, quarters * 90 / kCircleUpdates);
        turn = 180;
        turnSpeed = 1.5;
        pulse = 1.1;
    } else {
        // Set to the opposite side first, so the tests below ask where the whisk is going, not
        // where it stands.
        mWhiskPosition = TurnPosition(mWhiskPosition, 2);
        // With a radius of 70 the distance is 140 and the period 20.
        const double period = mRadius * 2 / 7.0;
        const int distance = 2 * mRadius;
        if (mWhiskPosition % 2 == 0) {
            const int dy = mWhiskPosition == 2 ? distance : -distance;
            mWhisk->MoveTo(mWhisk->mX, mWhisk->mY, 0, dy, false, kWhiskSpeed);
            // The direction of the gesture and the goal together choose the sign of the swing:
            // going to the bottom gives -40 clockwise and 40 counter-clockwise.
            const bool left = mCounterClockwise ? mWhiskPosition == 0 : mWhiskPosition == 2;
            mWhisk->Sway(left ? -40 : 40, 0, period);
        } else {
            const int dx = mWhiskPosition == 1 ? -distance : distance;
            mWhisk->MoveTo(mWhisk->mX, mWhisk->mY, dx, 0, false, kWhiskSpeed);
            const bool up = mCounterClockwise ? mWhiskPosition == 1 : mWhiskPosition == 3;
            mWhisk->Bob(up ? 40 : -40, period);
        }
        turn = 90;
        turnSpeed = 0.9;
        pulse = 1.08;
    }
    // Both layers get the same turn and pulse, otherwise the two looks would drift apart.
    for (DynamicWidget* contents : {mFood, mStirredFood}) {
        contents->RotateBy(direction * turn, turnSpeed);
        contents->PulseScale(pulse, 1, kPulseSpeed);
    }
    // mGesturesStarted already counts this gesture, so the third of four fades to 0.75 and the
    // last to 1. The cast avoids integer division.
    mStirredFood->FadeTo(mGestureTotal > 0 ? static_cast<double>(mGesturesStarted) / mGestureTotal : 1,
                         kFadeSpeed);
    if (gGameApp)
        gGameApp->PlaySampleAtPan(mWhiskSound, 0);
    // Lets UpdateSelf move on once the motion ends.
    mGestureKind = kNoGesture;
    AddSuccess();
}

void Stir::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished() || mGestureKind != kNoGesture || mWhisk->IsMoving())
        return;
    // Sway and bob are stopped as soon as the whisk arrives, before the wait for the contents,
    // which may still be turning or fading.
    mWhisk->Sway(0, 0, 0);
    mWhisk->Bob(0, 0);
    if (mStirredFood->IsMoving())
        return;
    NextGesture();
}

void Stir::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (!step.empty())
        RequireRecipeImage(kPrefix + step.front().Get(L"food"));
    RequireRecipeImage(kBowlImage);
}

} // namespace larkmead
