/*
 * Runs the loaders over the game's own data instead of sandbox files and follows the names found
 * there to images, sounds, music and texts. The loaders fill global tables pass by pass; the test
 * then walks from countries to categories, recipes and steps.
 */
#include "data/Assets.h"
#include "data/Constants.h"
#include "data/CountryStats.h"
#include "data/DataFixture.h"
#include "data/GameData.h"
#include "data/GameStats.h"
#include "data/Localization.h"
#include "data/MinigameStats.h"
#include "data/RecipeStats.h"
#include "platform/files/Files.h"

#include <algorithm>

namespace larkmead {
namespace {

using namespace testing;

class DemoRecipesTest : public test::DataTest {
protected:
    // Runs after the base constructor, so this root replaces the one set there.
    DemoRecipesTest() { files::SetRoot(test::GameDir()); }
    ~DemoRecipesTest() override { files::SetRoot(""); }

    static void ExpectAssetsLoaded(const ScriptElements& elements) {
        for (const ScriptElement& element : elements) {
            for (const auto& [key, value] : element.attributes) {
                SCOPED_TRACE(element.source.ToString() + " " + PrintToString(value));
                // Each check reads as "another key, or the name resolves", so an attribute can
                // fail just the line meant for its key.
                EXPECT_TRUE(key != L"image" || LookupImage(value));
                EXPECT_TRUE(!key.ends_with(L"sound") || LookupSoundId(value) != kNoSound);
                EXPECT_TRUE(!key.ends_with(L"song") || MusicTable.Get(value) != kNoMusic);
                EXPECT_TRUE(key != L"food" || LocalizationTable.Contains(value + L"_nom"));
            }
        }
    }

    static void ExpectComplete(const Recipe& recipe) {
        SCOPED_TRACE(PrintToString(recipe.id));
        EXPECT_NE(GetLocalizedTitle(recipe.id), L"");
        // On-demand images have to be loaded before the lookups below can find them.
        LoadDynamicImageGroup(recipe.id, recipe.preloadImages, nullptr);
        for (const std::wstring& image : recipe.preloadImages)
            EXPECT_NE(LookupImage(image), nullptr) << PrintToString(image);

        for (const ScriptRecord& step : recipe.steps) {
            const MinigameInfo& definition = GetMinigameInfo(step.name);
            // Looking up an unknown name still yields a definition, so the name itself has to be
            // compared.
            EXPECT_EQ(definition.name, step.name);
            EXPECT_NE(GetLocalizedTitle(step.id), L"");
            ExpectAssetsLoaded(step.elements);
            ExpectAssetsLoaded(definition.parameters);
            for (const MinigameAddItem& item : definition.addItems)
                EXPECT_NE(LookupImage(item.image), nullptr) << PrintToString(item.image);
        }
    }
};

TEST_F(DemoRecipesTest, LoadWithoutComplaintAndFindAllTheyName) {
    for (LoadPass pass : {LoadPass::Intro, LoadPass::Loading}) {
        // The braces matter: with parentheses this would declare a variable called pass. Assets
        // comes first because CountryStats looks up music names in its second pass.
        Assets{pass};
        CountryStats{pass};
        MinigameStats{pass};
        RecipeStats{pass};
    }
    Constants();
    GameStats();
    MyLocalization();

    // With no countries the loop below would pass without checking a thing.
    ASSERT_THAT(CountryList, Not(IsEmpty()));
    for (const Country& country : CountryList) {
        EXPECT_TRUE(TrophyInfoMap.contains(country.trophyName));
        const Category& category = GetCategory(country.index);
        EXPECT_THAT(category.recipes, Not(IsEmpty()));
        EXPECT_THAT(category.exams, Not(IsEmpty()));
        std::ranges::for_each(category.recipes, ExpectComplete);
        std::ranges::for_each(category.exams, ExpectComplete);
    }
    EXPECT_EQ(mLog.Warnings(), "");
    EXPECT_THAT(mApp.Popups(), IsEmpty());
}

} // namespace
} // namespace larkmead
