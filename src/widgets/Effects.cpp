/*
 * Moves animated values toward their targets, a fraction of an update at a time. A start call sets
 * a target and a signed speed, and advancing adds fraction * speed until the target is reached or
 * passed; the value then lands exactly on it. The sign of the speed decides which side counts as
 * past the target, so the two must agree. Scale steps wait in a queue and run one after the other,
 * while frame cycling counts whole updates instead of fractions.
 */
#include "widgets/Effects.h"

#include "platform/os/Numeric.h"

#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

constexpr double kStandardFadeSpeed = 0.02;
constexpr double kStandardPeriod = 100;
constexpr double kSlowestShear = 0.0001;

} // namespace

void Fader::Start(double to, double newSpeed) {
    if (newSpeed == 0) {
        value = to;
        return;
    }
    target = to;
    // Callers give a size, and the direction is worked out here: from 1 to 0 at the standard speed
    // becomes -0.02, about 50 updates.
    speed = newSpeed < 0 ? kStandardFadeSpeed : newSpeed;
    if (target < value)
        speed = -speed;
}

void Fader::Advance(double fraction) {
    if (speed == 0)
        return;
    value += fraction * speed;
    if (speed > 0 ? value > target : value < target) {
        value = target;
        speed = 0;
    }
}

void Oscillator::SetPeriod(double period, bool keepPhase) {
    const double old = periodOverPi;
    periodOverPi = (period > 0 ? period : kStandardPeriod) / std::numbers::pi;
    // The phase is stretched with the period so that the wave does not jump: phase 50 of period
    // 100 becomes 100 of 200, and both give a sine of 1.
    phase = keepPhase && old != 0 ? phase * (periodOverPi / old) : 0;
}

double Oscillator::GetValue() const {
    return periodOverPi != 0 ? std::sin(phase / periodOverPi) : 0;
}

void ScaleAxis::Append(double scale, double stepSpeed) {
    steps.push_back({scale, stepSpeed});
    // A size of 1 means that nothing was queued before, so the step starts now; otherwise it waits
    // for its turn.
    if (steps.size() == 1)
        NextScaleStep();
}

void ScaleAxis::Pulse(double first, double second, double stepSpeed) {
    // Both scales are relative to the value at the time of the call: at 2, a pulse of 1.5 and 1
    // goes to 3 and back to 2.
    steps.push_back({first * value, stepSpeed});
    steps.push_back({second * value, stepSpeed});
    NextScaleStep();
}

void ScaleAxis::Advance(double fraction) {
    if (speed == 0)
        return;
    value += fraction * speed;
    if (!HasReached(value, target, speed))
        return;
    value = target;
    // A step goes on running when the queue is emptied under it.
    if (!steps.empty())
        steps.pop_front();
    NextScaleStep();
}

void ScaleAxis::NextScaleStep() {
    if (steps.empty()) {
        speed = 0;
        return;
    }
    target = steps.front().scale;
    // Step speeds carry no direction of their own. A step of speed 0 would stay at the front,
    // since Advance returns at once.
    speed = target < value ? -steps.front().speed : steps.front().speed;
}

void ShearAxis::Start(double to, double newTopSpeed, double newAcceleration) {
    target = to;
    topSpeed = newTopSpeed;
    speed = newAcceleration != 0 ? 0 : topSpeed;
    // The acceleration takes the sign of the top speed, so a top speed of -2 with 0.5 gives -0.5.
    acceleration = topSpeed > 0 ? newAcceleration : topSpeed < 0 ? -newAcceleration : 0;
}

void ShearAxis::Decay(double factor) {
    if (acceleration != 0)
        return;
    speed *= factor;
    // Multiplying alone would leave a tiny speed that still counts as moving.
    if (std::abs(speed) < kSlowestShear)
        speed = 0;
}

void ShearAxis::Advance(double fraction) {
    if (acceleration != 0) {
        speed += fraction * acceleration;
        if (HasReached(speed, topSpeed, acceleration)) {
            speed = topSpeed;
            acceleration = 0;
        }
    }
    if (speed != 0) {
        value += fraction * speed;
        if (HasReached(value, target, speed)) {
            value = target;
            speed = 0;
            acceleration = 0;
        }
    }
}

void FrameCycle::Start(int newRate, int cycles, int newMode, int first, int last, int timerStart) {
    rate = newRate;
    // A count that can never run out would keep the widget "moving" for ever.
    cyclesLeft = rate > 0 && cycles > 0 ? cycles : 0;
    mode = newMode;
    minimum = first;
    maximum = last;
    step = mode == kBackward ? -1 : 1;
    timer = timerStart;
}

bool FrameCycle::Update() {
    if (rate <= 0)
        return false;
    // At a rate of 3, two updates only count and the third takes the step.
    if (timer < rate - 1) {
        ++timer;
        return false;
    }
    timer = 0;
    const int previous = frame;
    frame = TruncateToInt(double(frame) + step);

    bool atEnd = false;
    if (mode == kBackAndForth) {
        // Turning on the end frame itself shows it once: 0, 1, 2, 1, 0. Each turn uses up one of
        // `cyclesLeft`.
        atEnd = step > 0 ? frame >= maximum : frame <= minimum;
        if (atEnd)
            step = -step;
    } else {
        atEnd = step > 0 ? frame > maximum : frame < minimum;
    }
    // A one-way run stops on its last valid frame instead of wrapping: one cycle over 0 to 2 ends
    // on 2.
    if (atEnd && cyclesLeft != 0 && --cyclesLeft == 0) {
        rate = 0;
        if (mode != kBackAndForth)
            frame = previous;
    }

    if (frame < minimum)
        frame = maximum;
    else if (frame > maximum)
        frame = minimum;
    return true;
}

} // namespace larkmead
