#include "menus/MenuProgress.h"

#include "cooking/TrophyLevels.h"
#include "data/GameData.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"

#include <algorithm>

namespace larkmead {

ProfileState& GetShownProgress() {
    if (ProfileState* state = GetCurrentProfileState())
        return *state;
    // Before anyone has entered a name the screens show a new player's progress.
    static ProfileState standIn;
    // The one object lives until the program ends, so entries added by one screen are still there
    // for the next.
    return standIn;
}

CategoryProgress& GetCategoryProgress(const std::wstring& categoryName) {
    return GetShownProgress().categories[categoryName];
}

const Country* GetCountryByName(const std::wstring& name) {
    const auto index = CountryIndexMap.find(name);
    // An index outside the list is treated like an unknown name: with 5 countries, 5 is refused.
    if (index == CountryIndexMap.end() || index->second < 0 || index->second >= int(CountryList.size())) {
        os::LogWarningOnce("There is no country \"" + text::ToUtf8(name) + "\" in countries.xml");
        return nullptr;
    }
    return &CountryList[index->second];
}

void ReportUnknownProgress() {
    ProfileState* state = GetCurrentProfileState();
    if (!state)
        return;
    for (const auto& [name, progress] : state->categories) {
        const auto index = CountryIndexMap.find(name);
        if (index == CountryIndexMap.end()) {
            os::LogWarningOnce("The player's progress names the country \"" + text::ToUtf8(name) +
                               "\", which the game's data does not have");
            // Without an index there is no category to check the recipes and exams against.
            continue;
        }
        const Category& category = GetCategory(index->second);
        const auto report = [&](const auto& records, const auto& entries, const char* kind) {
            for (const auto& entry : entries) {
                if (std::ranges::none_of(records,
                                         [&](const auto& record) { return record.id == entry.first; }))
                    os::LogWarningOnce("The player's progress names the " + std::string(kind) + " \"" +
                                       text::ToUtf8(entry.first) + "\" of \"" + text::ToUtf8(name) +
                                       "\", which the game's data does not have");
            }
        };
        report(category.recipes, progress.recipes, "recipe");
        report(category.exams, progress.exams, "exam");
    }
}

std::vector<AwardLevel> CollectAwardLevels(ProfileState& state) {
    std::vector<AwardLevel> awards;
    // Indexing adds an empty entry for a country without progress, which is why the state is not
    // const. With 5 countries the list has 9 entries: "stars" is at 5 and "clock" at 8.
    for (const Country& country : CountryList)
        awards.push_back(
            {country.trophyName, GradeToTrophyLevel(state.categories[country.name].recipeGrade)});
    awards.push_back({L"stars", GradeToTrophyLevel(state.recipeGrade)});
    awards.push_back({L"final", GradeToTrophyLevel(state.examGrade)});
    awards.push_back({L"trophy", ScoreTrophyLevel(state.score)});
    awards.push_back({L"clock", 0});
    return awards;
}

} // namespace larkmead
