/*
 * Holds the shared content tables and two lookups that give a usable reference even for an unknown
 * key. A bad index gets a scratch category outside the list, while an unknown minigame name is
 * entered in its map.
 */
#include "data/GameData.h"

#include "platform/os/Log.h"

namespace larkmead {

std::vector<Country> CountryList;
std::map<std::wstring, int> CountryIndexMap;
std::map<std::wstring, ChefInfo> ChefInfoMap;
std::vector<Category> CategoryList;
std::map<std::wstring, MinigameInfo> MinigameInfoMap;
std::map<std::wstring, TrophyInfo> TrophyInfoMap;
std::vector<int> TrophyScoreThresholds;

Category& GetCategory(int index) {
    if (index >= 0 && index < std::ssize(CategoryList))
        return CategoryList[index];

    os::LogWarningOnce("There is no recipe category number " + std::to_string(index));
    // A fresh one every time: what one caller writes into it never reaches the next.
    thread_local Category empty;
    // Calls on one thread share this object, so the next bad index also empties a reference handed
    // out earlier.
    empty = {};
    return empty;
}

MinigameInfo& GetMinigameInfo(const std::wstring& name) {
    auto [entry, isNew] = MinigameInfoMap.try_emplace(name);
    // Only a new entry needs the element; a known one is left as it is.
    if (isNew)
        entry->second.parameters.emplace_back();
    return entry->second;
}

void ClearGameData() {
    CountryList.clear();
    CountryIndexMap.clear();
    ChefInfoMap.clear();
    CategoryList.clear();
    MinigameInfoMap.clear();
    TrophyInfoMap.clear();
    TrophyScoreThresholds.clear();
}

} // namespace larkmead
