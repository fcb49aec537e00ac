/*
 * Checks the screens around cooking a recipe: the introduction with its picture loader, the
 * practice walk, the score screen and the how-to-play box. Some are opened through OpenIntro and
 * clicked, while others are built directly and have only their fields read. The tests prepare the
 * player's progress, the recipe definitions or the texts first, since the screens take their
 * buttons and wording from them.
 */
#include "anim/AnimationWidget.h"
#include "cooking/RoadSession.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "menus/TutorialMenu.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

using testing::ElementsAre;

class RecipeScreensTest : public RoadSession {
protected:
    // Null buttons are skipped, so the length of the result tells how many buttons there are,
    // though not which one is absent.
    static std::vector<int> Centres(const std::vector<ButtonWidget*>& buttons) {
        std::vector<int> centres;
        for (const ButtonWidget* button : buttons) {
            if (button)
                centres.push_back(button->mX + button->mWidth / 2);
        }
        return centres;
    }
};

TEST_F(RecipeScreensTest, ARecipeWhosePicturesAreLoadedOffersItsButtonsAtOnce) {
    // Opened only for the pictures it leaves loaded. The second screen must find them and show its
    // button straight after construction.
    OpenIntro(0, 0, false);
    auto* again = new RecipeIntroMenu(0, 0, false);
    EXPECT_TRUE(again->IsLoaded());
    EXPECT_TRUE(again->mCookButton->mVisible);
    // This screen was never shown, so the test deletes it itself.
    delete again;
}

TEST_F(RecipeScreensTest, LeavingWhileLoadingStopsTheLoaderFirst) {
    // Without this, pictures left from earlier would make the screen complete at once and there
    // would be no loading to interrupt.
    FreeDynamicImages();
    auto* intro = new RecipeIntroMenu(0, 0, false);
    ShowMenu(intro);
    EXPECT_FALSE(intro->mCookButton->mVisible) << "not before the pictures are there";
    EXPECT_FALSE(intro->mPracticeButton->mVisible);
    ClickOn(intro->mBackButton);
    RunUpdates(*mGame, 2);
    EXPECT_EQ(Find<RecipeIntroMenu>(), nullptr);

    // A loading cut short is done again next time; a finished one is not.
    const bool complete = GetLoadedDynamicImageGroupName() == L"harbour_mash";
    // Whether the loader finished before the click is a matter of timing, so the test asks which
    // happened and accepts either. JoinLoader then waits for the rest, after which the button must
    // be there in both cases.
    auto* next = new RecipeIntroMenu(0, 0, false);
    EXPECT_EQ(next->IsLoaded(), complete);
    next->JoinLoader();
    EXPECT_TRUE(next->mCookButton->mVisible);
    EXPECT_EQ(GetLoadedDynamicImageGroupName(), L"harbour_mash");
    delete next;
}

TEST_F(RecipeScreensTest, PracticeIsOfferedOnceARecipeHasBeenCooked) {
    RecipeIntroMenu* intro = OpenIntro(0, 1, false);
    EXPECT_FALSE(intro->mPracticeButton->mVisible);
    // Starting to cook is enough to mark the recipe as tried; it need not be finished.
    ClickOn(intro->mCookButton);
    EXPECT_TRUE(Player().categories[L"brinholm"].recipes[L"carrot_coins"].tried);
    EXPECT_TRUE(OpenIntro(0, 1, false)->mPracticeButton->mVisible);

    // Marked by hand to show that an exam gets no practice button even when it has been tried.
    Player().categories[L"brinholm"].exams[L"brinholm_exam"].tried = true;
    EXPECT_FALSE(OpenIntro(0, 0, true)->mPracticeButton->mVisible) << "never for an exam";
}

TEST_F(RecipeScreensTest, ASkillTestNamesItsGradeCountsAsWritten) {
    EXPECT_EQ(OpenIntro(0, 1, true)->mBody,
              L"Chop five carrots against the clock.\nA+: 100%  A: 80%  B: 60%  C: 40% of the chops");
    // The count is taken out of the definition itself, so the next introduction reads it as
    // absent. The text then has nothing in front of the percent sign instead of a default.
    CategoryList[0].exams[1].steps[0].elements.front().attributes.erase(L"c-count");
    EXPECT_EQ(OpenIntro(0, 1, true)->mBody,
              L"Chop five carrots against the clock.\nA+: 100%  A: 80%  B: 60%  C: % of the chops");
}

