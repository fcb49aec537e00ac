/*
 * Plays the road from a recipe's introduction through its steps and score screens to the stored
 * result, by clicking the buttons a player would. The tests cover a full recipe, an exam, a skill
 * test, practice, a retry, going back and a step that runs out of time. They check the running
 * totals in CurrentRecipeRun against the profile in Player() and, in some tests, the saved files.
 * OpenIntro leads to the first screen, CookStep passes a step's introduction, and PlayStep plays
 * the step with the given good and bad counts and returns its score screen.
 */
#include "cooking/MinigameOverlays.h"
#include "cooking/RoadSession.h"
#include "menus/ChefMenu.h"
#include "menus/ChooseRecipeMenu.h"
#include "menus/ComicMenu.h"
#include "menus/ExamMenu.h"
#include "menus/MapMenu.h"
#include "menus/ScreenTransition.h"
#include "platform/images/ImageFile.h"
#include "platform/text/Utf8.h"
#include "support/Golden.h"
#include "widgets/HyperlinkWidget.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace larkmead::test {
namespace {

using testing::ElementsAre;

class RecipeRoadTest : public RoadSession {
protected:
    // Counts the minigames among the open menus, finished ones too until they are closed. Each
    // comparison adds 0 or 1.
    int OpenMinigames() {
        int count = 0;
        for (Menu* menu : mGame->mOpenMenus)
            count += dynamic_cast<Minigame*>(menu) != nullptr;
        return count;
    }
};

TEST_F(RecipeRoadTest, CooksARecipeAndStoresItsResultPictureAndTrophies) {
    // The other recipes of the island are cooked already, so this one completes the island.
    for (const wchar_t* other : {L"harbour_mash", L"kettle_bread"}) {
        // The index operators create the progress entries that a new profile does not have yet.
        RecipeProgress& cooked = Player().categories[L"brinholm"].recipes[other];
        cooked.score = cooked.maxScore = 200;
        cooked.grade = 10;
    }
    // The sum of the two recipes above, 200 each, so that the total checked at the end starts from
    // a consistent profile.
    Player().score = 400;
    // The other islands are done, so the stars rise too.
    Player().categories[L"solmara"].recipeGrade = Player().categories[L"kelvoa"].recipeGrade = 10;

    // From the main menu over the map and the island's recipe list.
    ClickButton(L"menu_play");
    ASSERT_TRUE(RunUntil(*mGame, [&] { return Find<MapMenu>() && !Find<ScreenTransition>(); }));
    ClickOn(Find<MapMenu>()->GetCountryRecords().at(0).button);
    // A first visit may first show the story and the island's chef saying hello.
    for (int tries = 0; tries < 400 && mGame->mFocusMenu != Find<ChooseRecipeMenu>(); ++tries) {
        if (auto* welcome = dynamic_cast<IntroCategoryMenu*>(mGame->mFocusMenu))
            ClickOn(welcome->mContinueButton);
        else if (auto* story = dynamic_cast<ComicMenu*>(mGame->mFocusMenu))
            ClickOn(story->mSkipButton);
        RunUpdates(*mGame, 5);
    }
    ASSERT_TRUE(HasFocus<ChooseRecipeMenu>());
    ClickOn(Find<ChooseRecipeMenu>()->GetLinks().at(1).link);
    auto* intro = Find<RecipeIntroMenu>();
    ASSERT_NE(intro, nullptr);
    // The title and the buttons are checked only after the loader has been joined and one more
    // update has passed.
    intro->JoinLoader();
    RunUpdates(*mGame);
    EXPECT_EQ(intro->mTitle, L"Carrot Coins");
    EXPECT_FALSE(intro->mPracticeButton->mVisible) << "never cooked";
    ASSERT_TRUE(intro->mCookButton->mVisible);
    ClickOn(intro->mCookButton);

    // Each step: its introduction, the step, its score screen.
    const std::vector<std::wstring> stepTitles = {L"Chop the carrot", L"Boil the carrots",
                                                  L"Dress the plate"};
    for (const std::wstring& title : stepTitles) {
        auto* stepIntro = Find<MinigameIntroMenu>();
        ASSERT_NE(stepIntro, nullptr) << testing::PrintToString(title);
        EXPECT_EQ(stepIntro->mTitle, title);
        EXPECT_EQ(stepIntro->mHeader, L"Carrot Coins");
        EXPECT_FALSE(stepIntro->mPracticeButton->mVisible);
        ASSERT_NO_FATAL_FAILURE(CookStep());
        // Two good and no bad actions make a full score of 100 possible points, so the three steps
        // add up to the 300 checked below.
        MinigameScoreMenu* score = PlayStep(2, 0);
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->mRetryButton, nullptr) << "a full score is not retried";
        EXPECT_EQ(score->mStepTitle, title);
        ClickOn(score->mContinueButton);
    }

