#pragma once

#include "render/DrawModeState.h"
#include "render/Rect.h"
#include "render/Transform.h"
#include "widgets/Effects.h"
#include "widgets/Motion.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RemovalListener.h"

#include <deque>
#include <memory>

namespace larkmead {

/// An image that glides, turns, scales, fades, sways, blinks and cycles its frames.
///
/// Speeds are per update: 0 means at once and a negative one picks a default. Positions are the top-left
/// corner in the parent; `kKeep` keeps a coordinate. Angles are degrees, counter-clockwise.
class DynamicWidget : public PassiveWidget {
public:
    /// Columns or rows other than 0 are written into the image's frame grid.
    DynamicWidget(int x, int y, Image* image, double opacity = 1, int columns = 0, int rows = 0);
    ~DynamicWidget() override;

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;
    /// A jump.
    void Move(int x, int y) override;
    bool IsPointVisible(int x, int y) override;
    bool Contains(int x, int y) const override;
    Rect GetInsetRect() const override;
    void OnRemovedFromParent(WidgetContainer* parent) override;

    /// Whether anything that has an end is under way. Spinning, blinking, pulsing, bobbing, swaying and
    /// endless frame cycles have none.
    virtual bool IsMoving() const;

    // The image.
    /// The present image will be deleted with the widget.
    void TakeImageOwnership();
    bool OwnsImage() const;
    /// Keeps the centre where it is. The new image is not owned.
    void ReplaceImage(Image* image);

    // Motion.
    /// Glides to (x + dx, y + dy), or jumps there without speed and acceleration. `removeWhenDone` stays
    /// set: the widget removes itself once nothing moves. `queue` waits for the running glide to arrive.
    void MoveTo(double x, double y, double dx = 0, double dy = 0, bool removeWhenDone = false,
                double speed = 0, double accelerationX = 0, double accelerationY = 0, double decayX = 1,
                double decayY = 1, bool queue = false);
    /// Glides along a parabola; a positive curvature is a hop. Does nothing without a change of x.
    void ArcTo(int x, int y, double curvature, double speed);
    void CircleAround(int centerX, int centerY, double angle, double speed);
    bool IsCircling() const { return mCircle.speed != 0; }
    void SetTarget(double x, double y);
    void SetAcceleration(double x, double y) { mAcceleration = {x, y}; }
    void SetVerticalAcceleration(double acceleration) { SetAcceleration(0, acceleration); }
    /// Factors applied to the velocity once per update.
    void SetDecay(double x, double y) { mDecay = {x, y}; }
    /// Also leaves both decay factors at 0, as every arrival does.
    void StopMotion();
    void ClearQueuedMoves() { mMoveQueue.clear(); }
    /// Holds motion and fades for that many more updates.
    void AddDelay(int updates) { mHoldCounter += updates; }

    // Rotation.
    void RotateBy(double degrees, double speed);
    /// Turns without end; 0 stops any rotation.
    void Spin(double speed);
    void SetRotationAxis(float x, float y, float z);
    /// The point to turn about, in pixels from the top-left corner.
    void SetRotationPivot(float x, float y, float z);
    double GetRotation() const { return mRotation; }

    // Scale, about the centre.
    void SetScale(double x, double y);
    void MultiplyScale(double factorX, double factorY);
    void ScaleTo(double scale, double speed, bool queue = false);
    /// Goes to `first` and then to `second` times the present scale.
    void PulseScale(double first, double second, double speed);
    void PulseScaleX(double first, double second, double speed) { mScaleX.Pulse(first, second, speed); }
    void PulseScaleY(double first, double second, double speed) { mScaleY.Pulse(first, second, speed); }
    double GetScaleX() const { return mScaleX.value; }
    double GetScaleY() const { return mScaleY.value; }
    int GetScaledLeft() const;
    int GetScaledTop() const;
    int GetScaledRight() const;
    int GetScaledBottom() const;

    // Opacity and colour.
    void FadeTo(double opacity, double speed, bool removeWhenDone = false);
    /// The opacity it is drawn with, pulse included.
    double GetOpacity() const;
    /// A later fade scales the pulse with it. A full cycle takes two periods.
    void SetOpacityPulse(double base, double amplitude, double period);
    void SaturateTo(double saturation, double speed);
    void LightenTo(double luminance, double speed);

    // Offsets that change only where it is drawn. A full cycle takes two periods.
    void Bob(double height, double period, bool randomPhase = false, bool keepPhase = false);
    void Sway(double width, double height, double period, bool randomPhase = false, bool keepPhase = false);
    /// The fraction of the position, plus the sway and the bob.
    FPoint GetDrawOffset() const;

