/*
 * Moves a hand through queued way-points or round a pivot and squeezes it on the way. Callers give
 * palm points, which are stored as widget positions. MoveThrough sets off at once, while
 * CircleAround queues the point to visit after the circle. UpdateFractionSelf notices when a
 * motion ends and starts the next, and with an empty queue the hand settles on its last target.
 */
#include "cooking/KneadingHand.h"

#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

/// How far below the hand's top edge the palm touches the food.
constexpr int kPalmDepth = 145;

} // namespace

KneadingHand::KneadingHand(int startX, int startY, int pivotX, int pivotY)
    : DynamicWidget(0, 0, GetRequiredImage(L"knead_rightarm"), 1),
      mHandImage(GetRequiredImage(L"knead_righthand")) {
    if (mHandImage)
        mHandImage->SetColumns(3);
    mPivot = PalmToPosition(pivotX, pivotY);
    // The target starts where the hand does, so that settling before the first way-point leaves it there.
    mTarget = PalmToPosition(startX, startY);
    MoveTo(mTarget.x, mTarget.y);
}

KneadingHand::~KneadingHand() = default;

int KneadingHand::GetHandFrameWidth() const {
    return mHandImage ? mHandImage->GetWidth() / 3 : 0;
}

Point KneadingHand::GetPalmPoint() const {
    return {mX + GetHandFrameWidth() / 2, mY + kPalmDepth};
}

Point KneadingHand::PalmToPosition(int palmX, int palmY) const {
    // Undoes GetPalmPoint: with a hand frame 90 wide, the palm point (300, 400) gives the position
    // (255, 255).
    return {palmX - GetHandFrameWidth() / 2, palmY - kPalmDepth};
}

void KneadingHand::MoveThrough(int x1, int y1, int x2, int y2, double speed) {
    mWaypoints.push_back(PalmToPosition(x1, y1));
    // Two equal points mean one plain move without a squeeze.
    if (x1 == x2 && y1 == y2) {
        mSqueezeStep = 0;
    } else {
        mSqueezeStep = 1;
        mWaypoints.push_back(PalmToPosition(x2, y2));
    }
    mSpeed = speed;
    // Takes the front of the queue, so way-points left from an earlier call are visited first.
    NextWaypoint();
    mSqueezeCounter = 0;
}

void KneadingHand::CircleAround(bool counterClockwise, int x, int y, double speed) {
    mSqueezeCounter = 0;
    mSqueezeStep = 1;
    DynamicWidget::CircleAround(mPivot.x, mPivot.y, counterClockwise ? 360 : -360, speed);
    mWaypoints.push_back(PalmToPosition(x, y));
    mSpeed = speed;
}

void KneadingHand::NextWaypoint() {
    if (!mWaypoints.empty()) {
        mTarget = mWaypoints.front();
        mWaypoints.pop_front();
        MoveTo(mTarget.x, mTarget.y, 0, 0, false, mSpeed, 0, 0, 1, 1, false);
        return;
    }
    PlaceAt(mTarget.x, mTarget.y);
    // Without a velocity the next update sees no motion ending, so it does not settle the hand
    // again.
    mVelocity = {};
    MarkDirty();
}

void KneadingHand::UpdateSelf() {
    DynamicWidget::UpdateSelf();
    mSqueezeCounter += mSqueezeStep;
    // The counter climbs to 31 and returns to 0, one squeeze in 62 updates. Draw shows frame 0 up
    // to a count of 12, frame 1 from 13 to 17 and frame 2 from 18.
    if (mSqueezeStep > 0 && mSqueezeCounter == 31)
        mSqueezeStep = -1;
    else if (mSqueezeStep < 0 && mSqueezeCounter == 0)
        mSqueezeStep = 0;
}

void KneadingHand::UpdateFractionSelf(float fraction) {
    // Both states are read before the base class moves the hand, since only the change from moving
    // to resting may start a way-point.
    const bool wasCircling = IsCircling();
    const bool wasMoving = mVelocity != FPoint{};
    DynamicWidget::UpdateFractionSelf(fraction);
    // Each way-point starts the moment the motion before it has come to rest.
    if ((wasCircling && !IsCircling()) || (wasMoving && mVelocity == FPoint{}))
        NextWaypoint();
}

void KneadingHand::Draw(Graphics* g) {
    g->DrawImageFrame(mHandImage, 0, 0, int(mSqueezeCounter > 12) + int(mSqueezeCounter > 17));
    g->PushState();
    // The arm starts on the hand's last row, so the two pictures overlap by one pixel.
    g->Translate(33, mHandImage ? mHandImage->GetHeight() - 1 : 0);
    PassiveWidget::Draw(g);
    g->PopState();
}

} // namespace larkmead
