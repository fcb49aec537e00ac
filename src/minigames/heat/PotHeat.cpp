/*
 * Moves a pot's heat towards a target set by the slider and two slow waves, and readies the slider
 * for a step.
 */
#include "minigames/heat/PotHeat.h"

#include "cooking/StoveControls.h"
#include "widgets/Listeners.h"

#include <cmath>

namespace larkmead {

double TargetPotHeat(double value, int clock, int wobblePhase) {
    const double t = clock;
    // Wobble aside, a slider value of 1/3 aims at heat 0 and 2/3 at heat 1; NextPotHeat clamps
    // what lies beyond.
    return 3 * (value + 0.04 * std::sin(t / 100) - 0.06 * std::cos(wobblePhase + t / 230)) - 1;
}

double NextPotHeat(double heat, double speed, double value, int clock, int wobblePhase) {
    const double target = TargetPotHeat(value, clock, wobblePhase);
    return std::clamp((1 - speed) * heat + speed * target, 0.0, 1.0);
}

void PrepareHeatSlider(HeatSlider& slider, SliderListener& listener, double value) {
    slider.SetValue(value);
    listener.OnSliderValue(slider.mId, slider.mValue);
    slider.SetHintShown(true);
    slider.SetDisabled(true);
}

} // namespace larkmead
