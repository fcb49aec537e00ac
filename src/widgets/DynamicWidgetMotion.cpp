// Gliding, arcs, circles and rotation.
#include "widgets/DynamicWidget.h"

#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

/// One axis of a glide, after a step from `before` to `position`.
struct AxisStep {
    double before, position, target, velocity, acceleration;

    bool HasCrossedTarget() const {
        // A step from 8 to 11 crosses a target of 10. A step that starts on the target does not
        // count as crossing it.
        return (before < target && position >= target) || (before > target && position <= target);
    }

    /// While the acceleration works against the velocity, being past the target is not enough: the widget is
    /// on its way out and will come back.
    bool HasArrived() const {
        // With velocity 3, acceleration -1 and target 10, a step from 12 to 15 has not arrived. On
        // the way back the velocity is negative and agrees with the acceleration, so the first
        // position at or below 10 ends it.
        if (velocity > 0)
            return position >= target && (acceleration >= 0 || before < target);
        if (velocity < 0)
            return position <= target && (acceleration <= 0 || before > target);
        // An axis at rest does not hold up the other, as in a level glide. If it is accelerating,
        // it has merely paused at a turning point.
        return acceleration == 0;
    }
};

} // namespace

void DynamicWidget::Move(int x, int y) {
    MoveTo(x, y);
}

void DynamicWidget::MoveTo(double x, double y, double dx, double dy, bool removeWhenDone, double speed,
                           double accelerationX, double accelerationY, double decayX, double decayY,
                           bool queue) {
    mRemoveWhenDone |= removeWhenDone;
    // Only a widget already in motion queues the move; an idle one starts at once. The arguments
    // are stored raw, so kKeep and the distances dx and dy are resolved against the position when
    // the move's turn comes.
    if (queue && (mVelocity != FPoint{} || mAcceleration != FPoint{})) {
        mMoveQueue.push_back({x, y, dx, dy, speed, {accelerationX, accelerationY}, {decayX, decayY}});
        return;
    }

    const FPoint target{UnlessKept(x, GetX()) + dx, UnlessKept(y, GetY()) + dy};
    if (speed != 0 || accelerationX != 0 || accelerationY != 0) {
        mTarget = target;
        const FPoint way{target.x - GetX(), target.y - GetY()};
        if (const double distance = std::hypot(way.x, way.y); distance > 0) {
            if (speed < 0)
                speed = AutoGlideSpeed(distance);
            // A way of (30, 40) with a speed of 5 gives the velocity (3, 4).
            mVelocity = {speed * way.x / distance, speed * way.y / distance};
        }
        SetAcceleration(accelerationX, accelerationY);
        SetDecay(decayX, decayY);
    } else {
        PlaceAt(target.x, target.y);
    }

    if (mRemoveWhenDone && !IsMoving())
        RemoveFromParent();
}

void DynamicWidget::StartQueuedMove() {
    // A copy, because pop_front destroys the element before MoveTo uses it.
    const Glide move = mMoveQueue.front();
    mMoveQueue.pop_front();
    MoveTo(move.x, move.y, move.dx, move.dy, false, move.speed, move.acceleration.x, move.acceleration.y,
           move.decay.x, move.decay.y);
}

void DynamicWidget::SetTarget(double x, double y) {
    mTarget = {UnlessKept(x, mTarget.x), UnlessKept(y, mTarget.y)};
}

// The target and the queued moves are left alone; AdvanceGlide relies on this to start the next
// move.
void DynamicWidget::StopMotion() {
    mVelocity = mAcceleration = mDecay = {};
    mArc.on = false;
}

void DynamicWidget::ArcTo(int x, int y, double curvature, double speed) {
    if (x == mX || curvature == 0)
        return;
    const double x0 = mX, y0 = mY, x1 = x, y1 = UnlessKept(y, mY);
    // Neither a jump nor a way straight up or down has a parabola to follow.
    mArc.on = speed != 0 && x != kKeep;
    // The path is y = a x² + b x + c through both ends. From (0, 0) to (10, 0) with a curvature of
    // 1, b is -10 and c is 0, so y is -25 halfway. Taking c as the mean of both ends' equations
    // spreads the rounding error.
    mArc.a = curvature;
    mArc.b = (y0 - y1) / (x0 - x1) - curvature * (x0 + x1);
    mArc.c = (y1 + y0 - curvature * (x0 * x0 + x1 * x1) - mArc.b * (x0 + x1)) / 2;
    MoveTo(x, y, 0, 0, false, speed);
}