    // The plating records the result; serving it ends the run.
    ASSERT_NE(Find<PlatedStep>(), nullptr);
    const RecipeRun& run = *CurrentRecipeRun;
    EXPECT_EQ(run.mPointsPossible, 300);
    // Only a lower bound, since the time bonus depends on how quickly the step was played.
    EXPECT_GE(run.mPointsEarned, 300) << "full marks and time bonuses";
    EXPECT_EQ(run.mGrade, 10);
    ASSERT_NO_FATAL_FAILURE(Serve());

    // The notices come first, one after the other, then the beaten island, then the island's exams.
    ASSERT_EQ(Notices().size(), 1u);
    // Clicking one notice brings up the next within the single update that ClickOn runs. The list
    // keeps the notices already shown, so its size grows from 1 to 3, and the check after the loop
    // also proves that no fourth one followed.
    for (size_t shown = 1; shown <= 3; ++shown) {
        ASSERT_EQ(Notices().size(), shown);
        ASSERT_NE(Find<NoticeStandIn>(), nullptr);
        ClickOn(Find<NoticeStandIn>());
    }
    EXPECT_THAT(Notices(), ElementsAre(L"brinholm 3", L"stars 3", L"trophy 0"));
    auto* beaten = Find<BeatCategoryMenu>();
    ASSERT_NE(beaten, nullptr);
    ClickOn(beaten->mContinueButton);
    ASSERT_TRUE(RunUntil(*mGame, [&] { return Find<ExamMenu>() != nullptr; }));
    // A few more updates let the run's minigames and score screens close before they are counted.
    RunUpdates(*mGame, 5);
    EXPECT_EQ(OpenMinigames(), 0);
    EXPECT_EQ(Find<MinigameScoreMenu>(), nullptr);

    const CategoryProgress& island = Player().categories[L"brinholm"];
    const RecipeProgress& result = island.recipes.at(L"carrot_coins");
    EXPECT_EQ(result.score, run.mPointsEarned);
    EXPECT_EQ(result.maxScore, 300);
    EXPECT_EQ(result.grade, 10);
    EXPECT_TRUE(result.tried);
    EXPECT_TRUE(island.examUnlocked);
    // The profile gains the points with their time bonuses, not just the 300 possible ones: with
    // 320 earned it would hold 720.
    EXPECT_EQ(Player().score, 400 + run.mPointsEarned);

    // The picture is on disk with straight alpha, and the saved profile names it.
    const std::string path = GetProfileFolder() + "carrot_coins.png";
    ASSERT_NE(result.picture, nullptr);
    EXPECT_EQ(result.picture->GetPath(), text::ToWide(path));
    const std::optional<images::Bitmap> file = images::LoadFromDisk(path);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->width, 40);
    // The full 0xFF channel beside an alpha of 0x80 shows the straight alpha; multiplied by its
    // alpha it would have been stored as 0x80.
    EXPECT_EQ(file->pixels.at(0), 0x80FF0000u);
    EXPECT_NE(text::DecodeTextFile(ReadFile(GetProfilesFilePath())).find(L"carrot_coins.png"),
              std::wstring::npos);
}

// The third argument of OpenIntro picks an exam instead of a recipe. The loop has no CookStep,
// because each step has to start straight after the score screen before it.
TEST_F(RecipeRoadTest, AnExamRunsItsStepsWithoutIntroductions) {
    ClickOn(OpenIntro(0, 0, true)->mCookButton);
    // Cut, mash, bake, spread and plate, then serve.
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(Find<MinigameIntroMenu>(), nullptr);
        MinigameScoreMenu* score = PlayStep(2, 0);
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->mRetryButton, nullptr) << "exams are not retried";
        ASSERT_NE(score->mQuitButton, nullptr);
        ClickOn(score->mContinueButton);
    }
    ASSERT_NO_FATAL_FAILURE(Serve());
    // Five full steps earn enough for the first score trophy, whose notice comes first.
    ASSERT_TRUE(RunUntil(*mGame, [&] { return Find<ExamMenu>() || Find<NoticeStandIn>(); }));
    if (auto* notice = Find<NoticeStandIn>()) {
        EXPECT_THAT(Notices(), ElementsAre(L"trophy 0"));
        ClickOn(notice);
    }
    ASSERT_TRUE(RunUntil(*mGame, [&] { return Find<ExamMenu>() != nullptr; }));
    const RecipeProgress& result = Player().categories[L"brinholm"].exams.at(L"brinholm_exam");
    // Five steps of 100 possible points each. The result is kept under the island's exams, apart
    // from its recipes.
    EXPECT_EQ(result.maxScore, 500);
    EXPECT_GE(result.score, 500);
    EXPECT_EQ(result.grade, 10);
}

