#include "e2e/RoadWalker.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

// Every demo recipe, exam and skill test cooked from the map and its island's lists by a casual player (see
// CasualPlay): one who sees only what is drawn, reacts after 0.3 s, aims 10 pixels off, moves at a hand's
// speed and looks at each step before playing it. A new player must be able to win every scored step.
namespace larkmead {
namespace {

using namespace test;

/// The demo recipes, exams and skill tests, each cooked by its own test so that they run side by side.
const char* const kCookedCasually[] = {
    // Brinholm.
    "harbour_mash", "carrot_coins", "kettle_bread", "brinholm_exam", "brinholm_skill",
    // Solmara.
    "terrace_salad", "red_dip", "hillside_sausages", "garden_pan", "sunny_eggs", "garden_aioli", "sun_soup",
    "sun_crepes", "star_biscuits", "hillside_potatoes", "terrace_flatbread", "garden_leaves", "sun_fingers",
    "cocoa_cream", "terrace_platter", "terrace_eggs", "hillside_gnocchi", "terrace_tagliatelle",
    "solmara_exam", "solmara_skill",
    // Kelvoa.
    "mango_fan", "lagoon_cream", "mango_pancakes", "island_fruit", "lagoon_prawns", "reef_fritters",
    "lagoon_rice", "sunrise_pancakes", "lagoon_brulee", "golden_mango", "island_ribs", "harbour_loaf",
    "reef_rolls", "coconut_bites", "mango_cupcakes", "island_cutlets", "harbour_pilaf", "lagoon_smoothies",
    "reef_ravioli", "kelvoa_exam", "kelvoa_skill"};

/// Where a recipe or exam stands: its island, its place in the island's list, and whether it is an exam.
struct Entry {
    int category = -1;
    int index = -1;
    bool exam = false;
};

Entry FindEntry(const std::wstring& id) {
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        const Category& category = CategoryList[c];
        for (int r = 0; r < static_cast<int>(category.recipes.size()); ++r) {
            if (category.recipes[r].id == id)
                return {c, r, false};
        }
        for (int e = 0; e < static_cast<int>(category.exams.size()); ++e) {
            if (category.exams[e].id == id)
                return {c, e, true};
        }
    }
    return {};
}

class CasualRoadTest : public RoadWalker, public testing::WithParamInterface<const char*> {};

TEST_P(CasualRoadTest, EveryScoredStepReachesFullMarks) {
    const std::string name = GetParam();
    const Entry entry = FindEntry(text::ToWide(name));
    ASSERT_GE(entry.category, 0) << "no demo recipe or exam " << name;
    // The player has cooked the island's recipes: its exams are open.
    GetCurrentProfileState()->categories[CategoryList[entry.category].name].examUnlocked = true;

    const CasualPlay casual(static_cast<unsigned>(std::hash<std::string>{}(name)));
    const std::vector<PlayedStep> played = Cook(entry.category, entry.index, entry.exam);
    ASSERT_NE(CurrentRecipeRun, nullptr);
    const RecipeRun& run = *CurrentRecipeRun;
    if (run.IsCountedSkillTest()) {
        // A skill test that counts scores what was done in the time; its top grade is its full marks.
        EXPECT_EQ(run.mGrade, 10) << "scored " << run.mPointsEarned;
        return;
    }
    EXPECT_GT(ExpectPlayedWell(played), 0) << "no step was scored";
    EXPECT_EQ(run.mGrade, 10);
}

INSTANTIATE_TEST_SUITE_P(Demo, CasualRoadTest, testing::ValuesIn(kCookedCasually),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

class CasualRoadListTest : public RoadWalker {};

TEST_F(CasualRoadListTest, NamesEveryDemoRecipeAndExam) {
    std::set<std::string> demo;
    for (const Category& category : CategoryList) {
        for (const Recipe& recipe : category.recipes)
            demo.insert(text::ToUtf8(recipe.id));
        for (const Exam& exam : category.exams)
            demo.insert(text::ToUtf8(exam.id));
    }
    EXPECT_EQ(demo, std::set<std::string>(std::begin(kCookedCasually), std::end(kCookedCasually)));
}

} // namespace
} // namespace larkmead
