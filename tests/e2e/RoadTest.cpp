#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/Profiles.h"
#include "e2e/RoadWalker.h"
#include "menus/ChefMenu.h"
#include "menus/ChooseRecipeMenu.h"
#include "menus/ComicMenu.h"
#include "menus/CreditsMenu.h"
#include "menus/ExamMenu.h"
#include "menus/InstructionMenu.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "menus/MinigameMenus.h"
#include "menus/NewTrophyMenu.h"
#include "menus/ScreenTransition.h"
#include "minigames/Players.h"
#include "minigames/RollingPlayers.h"
#include "platform/images/ImageFile.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "widgets/DynamicWidget.h"
#include "widgets/HyperlinkWidget.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

// The road of the demo content: every recipe and every exam and skill test cooked from the map and its
// island's lists, through every step played well by the scripted players and whatever the end of its run
// shows, to the screen the run leads to; through mouse messages only.
namespace larkmead {
namespace {

using namespace test;

class RoadTest : public RoadWalker {};

/// The steps of the demo recipes, exams and skill tests that are played, in their order. Every recipe and
/// exam ends with its plating and serving; a skill test is one step.
const std::map<std::wstring, std::vector<std::wstring>> kPlayedSteps = {
    {L"harbour_mash", {L"cut", L"boil", L"mash", L"plate-a-dish", L"final"}},
    {L"carrot_coins", {L"cut", L"boil", L"plate-a-dish", L"final"}},
    // Taught before the exams that play them.
    {L"kettle_bread", {L"bake", L"spread", L"plate-a-dish", L"final"}},
    {L"terrace_tagliatelle", {L"cut-pasta", L"stew", L"plate-a-dish", L"final"}},
    {L"reef_ravioli", {L"cut-ravioli", L"plate-a-dish", L"final"}},
    {L"mango_fan", {L"cut", L"plate-a-dish", L"final"}},
    {L"lagoon_cream", {L"cut", L"mash", L"stir", L"mix", L"plate-a-dish", L"final"}},
    {L"terrace_salad", {L"cut", L"grate", L"plate-a-dish", L"final"}},
    {L"red_dip", {L"cut", L"mash", L"grind", L"stir", L"plate-a-dish", L"final"}},
    {L"brinholm_exam", {L"cut", L"mash", L"bake", L"spread", L"plate-a-dish", L"final"}},
    {L"solmara_exam", {L"cut", L"stir", L"stew", L"cut-pasta", L"plate-a-dish", L"final"}},
    {L"kelvoa_exam", {L"cut", L"mash", L"stir", L"cut-ravioli", L"plate-a-dish", L"final"}},
    {L"brinholm_skill", {L"cut"}},
    {L"solmara_skill", {L"stir"}},
    {L"kelvoa_skill", {L"mash"}},
    // Fried, grilled and sauteed.
    {L"reef_fritters", {L"deep-fry", L"plate-a-dish", L"final"}},
    {L"hillside_sausages", {L"grill", L"plate-a-dish", L"final"}},
    {L"garden_pan", {L"saute", L"plate-a-dish", L"final"}},
    {L"lagoon_prawns", {L"wok-fry", L"plate-a-dish", L"final"}},
    // The pan steps and the food processor.
    {L"sunny_eggs", {L"skillet-fry", L"plate-a-dish", L"final"}},
    {L"lagoon_rice", {L"covered-boil", L"plate-a-dish", L"final"}},
    {L"sunrise_pancakes", {L"flip", L"plate-a-dish", L"final"}},
    {L"sun_soup", {L"food-process", L"plate-a-dish", L"final"}},
    // The steps that paint or punch into a picture.
    {L"lagoon_brulee", {L"creme-brulee", L"plate-a-dish", L"final"}},
    {L"island_ribs", {L"marinate", L"plate-a-dish", L"final"}},
    {L"hillside_potatoes", {L"peel", L"boil", L"plate-a-dish", L"final"}},
    {L"sun_crepes", {L"fold", L"plate-a-dish", L"final"}},
    {L"star_biscuits", {L"cut-dough", L"plate-a-dish", L"final"}},
    {L"golden_mango", {L"cut", L"spread-butter", L"plate-a-dish", L"final"}},
    // Caught and stacked.
    {L"mango_pancakes", {L"catch", L"final"}},
    {L"island_fruit", {L"wide-catch", L"final"}},
    {L"garden_aioli", {L"separate-yolk", L"plate-a-dish", L"final"}},
    // Kneaded and rolled.
    {L"terrace_flatbread", {L"roll-dough", L"plate-a-dish", L"final"}},
    {L"harbour_loaf", {L"knead-bowl", L"knead", L"plate-a-dish", L"final"}},
    {L"reef_rolls", {L"roll-sushi", L"plate-a-dish", L"final"}},
    {L"coconut_bites", {L"roll-into-balls", L"roll-food", L"plate-a-dish", L"final"}},
    // Leaves, bags and cups.
    {L"garden_leaves", {L"tear-lettuce", L"cut", L"toss-salad", L"plate-a-dish", L"final"}},
    {L"sun_fingers", {L"pipe-dough", L"plate-a-dish", L"final"}},
    {L"mango_cupcakes", {L"cut", L"fill", L"squeeze", L"plate-a-dish", L"final"}},
    // Poured and strained.
    {L"lagoon_smoothies", {L"pour", L"plate-a-dish", L"final"}},
    {L"hillside_gnocchi", {L"strain", L"plate-a-dish", L"final"}},
    // Measured and cracked.
    {L"harbour_pilaf", {L"add-rice", L"pour-water", L"covered-boil", L"plate-a-dish", L"final"}},
    {L"terrace_eggs", {L"crack-egg", L"skillet-fry", L"plate-a-dish", L"final"}},
    // Fetched from the fridge and laid out.
    {L"terrace_platter", {L"fridge", L"arrange-food", L"final"}},
    // Scooped and coated.
    {L"island_cutlets", {L"scoop", L"double-coat", L"plate-a-dish", L"final"}},
    // Adding ingredients, standing and on the belt.
    {L"cocoa_cream", {L"add-ingredients", L"add-ingredients", L"plate-a-dish", L"final"}},
};

TEST_F(RoadTest, EveryDemoRecipeCooksWellToItsEnd) {
    int recipes = 0;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        const Category& category = CategoryList[c];
        const CategoryProgress& island = GetCurrentProfileState()->categories[category.name];
        for (int r = 0; r < static_cast<int>(category.recipes.size()); ++r) {
            const std::wstring id = category.recipes[r].id;
            SCOPED_TRACE(testing::PrintToString(id));
            const std::vector<PlayedStep> played = Cook(c, r, false);
            EXPECT_EQ(Kinds(played), kPlayedSteps.at(id));
            const int scored = ExpectPlayedWell(played);
            ASSERT_NE(CurrentRecipeRun, nullptr);
            const RecipeRun& run = *CurrentRecipeRun;
            EXPECT_GE(run.mGrade, 8);
            EXPECT_EQ(run.mPointsPossible, 100 * scored);
            EXPECT_GE(run.mPointsEarned, run.mPointsPossible) << "full marks, and any time bonus";

            const RecipeProgress& stored = island.recipes.at(id);
            EXPECT_TRUE(stored.tried);
            ExpectResultStored(stored, run);
            ExpectDishPicture(stored, category.recipes[r]);
            if (r + 1 < static_cast<int>(category.recipes.size())) {
                // Back to the list, which shows the recipe's grade.
                EXPECT_FALSE(island.examUnlocked) << "the island has recipes to cook still";
                EXPECT_THAT(AfterTheNotices(), testing::ElementsAre("recipes"));
                if (auto* list = FocusIs<ChooseRecipeMenu>()) {
                    EXPECT_NE(list->GetLinks().at(r).stars, nullptr);
                }
            } else {
                // Every recipe of the island is passed: the chef says so, and the run leads to its exams.
                EXPECT_TRUE(island.examUnlocked);
                EXPECT_THAT(mEndOfRun, testing::Contains("trophy")) << "the island's trophy";
                EXPECT_THAT(AfterTheNotices(), testing::ElementsAre("beaten", "exams"));
                if (auto* exams = FocusIs<ExamMenu>()) {
                    EXPECT_EQ(exams->GetEntries().size(), category.exams.size());
                }
            }
            ++recipes;
        }
    }
    EXPECT_EQ(recipes, 40);
}

TEST_F(RoadTest, EveryDemoExamAndSkillTestCooksWellAndTheSkillTestsAreStored) {
    // The road of a new player, on which only the first island is open: an island's recipes open its exams,
    // which the run leads to; its exams open the next island, which the map shows appearing and whose chef
    // welcomes the player; the last island's exams beat the game.
    for (size_t c = 1; c < CategoryList.size(); ++c) {
        CategoryProgress& progress = GetCurrentProfileState()->categories[CategoryList[c].name];
        progress.recipeUnlocked = false;
        progress.recipeIntroduced = false;
    }
    int exams = 0;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        const Category& category = CategoryList[c];
        SCOPED_TRACE(testing::PrintToString(category.name));
        const CategoryProgress& island = GetCurrentProfileState()->categories[category.name];
        ASSERT_TRUE(island.recipeUnlocked);
        ASSERT_FALSE(island.examUnlocked);
        for (int r = 0; r < static_cast<int>(category.recipes.size()); ++r) {
            Cook(c, r, false);
            EXPECT_GE(island.recipes.at(category.recipes[r].id).grade, 8);
        }
        EXPECT_EQ(mWelcomes, c) << "every island's chef but the first one's welcomes the player";
        ASSERT_TRUE(island.examUnlocked);
        ASSERT_NE(FocusIs<ExamMenu>(), nullptr) << "the island's recipes lead to its exams";

        for (int e = 0; e < static_cast<int>(category.exams.size()); ++e) {
            const Exam& exam = category.exams[e];
            SCOPED_TRACE(testing::PrintToString(exam.id));
            const std::vector<PlayedStep> played = Cook(c, e, true);
            EXPECT_EQ(Kinds(played), kPlayedSteps.at(exam.id));
            ASSERT_NE(CurrentRecipeRun, nullptr);
            const RecipeRun& run = *CurrentRecipeRun;
            EXPECT_GE(run.mGrade, 8);
            const RecipeProgress& stored = island.exams.at(exam.id);
            ExpectResultStored(stored, run);
            if (!exam.isSkillTest) {
                EXPECT_EQ(run.mPointsPossible, 100 * ExpectPlayedWell(played));
                EXPECT_GE(run.mPointsEarned, run.mPointsPossible) << "full marks, and any time bonus";
                ExpectDishPicture(stored, exam);
            } else {
                EXPECT_EQ(stored.picture, nullptr) << "a skill test serves no dish";
            }
            EXPECT_THAT(ProfilesFile(), testing::HasSubstr(text::ToUtf8(exam.id)));

            const bool islandDone = e + 1 == static_cast<int>(category.exams.size());
            const bool lastIsland = c + 1 == static_cast<int>(CategoryList.size());
            if (!islandDone) {
                // Back to the exam list, which shows the grade.
                EXPECT_THAT(AfterTheNotices(), testing::ElementsAre("exams"));
                if (auto* list = FocusIs<ExamMenu>()) {
                    EXPECT_NE(list->GetEntries().at(e).stars, nullptr);
                }
            } else if (!lastIsland) {
                // The chef sends the player on to the next island, which the map shows appearing.
                EXPECT_THAT(AfterTheNotices(), testing::ElementsAre("beaten", "map"));
                EXPECT_TRUE(GetCurrentProfileState()->categories[CategoryList[c + 1].name].recipeUnlocked);
            } else {
                // The last exam of the last island beats the game: the chef, the final comic, the credits.
                EXPECT_THAT(AfterTheNotices(),
                            testing::ElementsAre("beaten", "comic", "credits", "main menu"));
                EXPECT_TRUE(GetCurrentProfileState()->beatGame);
            }
            ++exams;
        }
    }
    EXPECT_EQ(exams, 6);