TEST_F(RecipeRoadTest, ASkillTestIsGradedByItsCountsAndOffersOnlyContinue) {
    ClickOn(OpenIntro(0, 1, true)->mCookButton);
    // One good and one bad action.
    MinigameScoreMenu* score = PlayStep(1, 1);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->mQuitButton, nullptr);
    EXPECT_EQ(score->mRetryButton, nullptr);
    EXPECT_NEAR(score->mContinueButton->mX + score->mContinueButton->mWidth / 2, 550, 5)
        << "alone in the middle";
    // One of two: 50 %, under the 60 of a B and over the 40 of a C; the time bonus adds to the points only.
    const RecipeProgress& result = Player().categories[L"brinholm"].exams.at(L"brinholm_skill");
    EXPECT_EQ(result.grade, 4);
    EXPECT_EQ(result.maxScore, 100);
    EXPECT_GE(result.score, 50);
    ClickOn(score->mContinueButton);
    EXPECT_TRUE(RunUntil(*mGame, [&] { return Find<ExamMenu>() != nullptr; }));
}

TEST_F(RecipeRoadTest, PracticeLeavesTheProfileAsItWas) {
    // The practice button shows only for a recipe that has been tried; on an untouched one it
    // stays hidden.
    Player().categories[L"brinholm"].recipes[L"harbour_mash"].tried = true;
    RecipeIntroMenu* intro = OpenIntro(0, 0, false);
    ASSERT_TRUE(intro->mPracticeButton->mVisible);
    ClickOn(intro->mPracticeButton);
    auto* practice = Find<PracticeIntroMenu>();
    ASSERT_NE(practice, nullptr);
    ClickOn(practice->mDownButton);
    EXPECT_EQ(practice->mCurrentStep, 1);
    // Taken right before the practice starts, so that only what the practice itself writes could
    // make the comparison at the end fail.
    const std::string before = ReadFile(GetProfilesFilePath());
    const int scoreBefore = Player().score;
    ClickOn(practice->mPracticeButton);

    MinigameScoreMenu* score = PlayStep(2, 0);
    ASSERT_NE(score, nullptr);
    ClickOn(score->mContinueButton);
    // Looked up anew, because the pointer from before the step need not belong to the screen that
    // is open now.
    practice = Find<PracticeIntroMenu>();
    ASSERT_NE(practice, nullptr) << "back on the practice screen";
    EXPECT_EQ(practice->mCurrentStep, 1);
    EXPECT_EQ(OpenMinigames(), 0);
    EXPECT_EQ(Player().score, scoreBefore);
    EXPECT_EQ(Player().categories[L"brinholm"].recipes[L"harbour_mash"].score, 0);
    // The whole file is compared, so a save that changes anything in it fails, not only one that
    // changes the score.
    EXPECT_EQ(ReadFile(GetProfilesFilePath()), before);
}

TEST_F(RecipeRoadTest, RetryTakesBackExactlyWhatTheStepAdded) {
    ClickOn(OpenIntro(0, 0, false)->mCookButton);
    ASSERT_NO_FATAL_FAILURE(CookStep());
    // A first step with full marks makes the totals differ from zero. A retry that wrongly cleared
    // the whole run would then be told apart from one that takes back a single step.
    MinigameScoreMenu* first = PlayStep(2, 0);
    ASSERT_NE(first, nullptr);
    ClickOn(first->mContinueButton);
    ASSERT_NO_FATAL_FAILURE(CookStep());
    const int earned = CurrentRecipeRun->mPointsEarned;
    const int possible = CurrentRecipeRun->mPointsPossible;

    MinigameScoreMenu* poor = PlayStep(0, 2);
    ASSERT_NE(poor, nullptr);
    ASSERT_NE(poor->mRetryButton, nullptr);
    // A step adds its 100 possible points even when it goes badly: 100 after the first step, 200
    // here, and 100 again once Retry is clicked.
    EXPECT_EQ(CurrentRecipeRun->mPointsPossible, possible + 100);
    ClickOn(poor->mRetryButton);
    EXPECT_EQ(CurrentRecipeRun->mPointsEarned, earned);
    EXPECT_EQ(CurrentRecipeRun->mPointsPossible, possible);
    RunUpdates(*mGame, 2);
    EXPECT_EQ(OpenMinigames(), 1) << "the poor attempt is closed, the new one open";

    MinigameScoreMenu* better = PlayStep(2, 0);
    ASSERT_NE(better, nullptr);
    // The repeated step counts once: 200 possible points, not 300.
    EXPECT_EQ(CurrentRecipeRun->mPointsPossible, possible + 100);
    EXPECT_GE(CurrentRecipeRun->mPointsEarned, earned + 100);
}

