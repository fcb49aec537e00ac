// Scale, opacity, oscillators, frames, blinking, clips, flips and shear.
#include "widgets/DynamicWidget.h"

#include "platform/os/Random.h"
#include "render/Image.h"

#include <cmath>

namespace larkmead {

namespace {

constexpr double kStandardShearSpeed = 0.01;

int ResolveLastFrame(int maximum, const Image* image) {
    // A negative maximum counts back from the number of frames. For 4 columns and 2 rows, -1 gives
    // 7, the last frame; without an image it gives 0. The product is taken in double because it
    // could overflow an int.
    if (maximum >= 0)
        return maximum;
    return maximum + (image ? TruncateToInt(double(image->GetColumns()) * image->GetRows()) : 1);
}

/// Sets the edges of one axis of a clip rectangle whose coordinates count from `origin`.
void SetEdges(int& start, int& size, int first, int last, int origin) {
    // The end is worked out before the start moves, so that a kept edge stays in place. With start
    // 10 and size 30, a new first edge of 20 and a kept last one give end 40, start 20 and size
    // 20.
    const int end = last == kKeep ? start + size : ToCoordinate(last) - origin;
    if (first != kKeep)
        start = ToCoordinate(first) - origin;
    size = end - start;
}

} // namespace

// Sets the present scale only; steps queued on the axes stay there.
void DynamicWidget::SetScale(double x, double y) {
    mScaleX.value = x;
    mScaleY.value = y;
    mTransformStale = true;
    MarkDirty();
}

void DynamicWidget::MultiplyScale(double factorX, double factorY) {
    SetScale(mScaleX.value * factorX, mScaleY.value * factorY);
}

// A speed of 0 sets the scale at once and queues nothing. Without `queue` the waiting steps of
// both axes are dropped first, whatever the speed.
void DynamicWidget::ScaleTo(double scale, double speed, bool queue) {
    for (ScaleAxis* axis : {&mScaleX, &mScaleY}) {
        if (!queue)
            axis->steps.clear();
        if (speed != 0)
            axis->Append(scale, speed);
    }
    if (speed == 0)
        SetScale(scale, scale);
}

void DynamicWidget::PulseScale(double first, double second, double speed) {
    PulseScaleX(first, second, speed);
    PulseScaleY(first, second, speed);
}

Rect DynamicWidget::GetScaledRect() const {
    // Scaling keeps the centre in place, so half of the lost size goes to each side. A widget at x
    // = 10 and 100 wide, scaled by 0.5, starts at 35 and is 50 wide.
    return {mX + ToCoordinate((1 - mScaleX.value) * mWidth / 2),
            mY + ToCoordinate((1 - mScaleY.value) * mHeight / 2), ToCoordinate(mWidth * mScaleX.value),
            ToCoordinate(mHeight * mScaleY.value)};
}

int DynamicWidget::GetScaledLeft() const {
    return GetScaledRect().x;
}

int DynamicWidget::GetScaledTop() const {
    return GetScaledRect().y;
}

int DynamicWidget::GetScaledRight() const {
    return GetScaledLeft() + GetScaledRect().width;
}

int DynamicWidget::GetScaledBottom() const {
    return GetScaledTop() + GetScaledRect().height;
}

void DynamicWidget::FadeTo(double opacity, double speed, bool removeWhenDone) {
    mOpacity.Start(opacity, speed);
    // The flag is only ever switched on here, and MoveTo shares it. A later call that passes false
    // does not take back an earlier request for removal.
    mRemoveWhenDone |= removeWhenDone;
    MarkDirty();
}

double DynamicWidget::GetOpacity() const {
    // The pulse is kept as a share of the opacity, so it shrinks along with a fade. A base of 0.5
    // and an amplitude of 0.25 give a ratio of 0.5: where the oscillator gives 1 the result is
    // 0.75, and once the opacity has faded to 0.2 it is 0.3.
    return mPulseRatio != 0 ? mOpacity.value + mPulse.GetValue() * mPulseRatio * mOpacity.value
                            : mOpacity.value;
}

int DynamicWidget::GetAlpha() const {
    // The pulse can carry the opacity below 0 or above 1, hence the clamp.
    return std::clamp(TruncateToInt(GetOpacity() * 255), 0, 255);
}

void DynamicWidget::SetOpacityPulse(double base, double amplitude, double period) {
    mOpacity.value = base;
    // A base of 0 has no ratio to express, so it turns the pulse off.
    mPulseRatio = base != 0 ? amplitude / base : 0;
    mPulse.SetPeriod(period, false);
}

void DynamicWidget::SaturateTo(double saturation, double speed) {
    mSaturation.Start(saturation, speed);
}

void DynamicWidget::LightenTo(double luminance, double speed) {
    mLuminance.Start(luminance, speed);
}

void DynamicWidget::Bob(double height, double period, bool randomPhase, bool keepPhase) {
    // Taken before the height and period change, as RandomizePhase needs the place where the
    // picture was last seen. Without a random phase the widget is not moved to make up for the
    // change.
    const FPoint oldOffset = GetDrawOffset();
    mBobHeight = height;
    mBob.SetPeriod(period, keepPhase);
    if (randomPhase)
        RandomizePhase(mBob, oldOffset);
}

void DynamicWidget::Sway(double width, double height, double period, bool randomPhase, bool keepPhase) {
    const FPoint oldOffset = GetDrawOffset();
    mSwaySize = {width, height};
    mSway.SetPeriod(period, keepPhase);
    if (randomPhase)
        RandomizePhase(mSway, oldOffset);
}

void DynamicWidget::RandomizePhase(Oscillator& oscillator, FPoint oldOffset) {
    oscillator.phase = RandFloat(float(2 * oscillator.periodOverPi));
    // The widget moves so that its picture does not.
    const FPoint offset = GetDrawOffset();
    // If the offset goes from 3 to 8, the widget moves by -5. Positions are turned into
    // coordinates here, so the match is only as exact as that conversion.
    Move(ToCoordinate(GetX() + oldOffset.x - offset.x), ToCoordinate(GetY() + oldOffset.y - offset.y));
}

FPoint DynamicWidget::GetDrawOffset() const {
    // Starts with the part of the exact position that mX and mY do not hold, so slow glides are
    // drawn smoothly.
    FPoint offset{GetX() - mX, GetY() - mY};
    if (mSwaySize != FPoint{}) {
        const double swing = mSway.GetValue();
        offset.x += mSwaySize.x * swing;
        // The absolute value makes the path a V: y goes out and back on each side of the middle.
        // With a size of 10 by 4, swings of -0.5 and 0.5 give (-5, 2) and (5, 2).
        offset.y += mSwaySize.y * std::abs(swing);
    }
    if (mBobHeight != 0)
        offset.y += mBobHeight * mBob.GetValue();
    return offset;
}

void DynamicWidget::AdvanceOscillators(double fraction) {
    // An oscillator without effect keeps its phase and asks for no redraw.
    const auto advance = [&](Oscillator& oscillator, bool running) {
        if (!running)
            return;
        oscillator.phase += fraction;
        MarkDirty();
    };
    advance(mPulse, mPulseRatio != 0);
    advance(mBob, mBobHeight != 0);
    advance(mSway, mSwaySize != FPoint{});
}

void DynamicWidget::ShowFrame(FrameCycle& cycle, int frame) {
    // The timer restarts even when the frame is already the one asked for.
    cycle.timer = 0;
    if (cycle.frame == frame)
        return;
    cycle.frame = frame;
    MarkDirty();
}

void DynamicWidget::CycleFrames(int rate, int cycles, int mode, int minimum, int maximum, int timerStart) {
    // The last frame is fixed from the image set at this moment; a later change of image does not
    // alter it.
    mFrames.Start(rate, cycles, mode, minimum, ResolveLastFrame(maximum, mImage), timerStart);
}

void DynamicWidget::CycleMaskFrames(int rate, int cycles, int mode, int minimum, int maximum) {
    mMaskFrames.Start(rate, cycles, mode, minimum, ResolveLastFrame(maximum, mMaskImage), 0);
}

void DynamicWidget::Flash(int interval, int cycles, int timerStart) {
    const int period = TruncateToInt(2.0 * interval);
    // The start is capped at the last tick of the period. An interval of 10 gives a period of 20,
    // so a start of 50 becomes 19 and the next update begins a new cycle. An interval of 0 gives a
    // period of 0, which switches blinking off.
    mBlink = {std::min(timerStart, std::max(period, 1) - 1), period, cycles};
    MarkDirty();
}

void DynamicWidget::UpdateBlink() {
    if (mBlink.period <= 0)
        return;
    const bool blinkOver = ++mBlink.timer >= mBlink.period;
    if (blinkOver)
        mBlink.timer = 0;
    // These are the two ticks at which Draw changes between shown and hidden; the others need no
    // redraw.
    if (mBlink.timer == 0 || mBlink.timer == mBlink.period / 2)
        MarkDirty();
    // A count that starts at 0 or below never runs out. Otherwise the widget is removed when its
    // last cycle ends.
    if (blinkOver && mBlink.cyclesLeft > 0 && --mBlink.cyclesLeft == 0)
        RemoveFromParent();
}

// Edges equal to kKeep stay as they are. Both kinds of clip are given in the coordinates of mX and
// mY, but a moving one is stored relative to the widget: with mX at 100, a left edge of 120 is
// stored as 20 and then follows the widget.
void DynamicWidget::SetClipRect(int left, int top, int right, int bottom, bool moving) {
    Rect& clip = moving ? mMovingClip : mFixedClip;
    SetEdges(clip.x, clip.width, left, right, moving ? mX : 0);
    SetEdges(clip.y, clip.height, top, bottom, moving ? mY : 0);
}

int DynamicWidget::GetVisibleBottom() const {
    return std::min(
        {mY + mHeight, mFixedClip.y + mFixedClip.height, mY + mMovingClip.y + mMovingClip.height});
}

void DynamicWidget::Flip(bool vertical) {
    (vertical ? mFlip.y : mFlip.x) *= -1;
    mTransformStale = true;
    MarkDirty();
}

void DynamicWidget::ShearTo(double x, double y, double originX, double originY, double speed,
                            double acceleration, double decay) {
    x = UnlessKept(x, mShearX.value);
    y = UnlessKept(y, mShearY.value);
    mShearDecay = decay;
    mShearX.origin = originX;
    mShearY.origin = originY;
    mTransformStale = true;

    if (speed == 0) {
        // Fresh axes put the other members back to their defaults, which ends a shear still in
        // progress.
        mShearX = {.value = x, .origin = originX};
        mShearY = {.value = y, .origin = originY};
        return;
    }
    const double dx = x - mShearX.value, dy = y - mShearY.value;
    const double distance = std::hypot(dx, dy);
    // Nothing to do, and the divisions below need a distance above 0.
    if (distance == 0)
        return;
    if (speed < 0)
        speed = kStandardShearSpeed;
    // The speed is shared out in proportion to the way, so that both axes finish together. For a
    // way of (0.3, 0.4) and a speed of 0.01 the rates are 0.006 and 0.008, which is 50 steps for
    // either axis when there is no acceleration.
    mShearX.Start(x, dx * speed / distance, acceleration);
    mShearY.Start(y, dy * speed / distance, acceleration);
}

} // namespace larkmead
