#pragma once

#include "data/ScriptRecord.h"

#include <string>

// While the recipes are read, image listers name the images each step will need, so that a recipe's
// on-demand images can be loaded before it starts. They report through `RequireRecipeImage`.
namespace larkmead {

/// Takes the parameters of the step kind's definition and the elements of the step.
using ImageLister = void (*)(const ScriptElements& parameters, const ScriptElements& step);

/// Runs for every step: the definition's images of the step's version, and the step's own images.
void ListStepImages(const ScriptElements& parameters, const ScriptElements& step);

/// For scripted step kinds: the images of the animations the step names.
void ListScriptedStepImages(const ScriptElements& parameters, const ScriptElements& step);

/// The images of an animation script and of the scripts it names.
void ListAnimationImages(const std::wstring& animation);

/// The step kind's own lister; null when `ListStepImages` finds all it needs.
ImageLister FindImageLister(const std::wstring& stepKind);

} // namespace larkmead
