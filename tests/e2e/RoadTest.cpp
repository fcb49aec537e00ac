#include "cooking/RecipeRun.h"
#include "data/GameData.h"
#include "data/Profiles.h"
#include "e2e/GameSession.h"
#include "menus/ChefMenu.h"
#include "menus/ChooseRecipeMenu.h"
#include "menus/ExamMenu.h"
#include "menus/InstructionMenu.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "menus/MinigameMenus.h"
#include "minigames/Players.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "widgets/HyperlinkWidget.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

// The road of the demo content: every recipe cooked from the map, every exam and skill test from its
// introduction screen, to the screen its run ends on, each step played well by the scripted players, through
// mouse messages only.
namespace larkmead {
namespace {

using namespace test;

struct PlayedStep {
    std::wstring kind;
    int score = 0;
};

class RoadTest : public GameSession {
protected:
    void SetUp() override {
        // A player's second start (the first one asks for a name and shows a first-run notice)...
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterGame());
        Quit();
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterGame());
        // ... who has opened every island and met every chef.
        for (const Category& category : CategoryList) {
            CategoryProgress& progress = GetCurrentProfileState()->categories[category.name];
            progress.recipeUnlocked = true;
            progress.recipeIntroduced = true;
        }
        SeedRandom(5);
        ASSERT_TRUE(Settle<MainMenu>())
            << (mGame->mFocusMenu ? typeid(*mGame->mFocusMenu).name() : "no focus");
    }

    void TearDown() override {
        if (mGame)
            Quit();
    }

    template <typename Screen>
    Screen* FocusIs() const {
        return dynamic_cast<Screen*>(mGame->mFocusMenu);
    }

    /// Lets the screen's transition play out; true when the focus screen is of that class then.
    template <typename Screen>
    bool Settle() {
        RunUntil(
            *mGame, [&] { return FocusIs<Screen>() != nullptr; }, 400);
        RunUpdates(*mGame, 100);
        return FocusIs<Screen>() != nullptr;
    }

