/*
 * Checks how a run's points become a grade, saved progress and trophy notices, and which screen
 * follows the run's end. Most of the result tests skip the cooking: they fill in a run's points,
 * call RecordResult and read back the profile. The tests for retries and unknown steps click
 * through the real menus, with step kinds from RoadSession or their own. The run-end tests replace
 * the factories in TheRunScreens with recorders. There each clicked notice calls EndOfRun again,
 * until a screen opens that is no notice.
 */
#include "cooking/RoadSession.h"
#include "platform/text/Utf8.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace larkmead::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The cases fit one grade for each full 5 percent above 50, held between 0 and 10: 60 of 100 is 10
// above and gives 2, while 97 is 47 above and gives 9, since the rest is dropped. Nothing possible
// gives 0 instead of a division by zero. A billion earned checks the arithmetic as well, because
// 100 times that does not fit in 32 bits.
TEST(RecipeRunGradeTest, GradesByFivePercentSteps) {
    const struct {
        int earned;
        int possible;
        int grade;
    } cases[] = {{60, 100, 2}, {100, 100, 10}, {130, 100, 10},        {50, 100, 0},
                 {0, 100, 0},  {97, 100, 9},   {1000000000, 300, 10}, {10, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RunGrade(c.earned, c.possible), c.grade) << c.earned << " of " << c.possible;
}

// Letters, digits, underscore and hyphen stay, and each other character becomes one underscore, so
// the six characters of "../../" turn into six and no path separator is left. An empty id still
// yields a usable name.
TEST(RecipeRunGradeTest, DishPictureNamesKeepOnlyPlainCharacters) {
    const struct {
        const wchar_t* id;
        const char* file;
    } cases[] = {{L"carrot_coins", "carrot_coins"},
                 {L"../../etc/x", "______etc_x"},
                 {L"a b\\c\"<", "a_b_c__"},
                 {L"", "_"},
                 {L"Crème-1", "Cr_me-1"}};
    for (const auto& c : cases)
        EXPECT_EQ(DishPictureFileName(c.id), c.file);
}

/// Runs whose points the tests set, recorded straight into Ann's profile.
class RecipeRunTest : public RoadSession {
protected:
    // Builds a run as if it had been played, with the grade derived from the points as given. The
    // constructor's third argument selects the kind of run: kExamRun for an exam, a step index for
    // a practice, and nothing for a whole recipe.
    std::unique_ptr<RecipeRun> Finished(int category, int item, RunMode mode, int earned, int possible) {
        auto run = mode == RunMode::Exam ? std::make_unique<RecipeRun>(category, item, kExamRun)
                                         : std::make_unique<RecipeRun>(category, item);
        run->mPointsEarned = earned;
        run->mPointsPossible = possible;
        run->mGrade = RunGrade(earned, possible);
        return run;
    }

    // Flattens each notice to its name and level, such as "brinholm 2", in queue order, so that
    // tests can compare order and content at once.
    static std::vector<std::wstring> Names(const RecipeRun& run) {
        std::vector<std::wstring> names;
        for (const TrophyNotice& notice : run.mTrophyNotices)
            names.push_back(notice.trophyName + L" " + std::to_wstring(notice.level));
        return names;
    }

    static std::unique_ptr<Image> Picture() {
        auto picture = std::make_unique<Image>();
        picture->Create(4, 4);
        return picture;
    }
};

// The score decides, not the grade: the second run also earns 300, but out of 300, which is grade
// 10 against the stored 5. A tie must leave the stored maximum, grade, picture and profile file as
// they were.
TEST_F(RecipeRunTest, AResultThatIsNoBetterChangesNothing) {
    auto first = Finished(0, 0, RunMode::Recipe, 300, 400);
    first->SetResultImage(Picture());
    first->RecordResult();
    RecipeProgress& entry = Player().categories[L"brinholm"].recipes[L"harbour_mash"];
    Image* picture = entry.picture.get();
    ASSERT_NE(picture, nullptr);
    // Read after the first result was recorded, so the comparison at the end covers the whole
    // file, including fields this test does not look at.
    const std::string saved = ReadFile(GetProfilesFilePath());

    auto same = Finished(0, 0, RunMode::Recipe, 300, 300);
    same->mGrade = 10;
    same->SetResultImage(Picture());
    same->RecordResult();
    EXPECT_EQ(entry.maxScore, 400);
    EXPECT_EQ(entry.grade, RunGrade(300, 400));
    EXPECT_EQ(entry.picture.get(), picture);
    EXPECT_NE(same->GetResultImage(), nullptr) << "the run keeps its picture";
    EXPECT_THAT(same->mTrophyNotices, IsEmpty());
    EXPECT_EQ(ReadFile(GetProfilesFilePath()), saved);
}

// An island's grade is the lowest of its recipes. Recipes 0 and 2 get 10 and recipe 1 gets 360 of
// 400, which is 90 percent and grade 8, so the island ends at 8. The score is the sum 200 + 200 +
// 360 = 760.
TEST_F(RecipeRunTest, BeatingAnIslandsRecipesQueuesItsTrophyThenStarsThenTheScore) {
    // The stars are the lowest grade over the islands; the other two are done already.
    Player().categories[L"solmara"].recipeGrade = Player().categories[L"kelvoa"].recipeGrade = 10;
    for (const int recipe : {0, 2}) {
        auto first = Finished(0, recipe, RunMode::Recipe, 200, 200);
        first->RecordResult();
        EXPECT_THAT(Names(*first), IsEmpty()) << "another recipe is still at grade 0";
        EXPECT_FALSE(first->mCategoryBeaten);
    }

    auto second = Finished(0, 1, RunMode::Recipe, 360, 400);
    second->RecordResult();
    // The order matters, as ElementsAre compares position by position. Grade 8 gives level 2 for
    // both the island and the stars, and the score trophy comes last.
    EXPECT_THAT(Names(*second), ElementsAre(L"brinholm 2", L"stars 2", L"trophy 0"));
    EXPECT_TRUE(second->mCategoryBeaten);
    const CategoryProgress& island = Player().categories[L"brinholm"];
    EXPECT_TRUE(island.examUnlocked);
    EXPECT_EQ(island.recipeGrade, 8);
    EXPECT_EQ(Player().recipeGrade, 8);
    EXPECT_EQ(Player().score, 760);

    // A better second result raises the island's trophy again, but beats the island only once.
    auto again = Finished(0, 1, RunMode::Recipe, 400, 400);
    // Recipe 1 rises from 8 to 10, which lifts the lowest grade, and so both trophies go to level
    // 3. The score grows only from 760 to 800 and queues nothing new.
    again->RecordResult();
    EXPECT_THAT(Names(*again), ElementsAre(L"brinholm 3", L"stars 3"));
    EXPECT_FALSE(again->mCategoryBeaten);
}

// 300 of 400 is 75 percent, hence grade 5 in all six exams. That first round sets beatGame without
// a final trophy; the trophy needs a later rise of the overall exam grade.
TEST_F(RecipeRunTest, TheFinalTrophyComesOnlyWhenThePassedExamsImprove) {
    // Every island's exams passed with a 5: the first pass of them all is no trophy yet.
    std::vector<std::wstring> notices;
    for (int island = 0; island < 3; ++island) {
        for (int exam = 0; exam < 2; ++exam) {
            auto run = Finished(island, exam, RunMode::Exam, 300, 400);
            run->RecordResult();
            std::ranges::copy(Names(*run), std::back_inserter(notices));
        }
    }
    EXPECT_EQ(Player().examGrade, 5);
    EXPECT_THAT(notices, testing::Each(testing::Not(testing::StartsWith(L"final"))));
    EXPECT_TRUE(Player().beatGame);

    // Raising them all to 10 raises it; the last raise shows it.
    std::unique_ptr<RecipeRun> last;
    // While one exam is still at 5 the overall grade cannot reach 10, so only the sixth run can
    // queue "final 3". The variable is overwritten on each pass and ends up holding that run.
    for (int island = 0; island < 3; ++island) {
        for (int exam = 0; exam < 2; ++exam) {
            last = Finished(island, exam, RunMode::Exam, 400, 400);
            last->RecordResult();
        }
    }
    EXPECT_EQ(Player().examGrade, 10);
    EXPECT_THAT(Names(*last), testing::Contains(L"final 3"));
    EXPECT_FALSE(last->mGameBeaten) << "the game is beaten once";
}

// The invented names sort before, between and after the real islands, so a walk in name order
// meets strangers at each of those places. They have grade 10, yet must neither queue a notice nor
// count towards the stars, which stay at 0 because the two other islands have no result.
TEST_F(RecipeRunTest, CategoriesThePlayersFileKnowsButTheDataDoesNotAreSkipped) {
    for (const wchar_t* name : {L"atlantis", L"lemuria", L"mu", L"thule"})
        Player().categories[name].recipeGrade = 10;
    Finished(0, 0, RunMode::Recipe, 200, 200)->RecordResult();
    Finished(0, 2, RunMode::Recipe, 200, 200)->RecordResult();
    auto run = Finished(0, 1, RunMode::Recipe, 400, 400);
    run->RecordResult();
    // The walk over the categories stops at the last one the data has; the other islands have no grade.
    EXPECT_THAT(Names(*run), ElementsAre(L"brinholm 3", L"trophy 0"));
    EXPECT_EQ(Player().recipeGrade, 0);
}

// The result and its picture are kept independently: the better score is stored even though the
// picture file cannot be written, and the entry goes on holding the earlier image.
TEST_F(RecipeRunTest, APictureThatCannotBeWrittenLeavesTheOldOne) {
    auto first = Finished(0, 0, RunMode::Recipe, 200, 400);
    first->SetResultImage(Picture());
    first->RecordResult();
    RecipeProgress& entry = Player().categories[L"brinholm"].recipes[L"harbour_mash"];
    Image* old = entry.picture.get();
    ASSERT_NE(old, nullptr);

    // A folder where the file should go.
    const std::string path = GetProfileFolder() + "harbour_mash.png";
    // The first result already wrote a file at this path, and it has to go before a folder can
    // take its name.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    auto better = Finished(0, 0, RunMode::Recipe, 300, 400);
    better->SetResultImage(Picture());
    better->RecordResult();
    EXPECT_EQ(entry.score, 300);
    EXPECT_EQ(entry.picture.get(), old);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("harbour_mash.png"));

    // Without a picture the old one stays as well.
    auto without = Finished(0, 0, RunMode::Recipe, 400, 400);
    without->RecordResult();
    EXPECT_EQ(entry.picture.get(), old);
}

