#pragma once

#include "app/IntroScreen.h"
#include "widgets/PassiveWidget.h"

#include <vector>

namespace larkmead {

/// A letter of the maker's name. It falls, overshoots its place once and springs back to it.
class LogoLetter : public PassiveWidget {
public:
    LogoLetter(int x, int y, Image* image);

    void Drop();
    /// Gives way under the rider, which moves with the letter until that rests again.
    void Tilt(Image* image, int dx, int dy, double velocity, PassiveWidget* rider);
    void UpdateFraction(float fraction) override;

    /// Set when the drop has ended; the screen clears it.
    bool mLanded = false;

private:
    /// Pixels per update, downwards; 0 at rest.
    double mVelocity = 0;
    double mTargetY = 0;
    double mSpringFactor = 0;
    bool mFalling = false;
    PassiveWidget* mRider = nullptr;
    double mRiderOffset = 0;
};

/// Hops in, bounces on two letters and lands as the last one.
class LogoBall : public PassiveWidget {
public:
    LogoBall();

    void Update() override;
    void UpdateFraction(float fraction) override;
    void Draw(Graphics* g) override;

    bool HasLanded() const { return mSpeedX == 0; }
    double GetSpeedY() const { return mSpeedY; }
    int GetBounceCount() const { return mBounceCount; }

    /// Set at each bounce; the screen clears it.
    bool mBounced = false;

private:
    static constexpr int kFlying = -1;

    double mSpeedX = 4.41;
    double mSpeedY = -9.6;
    int mBounceCount = 0;
    int mSquashCount = kFlying;
};

/// The maker's animated name.
class LogoScreen : public IntroScreen {
public:
    LogoScreen();

    void UpdateFraction(float fraction) override;
    void Draw(Graphics* g) override;

private:
    void TiltLetter(size_t index, int dx, int dy);

    std::vector<LogoLetter*> mLetters;
    LogoBall* mBall = nullptr;
    Image* mTrail;
    Image* mMark;
};

} // namespace larkmead