void DynamicWidget::AdvanceGlide(double fraction) {
    // The velocity changes before the position, so a new acceleration already acts on this step.
    mVelocity = {mVelocity.x + fraction * mAcceleration.x, mVelocity.y + fraction * mAcceleration.y};
    if (mVelocity == FPoint{})
        return;

    const AxisStep x{GetX(), GetX() + fraction * mVelocity.x, mTarget.x, mVelocity.x, mAcceleration.x};
    const AxisStep y{GetY(), GetY() + fraction * mVelocity.y, mTarget.y, mVelocity.y, mAcceleration.y};
    // A decay above 1 can drive the numbers out of range; such a glide is over.
    const bool lost = !std::isfinite(x.position + y.position);
    if (lost || (x.HasArrived() && y.HasArrived())) {
        // Without acceleration the glide ends exactly on its target. With it, an axis that did not
        // cross the target in this step stays where the step took it.
        const bool snap = lost || mAcceleration == FPoint{};
        PlaceAt(snap || x.HasCrossedTarget() ? x.target : x.position,
                snap || y.HasCrossedTarget() ? y.target : y.position);
        // This must come before the queued move starts, or it would wipe out that move's velocity.
        StopMotion();
        if (!mMoveQueue.empty())
            StartQueuedMove();
    } else if (mArc.on && x.position != x.before) {
        // On an arc x follows the glide and y is read off the parabola at the new x. The straight
        // step in y serves only the tests above.
        PlaceAt(x.position, (mArc.a * x.position + mArc.b) * x.position + mArc.c);
    } else {
        PlaceAt(x.position, y.position);
    }
}

void DynamicWidget::CircleAround(int centerX, int centerY, double angle, double speed) {
    const double dx = double(mX) - centerX, dy = double(mY) - centerY;
    if (speed <= 0)
        speed = 1;
    mCircle.center = {ToCoordinate(centerX), ToCoordinate(centerY)};
    mCircle.radius = std::hypot(dx, dy);
    // The minus sign makes angles grow anticlockwise on a screen whose y runs down: a widget
    // straight above the centre is at 90 degrees.
    mCircle.angle = -std::atan2(dy, dx) * kDegreesPerRadian;
    mCircle.targetAngle = mCircle.angle + angle;
    // The sign of `angle` sets the direction. The speed is a plain rate in degrees, and 0 or less
    // has been replaced by 1.
    mCircle.speed = angle > 0 ? speed : -speed;
}

void DynamicWidget::AdvanceCircle(double fraction) {
    if (mCircle.speed == 0)
        return;
    mCircle.angle += fraction * mCircle.speed;
    if (HasReached(mCircle.angle, mCircle.targetAngle, mCircle.speed)) {
        // The last step is cut to the exact end angle instead of overshooting.
        mCircle.angle = mCircle.targetAngle;
        mCircle.speed = 0;
    }
    const double radians = -mCircle.angle * std::numbers::pi / 180;
    // The place is worked out anew from centre, radius and angle, so rounding to coordinates does
    // not add up over the steps.
    Move(ToCoordinate(mCircle.center.x + std::cos(radians) * mCircle.radius),
         ToCoordinate(mCircle.center.y + std::sin(radians) * mCircle.radius));
}

void DynamicWidget::RotateBy(double degrees, double speed) {
    if (speed == 0) {
        mRotation += degrees;
        mTransformStale = true;
        MarkDirty();
        return;
    }
    if (speed < 0)
        speed = 1;
    mSpinning = false;
    // Turns add up with what is still to go. With 30 degrees left, a further 90 makes 120, while
    // -90 makes -60 and reverses the direction. A spin leaves nothing over, as Spin clears the
    // remainder.
    mRemainingRotation += degrees;
    mRotationSpeed = mRemainingRotation > 0 ? speed : mRemainingRotation < 0 ? -speed : 0;
}

void DynamicWidget::Spin(double speed) {
    mSpinning = speed != 0;
    mRotationSpeed = speed;
    mRemainingRotation = 0;
}

void DynamicWidget::AdvanceRotation(double fraction) {
    if (mRotationSpeed == 0)
        return;
    double step = fraction * mRotationSpeed;
    if (!mSpinning) {
        if (HasReached(step, mRemainingRotation, mRotationSpeed)) {
            // With 3 degrees left and a step of 5, the widget turns by 3 and stops. A spin skips
            // this and has no end.
            step = mRemainingRotation;
            mRotationSpeed = 0;
        }
        mRemainingRotation -= step;
    }
    mRotation += step;
    mTransformStale = true;
    MarkDirty();
}

void DynamicWidget::SetRotationAxis(float x, float y, float z) {
    const float length = std::hypot(x, y, z);
    // The axis is brought to length 1; a zero vector cannot be and stays as it is.
    mAxis = length > 0 ? Vector3{x / length, y / length, z / length} : Vector3{x, y, z};
    mTransformStale = true;
}

void DynamicWidget::SetRotationPivot(float x, float y, float z) {
    const Vector3 old = mPivot;
    // The pivot is given from the widget's corner but stored as the way from there to the centre:
    // for a width of 100, x = 20 is stored as 30. z has no centre to count from and only changes
    // sign.
    if (x != kKeep)
        mPivot.x = mWidth / 2.0f - x;
    if (y != kKeep)
        mPivot.y = mHeight / 2.0f - y;
    if (z != kKeep)
        mPivot.z = -z;
    // The transform shifts the picture by the pivot; the widget makes up for it.
    const double dx = old.x - mPivot.x, dy = old.y - mPivot.y;
    MoveTo(kKeep, kKeep, dx, dy);
    // The jump above leaves mTarget alone, so a running glide needs its target shifted by the same
    // amount to end with the picture in the intended place.
    mTarget = {mTarget.x + dx, mTarget.y + dy};
    mTransformStale = true;
}

} // namespace larkmead