// The third argument makes this a practice of step 1. Even with full points, RecordResult must
// leave no recipe entry and no score behind.
TEST_F(RecipeRunTest, PracticeRecordsNothing) {
    RecipeRun practice(0, 0, 1);
    practice.mPointsEarned = practice.mPointsPossible = 100;
    practice.RecordResult();
    EXPECT_THAT(Player().categories[L"brinholm"].recipes, IsEmpty());
    EXPECT_EQ(Player().score, 0);
}

// The introduction still appears for the unknown kind; only pressing Cook leads to the skip. The
// run then moves to step 1, and the possible points stay 0, so the skipped step cannot lower the
// grade. The step is edited in place in the shared CategoryList and therefore put back at the end.
TEST_F(RecipeRunTest, AStepOfAnUnknownKindIsSkippedWithAMessage) {
    ScriptRecord& step = CategoryList[0].recipes[0].steps[0];
    const ScriptRecord saved = step;
    step.name = L"juggle";
    RecipeRun::SetCurrent(std::make_unique<RecipeRun>(0, 0));
    RunUpdates(*mGame);
    ASSERT_NO_FATAL_FAILURE(CookStep());
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("\"juggle\" of \"harbour_mash\""));
    EXPECT_EQ(CurrentRecipeRun->mCurrentStep, 1);
    EXPECT_NE(Find<MinigameIntroMenu>(), nullptr) << "the next step's introduction";
    EXPECT_EQ(CurrentRecipeRun->mPointsPossible, 0);
    step = saved;
}

