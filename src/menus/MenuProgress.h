#pragma once

#include "data/Profiles.h"

#include <string>
#include <vector>

// What the screens on the road to a recipe read of the selected player's progress.
namespace larkmead {

struct Country;

/// The selected player's progress; while no player is selected, a stand-in that starts empty (the screens
/// may fill it in freely), so that a screen never has to check.
ProfileState& GetShownProgress();

/// The player's progress in the category of that name, made empty when missing.
CategoryProgress& GetCategoryProgress(const std::wstring& categoryName);

/// The country of that name, or null (logged once) when the data has none.
const Country* GetCountryByName(const std::wstring& name);

/// Logs, once each, the categories, recipes and exams of the selected player's progress that the game's
/// data does not have. The screens go on without them.
void ReportUnknownProgress();

/// One trophy of the shelf and the level the player has earned; -1 for none yet.
struct AwardLevel {
    std::wstring name;
    int level = -1;
};

/// The whole shelf in order: one trophy for each country (from its recipe grade), "stars" (the lowest
/// recipe grade), "final" (the lowest exam grade), "trophy" (the score) and "clock" (always level 0).
std::vector<AwardLevel> CollectAwardLevels(ProfileState& state);

} // namespace larkmead
