#pragma once

#include "cooking/ImageListers.h"

#include <memory>
#include <string>

namespace larkmead {

class Minigame;
class RecipeRun;

using MinigameFactory = std::unique_ptr<Minigame> (*)(RecipeRun* run);

/// Makes a minigame class of the registry: `&MakeMinigame<Boil>`.
template <typename Kind>
std::unique_ptr<Minigame> MakeMinigame(RecipeRun* run) {
    return std::make_unique<Kind>(run);
}

/// One step kind: its name in the recipe files, its minigame, and what it adds to the recipe's images.
struct StepKind {
    const wchar_t* name;
    /// Null for a kind that is not built yet: such a step is skipped.
    MinigameFactory factory;
    /// Null when `ListStepImages` finds every image the kind needs.
    ImageLister lister;
};

/// The kind of that name, or null.
const StepKind* FindStepKind(const std::wstring& name);

/// For tests: a kind of their own, or one that replaces a kind of the table. Cleared by
/// `ClearExtraStepKinds`.
void RegisterExtraStepKind(const std::wstring& name, MinigameFactory factory, ImageLister lister = nullptr);
void ClearExtraStepKinds();

} // namespace larkmead