// At step 0 there is nothing to make again, and the reference stays null. At step 2 the earlier
// step is rebuilt while the run itself must remain at step 2.
TEST_F(RecipeRunTest, NoPreviousStepIsMadeBeforeTheFirst) {
    RecipeRun run(0, 0, 0);
    run.RecreatePreviousStep();
    EXPECT_EQ(run.mPreviousMinigame.Get(), nullptr);

    // A later step makes the one before it again, hidden and finished.
    run.mCurrentStep = 2;
    run.RecreatePreviousStep();
    Minigame* previous = run.mPreviousMinigame.Get();
    ASSERT_NE(previous, nullptr);
    EXPECT_FALSE(previous->mVisible);
    EXPECT_TRUE(previous->mFinished);
    EXPECT_EQ(run.mCurrentStep, 2);
    // Long enough for a finished step to report, were it going to; a reported step would add its
    // possible points to the run.
    RunUpdates(*mGame, 400);
    EXPECT_EQ(run.mPointsPossible, 0) << "it never reports";
}

/// A step whose score goes on changing once it has reported, as a finished minigame goes on updating under
/// the score screen.
class LateScoringStep : public PlayedStep {
public:
    using PlayedStep::PlayedStep;
    // The base update runs first, so a step hidden during it gets its new values in the same
    // update. Waiting for the hidden state keeps the first reported score untouched.
    void UpdateSelf() override {
        PlayedStep::UpdateSelf();
        // Hidden once the run has read the score.
        if (IsFinished() && !mVisible) {
            SetProgress(sLateProgress);
            SetMistakes(sLateMistakes);
        }
    }
    // Static because the run creates the step through MakeMinigame, so the test holds no instance
    // to configure beforehand.
    static inline double sLateProgress = 0;
    static inline double sLateMistakes = 0;
};