// Under the sanitizer preset this also proves that no closed minigame draws a picture the next recipe
// introduction frees.
TEST_F(RecipeRoadTest, BackOnAStepIntroductionClosesTheRunsMinigames) {
    ClickOn(OpenIntro(0, 0, false)->mCookButton);
    ASSERT_NO_FATAL_FAILURE(CookStep());
    MinigameScoreMenu* score = PlayStep(2, 0);
    ASSERT_NE(score, nullptr);
    ClickOn(score->mContinueButton);
    // The one left open is the step just played, under the introduction of the next.
    ASSERT_EQ(OpenMinigames(), 1) << "the finished step stays until the next one starts";

    ClickOn(Find<MinigameIntroMenu>()->mBackButton);
    RunUpdates(*mGame, 2);
    EXPECT_EQ(OpenMinigames(), 0);
    EXPECT_EQ(Find<MinigameIntroMenu>(), nullptr);
    ASSERT_NE(Find<RecipeIntroMenu>(), nullptr);
    EXPECT_TRUE(Find<RecipeIntroMenu>()->IsLoaded()) << "the recipe's pictures are still the current group";

    // Another island's recipe frees those pictures; the screen is drawn all along.
    ShowMenu(new RecipeIntroMenu(2, 0, false));
    Find<RecipeIntroMenu>()->JoinLoader();
    RunUpdates(*mGame, 3);
    // The pixels are not compared; drawing the screen is what would touch a freed picture.
    ScreenPixels(*mGame);
    EXPECT_EQ(OpenMinigames(), 0);
}

TEST_F(RecipeRoadTest, AStepWhoseClockRunsOutEndsWithTimeUp) {
    ClickOn(OpenIntro(0, 0, false)->mCookButton);
    ASSERT_NO_FATAL_FAILURE(CookStep());
    PlayedStep* step = WaitForStep();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->mTimeLimit, 3000);
    // The clock loses one per update and may have run already, so the count comes from mTimeLeft,
    // not from the limit. With 2990 left, 2989 updates leave the step unfinished and the next one
    // ends it.
    RunUpdates(*mGame, step->mTimeLeft - 1);
    EXPECT_FALSE(step->mFinished);
    RunUpdates(*mGame);
    EXPECT_TRUE(step->mTimedOut);
    const auto overlay = std::ranges::find_if(
        step->GetChildren(), [](Widget* child) { return dynamic_cast<FinishMinigame*>(child) != nullptr; });
    // The overlay has to be found before the iterator is dereferenced below.
    ASSERT_NE(overlay, step->GetChildren().end());
    EXPECT_TRUE(dynamic_cast<FinishMinigame*>(*overlay)->mTimeUp);
    MinigameScoreMenu* score = WaitForScore();
    ASSERT_NE(score, nullptr);
    // A step that times out without a good action earns nothing, not even a time bonus, and can be
    // retried.
    EXPECT_EQ(CurrentRecipeRun->mPointsEarned, 0);
    EXPECT_NE(score->mRetryButton, nullptr);
}

// Each picture continues from the screen before it, so the order matters. The manual clock and the
// fixed counts of updates bring every run to the same frame.
TEST_F(RecipeRoadTest, TheScreensOfTheRoadLookAsTheyShould) {
    const auto expectScreen = [&](const std::string& name) {
        // The lettering depends a little on the machine's version of the font rasteriser.
        EXPECT_TRUE(MatchesGolden("road_" + name, ScreenPixels(*mGame), 800, 600, {12, 0.001}));
    };
    RecipeIntroMenu* intro = OpenIntro(0, 0, false);
    RunUpdates(*mGame, 20);
    expectScreen("recipe_intro");
    ClickOn(intro->mCookButton);
    RunUpdates(*mGame, 20);
    expectScreen("step_intro");
    ASSERT_NO_FATAL_FAILURE(CookStep());
    PlayedStep* step = WaitForStep();
    ASSERT_NE(step, nullptr);
    ClickOn(step->mGood);
    // The good bar has caught up, the chef smiles, the clock has run for a while.
    RunUpdates(*mGame, 60);
    expectScreen("step");
    // The second action completes the step, one good and one bad, so the score screen follows
    // without waiting for the clock.
    ClickOn(step->mBad);
    ASSERT_NE(WaitForScore(), nullptr);
    RunUpdates(*mGame, 200);
    expectScreen("score");
}

} // namespace
} // namespace larkmead::test