    void PressOn(const Widget* widget) {
        const Point corner = widget->GetAbsolutePosition();
        MouseMove(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        MouseDown(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        MouseUp(*mGame, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
        RunUpdates(*mGame);
    }

    /// From the main menu or a recipe list, over the map and the island's list, to the recipe's introduction.
    void WalkToRecipe(int category, int recipe) {
        if (!FocusIs<ChooseRecipeMenu>() || mListCategory != category) {
            // An island's exams lead back to its recipes, and those to the map.
            for (int back = 0; back < 3 && !FocusIs<MapMenu>(); ++back) {
                if (auto* list = FocusIs<ChooseRecipeMenu>())
                    ClickOn(list->GetBackButton());
                else if (auto* exams = FocusIs<ExamMenu>())
                    ClickOn(exams->GetBackButton());
                else if (FocusIs<MainMenu>())
                    ClickButton(L"menu_play");
                Settle<MapMenu>();
            }
            ASSERT_TRUE(Settle<MapMenu>()) << typeid(*mGame->mFocusMenu).name();
            // The map goes once the island is pressed: find its button first.
            const Widget* island = nullptr;
            for (const MapMenu::CountryRecord& country : FocusIs<MapMenu>()->GetCountryRecords()) {
                if (country.countryIndex == category)
                    island = country.button;
            }
            ASSERT_NE(island, nullptr);
            PressOn(island);
            ASSERT_TRUE(Settle<ChooseRecipeMenu>());
            mListCategory = category;
        }
        const std::vector<DishLink>& links = FocusIs<ChooseRecipeMenu>()->GetLinks();
        ASSERT_LT(recipe, static_cast<int>(links.size()));
        PressOn(links[recipe].link);
        ASSERT_TRUE(Settle<RecipeIntroMenu>());
    }

    /// Clicks Cook on the introduction of the recipe or exam, then plays each step to its score screen and
    /// goes on, until the run has shown the screen it ends on.
    std::vector<PlayedStep> Cook(int category, int item, bool exam) {
        std::vector<PlayedStep> played;
        if (exam) {
            // The exams open once an island's recipes are passed, which needs the final step.
            ShowMenu(new RecipeIntroMenu(category, item, exam));
            RunUpdates(*mGame);
        } else {
            WalkToRecipe(category, item);
        }
        auto* intro = FocusIs<RecipeIntroMenu>();
        EXPECT_NE(intro, nullptr);
        if (!intro)
            return played;
        intro->JoinLoader();
        EXPECT_TRUE(RunUntil(*mGame, [&] { return intro->mCookButton->mVisible; }));
        ClickOn(intro->mCookButton);

        StepPlayer player(*mGame);
        for (int screens = 0; screens < 100; ++screens) {
            RecipeRun* run = CurrentRecipeRun.get();
            if (!run) {
                ADD_FAILURE() << "no run";
                return played;
            }
            if (run->mCurrentStep >= run->GetStepCount()) {
                // The run is over: the trophies and the island's chef come, when there are any, then its
                // screens and minigames close for the screen it leads to, the recipe's list after a recipe.
                // Continue once on each, when its chef stands still: pressed again while the chef leaves,
                // the glide starts anew ever slower.
                const Menu* pressed = nullptr;
                for (int shown = 0; shown < 200; ++shown) {
                    auto* message = Find<ChefMessageMenu>();
                    if (message && message != pressed && message->mContinueButton->mVisible &&
                        !message->mContinueButton->mDisabled &&
                        (!message->mBody || !message->mBody->IsMoving())) {
                        ClickOn(message->mContinueButton);
                        pressed = message;
                    }
                    RunUpdates(*mGame, 5);
                    if (!Find<Minigame>() && !Find<ChefMessageMenu>() && !Find<MinigameScoreMenu>() &&
                        !Find<MinigameIntroMenu>())
                        break;
                }
                EXPECT_FALSE(Find<Minigame>()) << "the served dish is still open";
                if (!exam) {
                    // A beaten island's run ends on its exams.
                    EXPECT_TRUE(Settle<ChooseRecipeMenu>() || Settle<ExamMenu>());
                    if (!FocusIs<ChooseRecipeMenu>())
                        mListCategory = -1;
                }
                return played;
            }
            if (auto* stepIntro = FocusIs<MinigameIntroMenu>()) {
                ClickOn(stepIntro->mCookButton);
            } else if (auto* score = FocusIs<MinigameScoreMenu>()) {
                ClickOn(score->mContinueButton);
            } else if (Minigame* minigame = run->mCurrentMinigame.Get();
                       minigame && !minigame->IsFinished()) {
                const std::wstring kind = run->mCurrentStepName;
                const WeakRef<Minigame> step(minigame);
                const bool final = dynamic_cast<Final*>(minigame) != nullptr;
                EXPECT_TRUE(player.PlayWell(minigame)) << "nobody plays " << testing::PrintToString(kind);
                // "Continue" on the served dish may close it: its score is the run's grade, not a step's.
                played.push_back({kind, final || !step.Get() ? 100 : step->GetScore()});
                // The finish overlay, then the score screen; the served dish ends the run instead.
                EXPECT_TRUE(RunUntil(*mGame, [&] {
                    return FocusIs<MinigameScoreMenu>() != nullptr || !CurrentRecipeRun ||
                           CurrentRecipeRun->mCurrentStep >= CurrentRecipeRun->GetStepCount();
                }));
            } else {
                RunUpdates(*mGame);
            }
        }
        ADD_FAILURE() << "the run never ended";
        return played;
    }

    int mListCategory = -1;

    static std::vector<std::wstring> Kinds(const std::vector<PlayedStep>& steps) {
        std::vector<std::wstring> kinds;
        for (const PlayedStep& step : steps)
            kinds.push_back(step.kind);
        return kinds;
    }

    /// "profiles.xml" as it was saved (in UTF-16), as UTF-8.
    static std::string ProfilesFile() {
        std::ifstream file(GetProfilesFilePath(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::string raw = bytes.str();
        std::wstring text;
        for (size_t i = 2; i + 1 < raw.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(raw[i]) |
                                         static_cast<unsigned char>(raw[i + 1]) << 8);
        return text::ToUtf8(text);
    }
};

/// The steps of the demo recipes, from the first to the served dish.
const std::map<std::wstring, std::vector<std::wstring>> kPlayedSteps = {
    {L"harbour_mash", {L"cut", L"boil", L"mash", L"plate-a-dish", L"final"}},
    {L"carrot_coins", {L"cut", L"boil", L"plate-a-dish", L"final"}},
    {L"mango_fan", {L"cut", L"plate-a-dish", L"final"}},
    {L"lagoon_cream", {L"cut", L"mash", L"stir", L"plate-a-dish", L"final"}},
    {L"terrace_salad", {L"cut", L"grate", L"plate-a-dish", L"final"}},
    {L"red_dip", {L"cut", L"mash", L"grind", L"stir", L"plate-a-dish", L"final"}},
    {L"brinholm_exam", {L"cut", L"mash", L"bake", L"spread", L"plate-a-dish", L"final"}},
    {L"solmara_exam", {L"cut", L"stir", L"cut-pasta", L"plate-a-dish", L"final"}},
    {L"kelvoa_exam", {L"cut", L"mash", L"stir", L"cut-ravioli", L"plate-a-dish", L"final"}},
    {L"brinholm_skill", {L"cut"}},
    {L"solmara_skill", {L"stir"}},
    {L"kelvoa_skill", {L"mash"}},
};

TEST_F(RoadTest, EveryDemoRecipeCooksWellToItsEnd) {
    int recipes = 0;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        const Category& category = CategoryList[c];
        for (int r = 0; r < static_cast<int>(category.recipes.size()); ++r) {
            const std::wstring id = category.recipes[r].id;
            SCOPED_TRACE(testing::PrintToString(id));
            const std::vector<PlayedStep> played = Cook(c, r, false);
            EXPECT_EQ(Kinds(played), kPlayedSteps.at(id));
            for (const PlayedStep& step : played)
                EXPECT_EQ(step.score, 100) << testing::PrintToString(step.kind);
            ASSERT_NE(CurrentRecipeRun, nullptr);
            EXPECT_GE(CurrentRecipeRun->mGrade, 8);
            // The served dish counts no points of its own.
            EXPECT_EQ(CurrentRecipeRun->mPointsPossible, 100 * static_cast<int>(played.size() - 1));
            EXPECT_TRUE(GetCurrentProfileState()->categories[category.name].recipes[id].tried);
            ++recipes;
        }
    }
    EXPECT_EQ(recipes, 6);
}

TEST_F(RoadTest, EveryDemoExamAndSkillTestCooksWellAndTheSkillTestsAreStored) {
    int exams = 0;
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        const Category& category = CategoryList[c];
        for (int e = 0; e < static_cast<int>(category.exams.size()); ++e) {
            const Exam& exam = category.exams[e];
            SCOPED_TRACE(testing::PrintToString(exam.id));
            const std::vector<PlayedStep> played = Cook(c, e, true);
            EXPECT_EQ(Kinds(played), kPlayedSteps.at(exam.id));
            ASSERT_NE(CurrentRecipeRun, nullptr);
            if (!exam.isSkillTest) {
                for (const PlayedStep& step : played)
                    EXPECT_EQ(step.score, 100) << testing::PrintToString(step.kind);
                EXPECT_GE(CurrentRecipeRun->mGrade, 8);
            } else {
                const RecipeProgress& stored =
                    GetCurrentProfileState()->categories[category.name].exams[exam.id];
                EXPECT_EQ(stored.grade, CurrentRecipeRun->mGrade);
                EXPECT_GE(stored.grade, 8) << "a good player passes every skill test well";
                EXPECT_THAT(ProfilesFile(), testing::HasSubstr(text::ToUtf8(exam.id)));
            }
            ++exams;
        }
    }
    EXPECT_EQ(exams, 6);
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

            // Every step but the served dish can be practised.
            std::vector<std::wstring> kinds = kPlayedSteps.at(recipe.id);
            std::erase(kinds, L"final");
            for (int s = 0; s < static_cast<int>(kinds.size()); ++s) {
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
                StepPlayer(*mGame).PlayWell(minigame);
                EXPECT_EQ(minigame->GetScore(), 100);
                ASSERT_TRUE(RunUntil(*mGame, [&] { return FocusIs<MinigameScoreMenu>() != nullptr; }));
                ClickOn(FocusIs<MinigameScoreMenu>()->mContinueButton);
                // Back to the practice screen, at the same step.
                ASSERT_TRUE(RunUntil(*mGame, [&] { return FocusIs<PracticeIntroMenu>() != nullptr; }));
                EXPECT_EQ(FocusIs<PracticeIntroMenu>()->mCurrentStep, s);
                EXPECT_EQ(progress.score, 0) << "a practice stores nothing";
                ++practised;
            }
            // Back through the recipe's introduction to its list.
            ClickOn(FocusIs<PracticeIntroMenu>()->mBackButton);
            ASSERT_TRUE(Settle<RecipeIntroMenu>());
            ClickOn(FocusIs<RecipeIntroMenu>()->mBackButton);
            ASSERT_TRUE(Settle<ChooseRecipeMenu>());
        }
    }
    EXPECT_EQ(practised, 21);
}

} // namespace
} // namespace larkmead