// A retry must subtract the amount that was added, not the step's present score. In the first case
// the score rises to 100 after reporting, so subtracting it would take too much; in the second it
// falls to 0 and would take too little. Both must bring the run back to 0 of 0.
TEST_F(RecipeRunTest, RetryTakesBackWhatTheStepAddedThoughItsScoreChangedSince) {
    ScriptRecord& step = CategoryList[0].recipes[0].steps[0];
    const ScriptRecord saved = step;
    // Replaces the PlayedStep that SetUp registered under this name. TearDown clears the extra
    // kinds, so only the edited step record needs restoring here.
    RegisterExtraStepKind(step.name, &MakeMinigame<LateScoringStep>);
    const struct {
        const wchar_t* items;
        int good;
        int bad;
        double lateProgress;
        double lateMistakes;
        int lateScore;
    } cases[] = {{L"2", 1, 1, 1, 0, 100}, {L"3", 2, 1, 1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lateScore);
        // PlayedStep reads its number of items from this attribute. It equals the good and bad
        // presses together, 1 + 1 and 2 + 1, so the last press finishes the step.
        step.elements.front().attributes[L"items"] = c.items;
        LateScoringStep::sLateProgress = c.lateProgress;
        LateScoringStep::sLateMistakes = c.lateMistakes;
        RecipeRun::SetCurrent(std::make_unique<RecipeRun>(0, 0));
        RunUpdates(*mGame);
        ASSERT_NO_FATAL_FAILURE(CookStep());
        MinigameScoreMenu* score = PlayStep(c.good, c.bad);
        ASSERT_NE(score, nullptr);
        Minigame* played = CurrentRecipeRun->mCurrentMinigame.Get();
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(CurrentRecipeRun->mPointsPossible, 100);
        RunUpdates(*mGame, 5);
        ASSERT_EQ(played->GetScore(), c.lateScore);
        // Makes sure the case can tell the two ways of subtracting apart: were the sums equal, a
        // retry using the present score would pass too.
        ASSERT_NE(played->GetScore() + played->GetTimeBonus(), CurrentRecipeRun->mPointsEarned)
            << "the score has changed since it was added";

        ASSERT_NE(score->mRetryButton, nullptr);
        ClickOn(score->mRetryButton);
        EXPECT_EQ(CurrentRecipeRun->mPointsEarned, 0);
        EXPECT_EQ(CurrentRecipeRun->mPointsPossible, 0);
    }
    step = saved;
}

/// Where the end of a run leads, recorded by stand-in screens.
class RunEndTest : public RecipeRunTest {
protected:
    // The base SetUp has to come first: it saves the real screens for TearDown to restore, and the
    // recorders installed here would otherwise be saved in their place.
    void SetUp() override {
        RecipeRunTest::SetUp();
        Destinations().clear();
        // The suffix shows whether the run asked this screen to slide in. Every case below has a
        // trophy notice before it, so plain "beaten" is expected.
        TheRunScreens.beatCategory = [](RecipeRun* run, bool slideIn) -> Menu* {
            return Record(run, L"beaten" + std::wstring(slideIn ? L" first" : L""));
        };
        TheRunScreens.finalComic = []() -> Menu* { return Record(nullptr, L"comic"); };
        TheRunScreens.map = [](bool reveal) -> Menu* {
            return Record(nullptr, reveal ? L"map revealed" : L"map");
        };
        TheRunScreens.recipeList = [](int category, int recipe) -> Menu* {
            return Record(nullptr, L"recipes " + std::to_wstring(category) + L" " + std::to_wstring(recipe));
        };
        TheRunScreens.examList = [](int category, int exam) -> Menu* {
            return Record(nullptr, L"exams " + std::to_wstring(category) + L" " + std::to_wstring(exam));
        };
    }

