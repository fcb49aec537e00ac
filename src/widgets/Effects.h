#pragma once

#include <deque>

// The small state machines a `DynamicWidget` is made of. Speeds are per update; `fraction` is the number of
// updates that have passed.
namespace larkmead {

/// A value that fades toward a target at a steady speed.
struct Fader {
    double value = 1;
    double target = 0;
    double speed = 0;

    /// Speed 0 sets the value at once; a negative speed is the standard one.
    void Start(double to, double newSpeed);
    void Advance(double fraction);
};

/// A sine wave whose half cycle lasts one period.
struct Oscillator {
    double phase = 0;
    double periodOverPi = 0;

    /// A period that is not positive is the standard one.
    void SetPeriod(double period, bool keepPhase);
    double GetValue() const;
};

/// The scale along one axis, and the steps it is still to go through.
struct ScaleAxis {
    struct Step {
        double scale;
        double speed;
    };

    double value = 1;
    double target = 1;
    double speed = 0;
    /// The running step stays at the front until it is reached.
    std::deque<Step> steps;

    void Append(double scale, double stepSpeed);
    void Pulse(double first, double second, double stepSpeed);
    void Advance(double fraction);
    /// Heads for the front step; stops when there is none.
    void NextScaleStep();
};

/// The shear along one axis.
struct ShearAxis {
    double value = 0;
    double target = 0;
    double origin = 0;
    double speed = 0;
    double topSpeed = 0;
    double acceleration = 0;

    void Start(double to, double newTopSpeed, double newAcceleration);
    /// The work of a whole update.
    void Decay(double factor);
    void Advance(double fraction);
    bool IsMoving() const { return speed != 0 || acceleration != 0; }
};

/// Steps through the frames of an image.
struct FrameCycle {
    static constexpr int kForward = 1;
    static constexpr int kBackward = -1;
    static constexpr int kBackAndForth = 0;

    int frame = 0;
    int timer = 0;
    /// Updates per frame; 0 while not cycling.
    int rate = 0;
    /// Ends still to be reached; 0 cycles for ever.
    int cyclesLeft = 0;
    int step = 1;
    int mode = kForward;
    int minimum = 0;
    int maximum = 0;

    void Start(int newRate, int cycles, int newMode, int first, int last, int timerStart);
    /// The work of a whole update. True when it took a step.
    bool Update();
};

/// Whether a value moving at this speed has reached or passed its target.
constexpr bool HasReached(double value, double target, double speed) {
    return speed > 0 ? value >= target : value <= target;
}

} // namespace larkmead
