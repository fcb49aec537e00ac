#pragma once

#include "data/ScriptRecord.h"

#include <string>

// What the step-card minigames (the pan, the stew pot, the mixer, the food processor) share when an
// ingredient goes into their vessel.
namespace larkmead {

class PourIngredient;
class Widget;

/// A measuring cup pouring `food` into the vessel. Every step-card vessel is poured into from the same place
/// above its corner, so that the stream lands inside it.
PourIngredient* NewCupPour(const Widget& vessel, const std::wstring& food);

/// Names the images that a "step" command's ingredient needs: its choice icon for the ingredient actions,
/// the shaker for "shake", the cup's stream for "pour".
void RequireCardIngredientImages(const ScriptElement& command);

} // namespace larkmead
