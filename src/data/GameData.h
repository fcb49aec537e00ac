#pragma once

#include "data/ScriptRecord.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// The game's content. These tables have no lock: the loading thread fills them, and nothing else may look
// at them until it has finished.
namespace larkmead {

class Image;

struct ChefInfo {
    /// Also the stem of the chef's image names.
    std::wstring chefName;
    /// Where the head sits on the body.
    int headX = 0;
    /// The y of the body's lower edge.
    int bottom = 0;
    int textX = 0;
    int textY = 0;
};

struct Country {
    /// Also names the country's recipe file and its category.
    std::wstring name;
    int index = 0;
    std::wstring displayName;
    ChefInfo chef;
    std::wstring trophyName;
    /// Music ids; negative for none.
    int menuMusic = -1;
    std::vector<int> music;
};

struct Recipe {
    /// Key of the player's progress and stem of the localisation keys.
    std::wstring id;
    std::vector<ScriptRecord> steps;
    /// The on-demand images its steps need.
    std::set<std::wstring> preloadImages;
    /// The plate under the finished dish; null without a "final" step.
    Image* plateImage = nullptr;
};

struct Exam : Recipe {
    bool isSkillTest = false;
    /// The minigame shows and scores the raw count of successes.
    bool skillCountMode = false;
};

/// The recipes and exams of one country.
struct Category {
    std::wstring name;
    std::vector<Recipe> recipes;
    std::vector<Exam> exams;
};

/// A decoration of a minigame's screen.
struct MinigameAddItem {
    enum Mode { kNormalRuns = 1, kSkillTests = 2 };

    int x = 0;
    int y = 0;
    /// `Mode` bits.
    int modes = kNormalRuns | kSkillTests;
    std::wstring version;
    std::wstring image;
};

struct MinigameInfo {
    std::wstring name;
    /// The `minigame` element itself, then its children other than `add`. Never empty.
    ScriptElements parameters;
    std::vector<MinigameAddItem> addItems;
    /// The on-demand images in the minigame's own folder.
    std::set<std::wstring> assetNames;
};

struct SparklePoint {
    int x = 0;
    int y = 0;

    bool operator==(const SparklePoint&) const = default;
};

struct TrophyInfo {
    std::wstring name;
    /// One column for each level; null when the image is missing.
    Image* image = nullptr;
    int x = 0;
    int y = 0;
    /// At least one set for each column of the image.
    std::vector<std::vector<SparklePoint>> sparkleSets;
};

extern std::vector<Country> CountryList;
extern std::map<std::wstring, int> CountryIndexMap;
extern std::map<std::wstring, ChefInfo> ChefInfoMap;
/// Entry i belongs to country i.
extern std::vector<Category> CategoryList;
extern std::map<std::wstring, MinigameInfo> MinigameInfoMap;
extern std::map<std::wstring, TrophyInfo> TrophyInfoMap;
/// The levels of the score trophy, in file order.
extern std::vector<int> TrophyScoreThresholds;

/// The category of the country with that index; an empty one for an index no country has.
Category& GetCategory(int index);

/// The definition of a step kind; an unknown kind gets a nameless one with one empty parameter element.
MinigameInfo& GetMinigameInfo(const std::wstring& name);

/// Empties the tables above.
void ClearGameData();

} // namespace larkmead
