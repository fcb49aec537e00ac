/*
 * Sets up a centred, turning star and copies its pulsing opacity into its scale, so that size and
 * brightness change together.
 */
#include "widgets/Sparkle.h"

#include "platform/os/Random.h"
#include "widgets/RequiredAssets.h"

#include <numbers>

namespace larkmead {

namespace {

constexpr double kPulseBase = 0.7;
constexpr double kPulseAmplitude = 0.3;
constexpr double kPulsePeriod = 50;
constexpr double kSpinSpeed = -1;

} // namespace

Sparkle::Sparkle(int x, int y, double peak) : DynamicWidget(x, y, GetRequiredImage(L"trophy_sparkle")) {
    PlaceAt(mX - mWidth / 2, mY - mHeight / 2);
    // Base and amplitude add up to the peak: 0.7 + 0.3 = 1 times `peak`.
    SetOpacityPulse(kPulseBase * peak, kPulseAmplitude * peak, kPulsePeriod);
    RotateBy(Rand(360), 0);
    Spin(kSpinSpeed);
    // Reads the period set up by the pulse above, so it must follow it; the random phase sets
    // sparkles apart.
    mPulse.phase = RandFloat(float(mPulse.periodOverPi * 2 * std::numbers::pi));
}

void Sparkle::UpdateFractionSelf(float fraction) {
    DynamicWidget::UpdateFractionSelf(fraction);
    const double opacity = GetOpacity();
    SetScale(opacity, opacity);
}

} // namespace larkmead