    // The next start finds all that the road stored: every grade, score and dish picture.
    const auto everything = [] {
        std::map<std::wstring, std::tuple<int, int, int, int, int>> results;
        for (const auto& [name, island] : GetCurrentProfileState()->categories) {
            for (const auto* list : {&island.recipes, &island.exams}) {
                for (const auto& [id, result] : *list) {
                    const Image* picture = result.picture.get();
                    results[id] = {result.grade, result.score, result.maxScore,
                                   picture ? picture->GetWidth() : 0, picture ? picture->GetHeight() : 0};
                }
            }
        }
        return results;
    };
    const auto stored = everything();
    EXPECT_EQ(stored.size(), kPlayedSteps.size()) << "every recipe and exam keeps its result";
    Quit();
    Start();
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    EXPECT_EQ(everything(), stored);
    EXPECT_TRUE(GetCurrentProfileState()->beatGame);
}

TEST_F(RoadTest, EveryStepThatCanBePlayedIsPractisedAloneAndNothingIsStored) {
    int practised = 0;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        const Category& category = CategoryList[c];
        for (int r = 0; r < static_cast<int>(category.recipes.size()); ++r) {
            const Recipe& recipe = category.recipes[r];
            SCOPED_TRACE(testing::PrintToString(recipe.id));
            // Practice is offered for a recipe cooked before, from its introduction, which loads its
            // pictures.
            RecipeProgress& progress = GetCurrentProfileState()->categories[category.name].recipes[recipe.id];
            progress.tried = true;
            WalkToRecipe(c, r);
            auto* recipeIntro = FocusIs<RecipeIntroMenu>();
            ASSERT_NE(recipeIntro, nullptr);
            recipeIntro->JoinLoader();
            ASSERT_TRUE(RunUntil(*mGame, [&] { return recipeIntro->mPracticeButton->mVisible; }));
            ClickOn(recipeIntro->mPracticeButton);

            // Every step but the serving, which is no practice.
            const std::vector<std::wstring>& kinds = kPlayedSteps.at(recipe.id);
            const int offered = static_cast<int>(recipe.steps.size()) - 1;
            ASSERT_EQ(recipe.steps.back().name, L"final");
            for (int s = 0; s < offered; ++s) {
                SCOPED_TRACE("step " + std::to_string(s));
                auto* intro = FocusIs<PracticeIntroMenu>();
                ASSERT_NE(intro, nullptr);
                if (s > 0)
                    ClickOn(intro->mDownButton);
                ASSERT_EQ(intro->mCurrentStep, s);
                ASSERT_EQ(recipe.steps[s].name, kinds[s]);
                ClickOn(intro->mPracticeButton);
                Minigame* minigame = CurrentRecipeRun ? CurrentRecipeRun->mCurrentMinigame.Get() : nullptr;
                ASSERT_NE(minigame, nullptr);
                RollingPlayer(*mGame).PlayAny(minigame);
                EXPECT_EQ(minigame->GetScore(), 100);
                ASSERT_TRUE(RunUntil(*mGame, [&] { return FocusIs<MinigameScoreMenu>() != nullptr; }));
                ClickOn(FocusIs<MinigameScoreMenu>()->mContinueButton);
                // Back to the practice screen, at the same step.
                ASSERT_TRUE(RunUntil(*mGame, [&] { return FocusIs<PracticeIntroMenu>() != nullptr; }));
                EXPECT_EQ(FocusIs<PracticeIntroMenu>()->mCurrentStep, s);
                EXPECT_EQ(progress.score, 0) << "a practice stores nothing";
                EXPECT_EQ(progress.picture, nullptr) << "a practice stores no dish";
                ++practised;
            }
            ClickOn(FocusIs<PracticeIntroMenu>()->mDownButton);
            EXPECT_EQ(FocusIs<PracticeIntroMenu>()->mCurrentStep, offered - 1)
                << "the serving is not offered";
            // Back through the recipe's introduction to its list.
            ClickOn(FocusIs<PracticeIntroMenu>()->mBackButton);
            ASSERT_TRUE(Settle<RecipeIntroMenu>());
            ClickOn(FocusIs<RecipeIntroMenu>()->mBackButton);
            ASSERT_TRUE(Settle<ChooseRecipeMenu>());
        }
    }
    EXPECT_EQ(practised, 103);
}

} // namespace
} // namespace larkmead