    // With a run it returns a notice whose click continues EndOfRun; without one it returns a
    // plain menu, where the chain stops.
    static Menu* Record(RecipeRun* run, const std::wstring& what) {
        Destinations().push_back(what);
        return run ? new NoticeStandIn(run, what) : new Menu();
    }

    static std::vector<std::wstring>& Destinations() {
        static std::vector<std::wstring> destinations;
        return destinations;
    }

    /// Clicks every notice away.
    void ClickThroughNotices() {
        while (NoticeStandIn* notice = Find<NoticeStandIn>())
            ClickOn(notice);
    }
};

TEST_F(RunEndTest, NoticesComeFirstThenTheBeatenCategoryThenTheNextPlace) {
    const struct {
        int category;
        int item;
        RunMode mode;
        bool categoryBeaten;
        bool gameBeaten;
        std::vector<std::wstring> screens;
    } cases[] = {
        {0, 1, RunMode::Recipe, false, false, {L"trophy 0", L"recipes 0 1"}},
        {0, 1, RunMode::Recipe, true, false, {L"trophy 0", L"beaten", L"exams 0 0"}},
        {0, 1, RunMode::Exam, false, false, {L"trophy 0", L"exams 0 1"}},
        {0, 1, RunMode::Exam, true, false, {L"trophy 0", L"beaten", L"map revealed"}},
        {2, 1, RunMode::Exam, true, true, {L"trophy 0", L"beaten", L"comic"}},
    };
    for (const auto& c : cases) {
        Notices().clear();
        Destinations().clear();
        RecipeRun::SetCurrent(nullptr);
        auto run = c.mode == RunMode::Exam ? std::make_unique<RecipeRun>(c.category, c.item, kExamRun)
                                           : std::make_unique<RecipeRun>(c.category, c.item);
        run->mCategoryBeaten = c.categoryBeaten;
        run->mGameBeaten = c.gameBeaten;
        run->mTrophyNotices.push_back({L"trophy", 0});
        // Kept because the next line gives ownership to CurrentRecipeRun and leaves the local
        // pointer empty.
        RecipeRun* ended = run.get();
        CurrentRecipeRun = std::move(run);
        ended->EndOfRun();
        ClickThroughNotices();
        std::vector<std::wstring> screens = Notices();
        std::ranges::copy(Destinations(), std::back_inserter(screens));
        EXPECT_EQ(screens, c.screens) << c.category << " " << c.item;
        EXPECT_EQ(mGame->mOpenMenus.size(), 1u) << "the destination replaces every other screen";
    }
}

// A practice begins at its step without an introduction, so PlayStep can follow directly. Continue
// leads back to the practice menu for step 2, and no run screen is requested.
TEST_F(RunEndTest, APracticeReturnsToItsStep) {
    RecipeRun::SetCurrent(std::make_unique<RecipeRun>(0, 0, 2));
    MinigameScoreMenu* score = PlayStep(2, 0);
    ASSERT_NE(score, nullptr);
    ClickOn(score->mContinueButton);
    auto* practice = Find<PracticeIntroMenu>();
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->mCurrentStep, 2);
    EXPECT_THAT(Destinations(), IsEmpty());
}

// The points are given by hand as 100 of 100, and serving must leave both numbers alone. No notice
// comes up either, so the recipe list opens without another click.
TEST_F(RunEndTest, TheFinalStepAddsNothingAndEndsWithoutAScoreScreen) {
    auto run = std::make_unique<RecipeRun>(0, 0);
    run->mCurrentStep = 3;
    RecipeRun* playing = run.get();
    CurrentRecipeRun = std::move(run);
    playing->AddPoints(100, 100);
    playing->NextStep();
    auto* plating = dynamic_cast<PlatedStep*>(CurrentMinigame);
    ASSERT_NE(plating, nullptr) << "no introduction for the plating";
    ASSERT_NO_FATAL_FAILURE(Serve());
    EXPECT_EQ(playing->mPointsEarned, 100);
    EXPECT_EQ(playing->mPointsPossible, 100);
    EXPECT_EQ(Find<MinigameScoreMenu>(), nullptr);
    EXPECT_THAT(Destinations(), ElementsAre(L"recipes 0 0"));
}

} // namespace
} // namespace larkmead::test
