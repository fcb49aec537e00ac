/*
 * Moves an icon in a straight line: GlideTo sets a target and a velocity, and the fractional
 * updates add that velocity until both axes have arrived, then place the icon exactly on the
 * target.
 */
#include "widgets/Icon.h"

#include "widgets/Effects.h"

namespace larkmead {

void Icon::GlideTo(int x, int y, int dx, int dy, bool removeOnArrival, double speed) {
    const Point target{ToCoordinate(UnlessKept(x, mX) + dx), ToCoordinate(UnlessKept(y, mY) + dy)};
    if (speed != 0) {
        mTarget = target;
        const FPoint way{double(target.x - mX), double(target.y - mY)};
        if (const double distance = std::hypot(way.x, way.y); distance > 0) {
            if (speed < 0)
                speed = AutoGlideSpeed(distance);
            // The way is scaled to the length of the speed: (30, 40) is 50 long, so speed 5 gives
            // (3, 4).
            mVelocity = {way.x * speed / distance, way.y * speed / distance};
        }
    } else {
        SetExactPosition(target.x, target.y);
    }

    mRemoveOnArrival |= removeOnArrival;
    if (mRemoveOnArrival && !IsGliding())
        RemoveFromParent();
}

void Icon::Move(int x, int y) {
    GlideTo(x, y, 0, 0, false, 0);
}

void Icon::UpdateFractionSelf(float fraction) {
    if (IsGliding()) {
        SetExactPosition(mExactX + fraction * mVelocity.x, mExactY + fraction * mVelocity.y);
        // An axis that does not move counts as arrived, so a purely horizontal glide waits only
        // for x.
        if ((mVelocity.x == 0 || HasReached(mX, mTarget.x, mVelocity.x)) &&
            (mVelocity.y == 0 || HasReached(mY, mTarget.y, mVelocity.y))) {
            SetExactPosition(mTarget.x, mTarget.y);
            mVelocity = {};
        }
    }
    MarkDirty();
    if (mRemoveOnArrival && !IsGliding())
        RemoveFromParent();
}

} // namespace larkmead