TEST_F(RecipeScreensTest, ThePracticeScreenWalksEveryStepButThePlating) {
    Player().categories[L"brinholm"].recipes[L"harbour_mash"].tried = true;
    ClickOn(OpenIntro(0, 0, false)->mPracticeButton);
    auto* practice = Find<PracticeIntroMenu>();
    ASSERT_NE(practice, nullptr);
    EXPECT_FALSE(practice->mCookButton->mVisible);
    EXPECT_EQ(practice->mStepCounter, L"Step 1 of 4");
    EXPECT_EQ(practice->mHeader, L"Harbour Mash");
    EXPECT_EQ(practice->mTitle, L"Cut the potato");
    // On the first step the up button has nowhere to go and must leave the step at 0.
    ClickOn(practice->mUpButton);
    EXPECT_EQ(practice->mCurrentStep, 0);
    std::vector<std::wstring> counters;
    // Three presses reach the last of four steps and the fourth must stay there, hence the
    // repeated counter.
    for (int press = 0; press < 4; ++press) {
        ClickOn(practice->mDownButton);
        counters.push_back(practice->mStepCounter);
    }
    EXPECT_THAT(counters, ElementsAre(L"Step 2 of 4", L"Step 3 of 4", L"Step 4 of 4", L"Step 4 of 4"));
    EXPECT_EQ(practice->mTitle, L"Dress the plate");
    ClickOn(practice->mBackButton);
    EXPECT_NE(Find<RecipeIntroMenu>(), nullptr);
}

TEST_F(RecipeScreensTest, TheScoreScreensButtonsDependOnTheRunAndTheScore) {
    RecipeRun recipe(0, 0);
    RecipeRun exam(0, 0, kExamRun);
    // Builds a score screen for the run, reads the centres of its buttons and drops it again.
    const auto centres = [&](RecipeRun& run, int score) {
        MinigameScoreMenu menu(0, 0, 0, score, 0, L"happy", &run);
        return Centres({menu.mQuitButton, menu.mRetryButton, menu.mContinueButton});
    };
    const auto near = [](int x) { return testing::AllOf(testing::Ge(x - 3), testing::Le(x + 3)); };
    // Two buttons stand 200 pixels apart and three stand 150 apart, both sets centred on 550. A
    // recipe step with full marks has two, one with 50 has three, and an exam has two even with
    // 50.
    EXPECT_THAT(centres(recipe, 100), ElementsAre(near(450), near(650)));
    EXPECT_THAT(centres(recipe, 50), ElementsAre(near(400), near(550), near(700)));
    EXPECT_THAT(centres(exam, 50), ElementsAre(near(450), near(650)));
}

TEST_F(RecipeScreensTest, TheScoreCloudsReadScoreBonusSubtotalAndTotal) {
    RecipeRun run(0, 0);
    // The total is shown as the run holds it. The step adds up to 50 + 12 = 62, but the last line
    // reads 262 and not 324.
    run.mPointsEarned = 262;
    MinigameScoreMenu menu(0, 0, 1, 50, 12, L"neutral", &run);
    std::vector<std::wstring> lines;
    // The lines are collected in the order of the children, so the check covers the order of the
    // clouds as well as their text.
    for (Widget* child : menu.GetChildren()) {
        if (auto* cloud = dynamic_cast<AnimationWidget*>(child))
            lines.push_back(cloud->GetVariable(L"text-label") + L" " + cloud->GetVariable(L"text-score"));
    }
    EXPECT_THAT(lines, ElementsAre(L"Score 50", L"Time bonus 12", L"This step 62", L"Dish so far 262"));
    EXPECT_EQ(menu.mStepTitle, L"Boil the potatoes");
    EXPECT_EQ(menu.mComment, L"Not bad at all. A little more care next time.");
}

TEST_F(RecipeScreensTest, TheHowToPlayBoxFillsInGradeCountsOnlyForSkillTests) {
    // Replaces the real texts with short ones that hold little besides the placeholders.
    LocalizationTable.Set(L"quick_knife_text", L"[A+], [A], [B] or [C] for the [food-nom]");
    LocalizationTable.Set(L"cut_potato_text", L"[A+] or [food-nom]");
    RecipeRun skill(0, 1, kExamRun);
    skill.mCurrentStep = 0;
    EXPECT_EQ(TutorialMenu(&skill).mBody, L"100, 80, 60 or 40 for the carrot");
    RecipeRun exam(0, 0, kExamRun);
    exam.mCurrentStep = 0;
    // The food is filled in for an ordinary exam too, but the grade placeholder stays as written.
    EXPECT_EQ(TutorialMenu(&exam).mBody, L"[A+] or potato");
}

} // namespace
} // namespace larkmead::test