    // Frames and blinking.
    void SetFrame(int frame) { ShowFrame(mFrames, frame); }
    void SetMaskFrame(int frame) { ShowFrame(mMaskFrames, frame); }
    int GetFrame() const { return mFrames.frame; }
    int GetMaskFrame() const { return mMaskFrames.frame; }
    int GetFrameRate() const { return mFrames.rate; }
    int GetFrameTimer() const { return mFrames.timer; }
    /// Takes a step every `rate` updates until `cycles` ends are reached (0: for ever). `mode` is one of
    /// `FrameCycle`'s; a negative maximum counts back from the number of frames.
    void CycleFrames(int rate, int cycles, int mode = FrameCycle::kForward, int minimum = 0, int maximum = -1,
                     int timerStart = 0);
    void CycleMaskFrames(int rate, int cycles, int mode = FrameCycle::kForward, int minimum = 0,
                         int maximum = -1);
    /// Shows and hides for `interval` updates each, and removes itself after `cycles` blinks (0: never).
    /// A negative start hides it for that many updates first; interval 0 stops blinking.
    void Flash(int interval, int cycles, int timerStart = 0);

    // Clip, flip and shear.
    /// Edges in the parent's coordinates, of the clip that moves with the widget or of the one that stays.
    void SetClipRect(int left, int top, int right, int bottom, bool moving);
    int GetVisibleBottom() const;
    void Flip(bool vertical);
    /// The origin is relative to the centre.
    void ShearTo(double x, double y, double originX, double originY, double speed, double acceleration = 0,
                 double decay = 1);

    /// From the frame, centred on the origin, to its place about the widget's centre; and back.
    const Transform& GetDrawTransform();
    const Matrix4& GetInverseMatrix();

    /// What all dynamic widgets together hold, so that a runaway script can be stopped in time.
    struct Census {
        int widgets = 0;
        long long ownedPixels = 0;
    };
    static const Census& GetCensus();

    FPoint mTarget;
    /// To start a motion by hand after an earlier one has ended, call `SetDecay(1, 1)` too.
    FPoint mVelocity;
    FPoint mAcceleration;
    WeakRef<RemovalListener> mRemovalListener;
    /// While there is one, rotation, scale and shear are not drawn.
    Image* mMaskImage = nullptr;
    int mDrawMode = kDrawModeNormal;
    int mHoldCounter = 0;
    bool mRemoveWhenDone = false;

protected:
    /// The opacity as a colour's alpha.
    int GetAlpha() const;

    Oscillator mPulse;

private:
    struct Glide {
        double x, y, dx, dy, speed;
        FPoint acceleration, decay;
    };
    /// y = a x² + b x + c
    struct Arc {
        bool on = false;
        double a = 0, b = 0, c = 0;
    };
    struct Circle {
        Point center;
        double radius = 0, angle = 0, targetAngle = 0, speed = 0;
    };
    struct Blink {
        int timer = 0, period = 0, cyclesLeft = 0;
    };

    static constexpr Rect kNoClip{-10000, -10000, 20000, 20000};

    void ReportRemoval();
    void DeleteOwnedImage();
    /// The scaled rectangle, whatever the rotation.
    Rect GetScaledRect() const;
    void ShowFrame(FrameCycle& cycle, int frame);
    void UpdateBlink();
    void AdvanceOscillators(double fraction);
    void AdvanceRotation(double fraction);
    void AdvanceGlide(double fraction);
    void AdvanceCircle(double fraction);
    void StartQueuedMove();
    void RandomizePhase(Oscillator& oscillator, FPoint oldOffset);

    std::unique_ptr<Image> mOwnedImage;
    long long mOwnedPixels = 0;

    FPoint mDecay{1, 1};
    std::deque<Glide> mMoveQueue;
    Arc mArc;
    Circle mCircle;

    double mRotation = 0;
    double mRemainingRotation = 0;
    double mRotationSpeed = 0;
    bool mSpinning = false;
    Vector3 mAxis{0, 0, 1};
    /// From the point turned about to the centre.
    Vector3 mPivot;

    ScaleAxis mScaleX, mScaleY;
    ShearAxis mShearX, mShearY;
    double mShearDecay = 1;
    Point mFlip{1, 1};

    Fader mOpacity, mSaturation, mLuminance;
    /// The pulse's amplitude as a part of the opacity.
    double mPulseRatio = 0;
    Oscillator mBob, mSway;
    double mBobHeight = 0;
    FPoint mSwaySize;

    Blink mBlink;
    FrameCycle mFrames, mMaskFrames;

    Rect mFixedClip = kNoClip;
    /// Relative to the widget.
    Rect mMovingClip = kNoClip;

    Transform mTransform;
    Matrix4 mInverse;
    bool mTransformStale = true;
    bool mInverseStale = true;
};

} // namespace larkmead
