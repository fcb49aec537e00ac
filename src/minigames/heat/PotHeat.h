#pragma once

#include "cooking/VerticalMeter.h"
#include "data/ScriptRecord.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// What the boiling steps share: the pot's heat follows the heat slider slowly and with a wobble, shows on a
// meter, and picks one of the definition's states, each of which begins at a heat (its `position`).
namespace larkmead {

class HeatSlider;
class SliderListener;

/// Where the heat is heading for the slider value `value` at update `clock` with the wobble's phase.
double TargetPotHeat(double value, int clock, int wobblePhase);

/// The heat one update later: a part `speed` of the way from `heat` to where the slider sends it, within 0
/// and 1.
double NextPotHeat(double heat, double speed, double value, int clock, int wobblePhase);

/// Sets the slider to the heat the step begins with and tells `listener`; the slider stays disabled, with
/// its hint showing, until play starts.
void PrepareHeatSlider(HeatSlider& slider, SliderListener& listener, double value);

/// The state after one update at that heat: at most one step up or down, never outside the list.
template <typename State>
int NextHeatState(const std::vector<State>& states, int index, double heat) {
    const int last = static_cast<int>(states.size()) - 1;
    index = std::clamp(index, 0, std::max(last, 0));
    if (states.empty())
        return 0;
    if (heat < states[index].position)
        return std::max(index - 1, 0);
    if (index < last && heat >= states[index + 1].position)
        return index + 1;
    return index;
}

/// The "state" elements of the definition from `from` on, each made by `read`; a state's "meter" image
/// becomes a zone of the meter from its position up.
template <typename State>
std::vector<State> ReadHeatStates(const ScriptElements& parameters, std::size_t from, VerticalMeter& meter,
                                  State (*read)(const ScriptElement&)) {
    std::vector<State> states;
    for (std::size_t i = from; i < parameters.size(); ++i) {
        if (parameters[i].Tag() != L"state")
            continue;
        states.push_back(read(parameters[i]));
        if (parameters[i].Has(L"meter"))
            meter.AddZone(GetRequiredImage(parameters[i].Get(L"meter")), states.back().position);
    }
    return states;
}

} // namespace larkmead
