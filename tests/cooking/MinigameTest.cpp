/*
 * Checks what a cooking step does around its actual game: scoring, bars, clock, title, chef's
 * face, help and options, and the walk through its script elements. MakeStep writes a test's
 * attributes into the step record the run points at and builds a step from it; ShowStep also puts
 * that step on screen, where tests wait for IsPlaying before they press anything. The record, the
 * definitions and the category list are shared data, so whatever a test changes there has to be
 * put back.
 */
#include "cooking/MinigameOverlays.h"
#include "cooking/RoadSession.h"
#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "menus/OptionsMenu.h"
#include "menus/TutorialMenu.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

/// One step of a demo recipe, exam or skill test, with the attributes a test gives it, played by
/// `PlayedStep`.
class MinigameTest : public RoadSession {
protected:
    // Destroying the SavedStep writes through a reference to the step record, so it must happen
    // while the session's data is still there.
    void TearDown() override {
        mSaved.reset();
        RoadSession::TearDown();
    }

    /// The first step of the item, with these attributes added to its own. Not yet shown.
    std::unique_ptr<PlayedStep> MakeStep(const AttributeMap& attributes, RunMode mode = RunMode::Recipe,
                                         int item = 0) {
        if (mode == RunMode::Exam)
            mRun = std::make_unique<RecipeRun>(0, item, kExamRun);
        else if (mode == RunMode::Practice)
            mRun = std::make_unique<RecipeRun>(0, item, 0);
        else
            mRun = std::make_unique<RecipeRun>(0, item);
        // The run has to stand on its first step before it is asked for that step's record.
        mRun->mCurrentStep = 0;
        ScriptRecord& step = const_cast<ScriptRecord&>(*mRun->GetCurrentStep());
        // emplace destroys the previous SavedStep before it builds the new one. The old record is
        // therefore restored first, and the copy taken here is free of attributes from an earlier
        // MakeStep, even when both calls use the same record.
        mSaved.emplace(step, step);
        for (const auto& [name, value] : attributes)
            step.elements.front().attributes[name] = value;
        // The step reads its attributes while it is constructed, the title among them, so they
        // must be in the record by now.
        return std::make_unique<PlayedStep>(mRun.get());
    }

    /// Shown as the run shows it.
    PlayedStep* ShowStep(const AttributeMap& attributes) {
        // The dialog list gets a bare pointer, hence the release; the tests keep using the same
        // pointer afterwards.
        PlayedStep* step = MakeStep(attributes).release();
        mGame->AddDialog(step);
        RunUpdates(*mGame);
        return step;
    }

    // Overlays are children of the step, so counting them by type shows whether an intro is
    // running and whether a second one was added.
    int StartOverlays(const Minigame& step) {
        return static_cast<int>(std::ranges::count_if(step.GetChildren(), [](Widget* child) {
            return dynamic_cast<StartMinigame*>(child) != nullptr;
        }));
    }

    /// Puts the step record back as the data had it.
    struct SavedStep {
        SavedStep(ScriptRecord& step, ScriptRecord copy) : place(step), original(std::move(copy)) {}
        ~SavedStep() { place = original; }
        ScriptRecord& place;
        ScriptRecord original;
    };

    std::unique_ptr<RecipeRun> mRun;
    // Declared after mRun, so it is destroyed, and the record restored, before the run goes.
    std::optional<SavedStep> mSaved;
};

TEST_F(MinigameTest, ScoresFromTheBars) {
    const struct {
        double progress;
        double mistakes;
        // The middle score begins between 0.65 and 0.66 of progress, and 0.98 is enough for the
        // full one. Mistakes count against a full bar: 0.03 of them brings 100 down to 50, and 0.5
        // brings it to 0.
        int score;
    } cases[] = {{1.0, 0.5, 0}, {0.7, 0, 50}, {0.66, 0, 50}, {0.65, 0, 0}, {0.98, 0, 100}, {1.0, 0.03, 50}};
    auto step = MakeStep({});
    for (const auto& c : cases) {
        step->mProgress = c.progress;
        step->mMistakes = c.mistakes;
        EXPECT_EQ(step->GetScore(), c.score) << c.progress << " " << c.mistakes;
    }
}

TEST_F(MinigameTest, ScoresFromTheChecklist) {
    const struct {
        int entries;
        int done;
        // What counts is the number of entries left open, not the share done: one open gives 50,
        // even when it is the sole entry, and two open give 0, whether 2 of 4 or 1 of 3 are done.
        int score;
    } cases[] = {{4, 3, 50}, {4, 4, 100}, {4, 2, 0}, {1, 0, 50}, {3, 1, 0}};
    for (const auto& c : cases) {
        // Marks add up within a step, so each case needs a fresh one.
        auto step = MakeStep({});
        step->SetChecklistHud(c.entries, nullptr, true);
        for (int i = 0; i < c.done; ++i)
            step->MarkItem(true, -1);
        EXPECT_EQ(step->GetScore(), c.score) << c.done << " of " << c.entries;
    }
}

TEST_F(MinigameTest, SuccessesAndMistakesMoveTheBarsByOneItemWithinTheirRange) {
    auto step = MakeStep({});
    step->SetProgressBarHud(true, 3);
    step->AddSuccess();
    step->AddSuccess();
    // Two of three items make 0.667, just above the limit for 50.
    EXPECT_EQ(step->GetScore(), 50);
    step->AddSuccess();
    EXPECT_EQ(step->GetScore(), 100);
    // Five further successes and five mistakes of a third each would overshoot, so both bars have
    // to stop at 1.
    for (int i = 0; i < 5; ++i) {
        step->AddSuccess();
        step->AddMistake();
    }
    EXPECT_EQ(step->mProgress, 1.0);
    EXPECT_EQ(step->mMistakes, 1.0);
}

TEST_F(MinigameTest, ShownBarsFollowAtMostThreeThousandthsAnUpdate) {
    PlayedStep* step = ShowStep({});
    step->SetProgressBarHud(true, 2);
    step->AddSuccess();
    RunUpdates(*mGame, 10);
    EXPECT_NEAR(step->mShownProgress, 0.03, 1e-9);
    // From 0 to 0.5 takes 167 updates at 0.003, the last of them a shorter one, so after 210 the
    // shown value equals the real one exactly.
    RunUpdates(*mGame, 200);
    EXPECT_EQ(step->mShownProgress, 0.5);
}

TEST_F(MinigameTest, AQuickStepsBarsReachTheirValueBeforeItSaysFinished) {
    // Two quick presses finish the step long before the shown bars can follow them.
    PlayedStep* step = ShowStep({{L"items", L"4"}});
    ASSERT_TRUE(RunUntil(*mGame, [&] { return step->IsPlaying(); }));
    for (ButtonWidget* button : {step->mGood, step->mGood, step->mBad, step->mGood})
        ClickOn(button);
    // The step counts as finished with the fourth press, while the shown bars still lag. The
    // finish overlay waits for them, and 0.75 at 0.003 an update takes 250 updates.
    ASSERT_TRUE(step->mFinished);
    const auto finishOverlay = [&] {
        return std::ranges::any_of(step->GetChildren(), [](Widget* child) {
            return dynamic_cast<FinishMinigame*>(child) != nullptr;
        });
    };
    ASSERT_TRUE(RunUntil(*mGame, finishOverlay));
    EXPECT_EQ(step->mShownProgress, 0.75);
    EXPECT_EQ(step->mShownMistakes, 0.25);
    EXPECT_TRUE(RunUntil(*mGame, [&] { return !step->mVisible; })) << "the step hands over to the run";
}

TEST_F(MinigameTest, TimeBonusIsAPointForEverySixSecondsLeft) {
    const struct {
        const wchar_t* time;
        int timeLeft;
        double progress;
        // A point is 600 updates, rounded down: 9000 left give 15 and 599 give none. Without
        // progress, or without a time limit in the step, there is no bonus however much time is
        // left.
        int bonus;
    } cases[] = {{L"12000", 9000, 0.7, 15}, {L"12000", 9000, 0, 0}, {L"12000", 599, 1, 0}, {L"", 9000, 1, 0}};
    for (const auto& c : cases) {
        auto step = MakeStep({{L"time", c.time}});
        step->mTimeLeft = c.timeLeft;
        step->mProgress = c.progress;
        EXPECT_EQ(step->GetTimeBonus(), c.bonus) << testing::PrintToString(c.time) << " " << c.progress;
    }
}

TEST_F(MinigameTest, ACountedSkillTestScoresTheRawCount) {
    // Brinholm's skill test, counted, with the counts A+ 12, A 10, B 8, C 5.
    CategoryList[0].exams[1].skillCountMode = true;
    const struct {
        int successes;
        int grade;
    } cases[] = {{12, 10}, {11, 8}, {9, 6}, {7, 4}, {5, 4}, {4, 2}, {2, 2}, {1, 0}};
    for (const auto& c : cases) {
        auto step = MakeStep({{L"ap-count", L"12"},
                              {L"a-count", L"10"},
                              {L"b-count", L"8"},
                              {L"c-count", L"5"},
                              {L"progress-message", L"mash_skill_msg"}},
                             RunMode::Exam, 1);
        ASSERT_TRUE(step->mCounted);
        for (int i = 0; i < c.successes; ++i)
            step->MarkItem(true, -1);
        EXPECT_EQ(step->GetScore(), c.successes);
        EXPECT_EQ(step->GetGrade(), c.grade) << c.successes;
        EXPECT_EQ(step->GetMaxScore(), 12);
        EXPECT_EQ(step->GetTimeBonus(), 0);
        EXPECT_FALSE(step->mShowHud);
        EXPECT_EQ(step->mTitleText, L"Mashed: " + std::to_wstring(c.successes));
    }
    // The flag sits in the exam, outside the step record that mSaved restores, so the test resets
    // it itself.
    CategoryList[0].exams[1].skillCountMode = false;
}

TEST_F(MinigameTest, APercentageSkillTestWithAChecklistStaysWithinAHundred) {
    auto step = MakeStep({}, RunMode::Exam, 1);
    ASSERT_TRUE(step->mSkillTest);
    ASSERT_FALSE(step->mCounted);
    // The same exam without counting: three marks yield a percentage, not the raw 3.
    step->SetChecklistHud(3, nullptr, false);
    for (int i = 0; i < 3; ++i)
        step->MarkItem(true, -1);
    EXPECT_EQ(step->GetScore(), 100);
}

TEST_F(MinigameTest, TheClockRunsOnlyWhilePlayingAndEndsWithTimeUp) {
    PlayedStep* step = ShowStep({{L"time", L"300"}});
    step->StartIntro();
    EXPECT_EQ(StartOverlays(*step), 1) << "the intro starts once";
    ASSERT_TRUE(RunUntil(*mGame, [&] { return step->IsPlaying(); }));
    EXPECT_EQ(step->mTimeLeft, 300) << "the intro takes no time off";
    // The clock loses one an update, so 299 updates leave a single one and the next ends the step.
    RunUpdates(*mGame, 299);
    EXPECT_FALSE(step->mFinished);
    RunUpdates(*mGame);
    EXPECT_TRUE(step->mFinished);
    EXPECT_TRUE(step->mTimedOut);
    step->StartIntro();
    EXPECT_EQ(StartOverlays(*step), 0) << "no intro after the end";
}

TEST_F(MinigameTest, TheChefsFaceReturnsToNeutralAfterAHundredUpdates) {
    PlayedStep* step = ShowStep({});
    Image* neutral = ImageTable.Get(L"hud_odda_neutral");
    // Without this check, a missing picture would let the comparisons below pass by matching null
    // with null.
    ASSERT_NE(neutral, nullptr);
    EXPECT_EQ(step->mFaceImage, neutral);
    step->ShowHappyChef();
    EXPECT_EQ(step->mFaceImage, neutral) << "no reaction during the start overlay";
    ASSERT_TRUE(RunUntil(*mGame, [&] { return step->IsPlaying(); }));
    step->ShowUpsetChef();
    EXPECT_EQ(step->mFaceImage, ImageTable.Get(L"hud_odda_upset"));
    RunUpdates(*mGame, 99);
    EXPECT_EQ(step->mFaceImage, ImageTable.Get(L"hud_odda_upset"));
    RunUpdates(*mGame);
    EXPECT_EQ(step->mFaceImage, neutral);
}

TEST_F(MinigameTest, TheMouseTrailSpansItsLastTwentyPoints) {
    PlayedStep* step = ShowStep({});
    ASSERT_TRUE(RunUntil(*mGame, [&] { return step->IsPlaying(); }));
    MouseDown(*mGame, 100, 200);
    for (int i = 1; i <= 25; ++i)
        MouseMove(*mGame, 100 + 2 * i, 200 - i);
    // The press and the first five moves have dropped out of the trail. Moves 6 to 25 remain, so
    // the oldest point is (100 + 12, 200 - 6), and the delta is newest minus oldest.
    EXPECT_EQ(step->GetNewestMousePoint(), Point(150, 175));
    EXPECT_EQ(step->GetOldestMousePoint(), Point(112, 194));
    EXPECT_EQ(step->GetMouseTrailDelta(), Point(38, -19));
    MouseUp(*mGame, 150, 175);
}

TEST_F(MinigameTest, HowToPlayIsOfferedExceptInOrdinaryExams) {
    // Item 1 of the exams is the skill test, which offers the help although it runs as an exam.
    const struct {
        RunMode mode;
        int item;
        bool shown;
    } cases[] = {{RunMode::Recipe, 0, true},
                 {RunMode::Practice, 0, true},
                 {RunMode::Exam, 0, false},
                 {RunMode::Exam, 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeStep({}, c.mode, c.item)->mHowToPlayButton->mVisible, c.shown) << c.item;
}

TEST_F(MinigameTest, HowToPlayShowsTheStepsInstructionsOverIt) {
    PlayedStep* step = ShowStep({});
    ASSERT_TRUE(RunUntil(*mGame, [&] { return step->IsPlaying(); }));
    ClickOn(step->mHowToPlayButton);
    auto* help = Find<TutorialMenu>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->mTitle, L"Cut the potato");
    EXPECT_EQ(mGame->mFocusMenu, help);
    ClickOn(help->mBackButton);
    // Closing takes effect with the next update, not within the click.
    RunUpdates(*mGame);
    EXPECT_EQ(Find<TutorialMenu>(), nullptr);
}

TEST_F(MinigameTest, TheOptionsButtonOpensTheOptionsAndPausesTheStep) {
    PlayedStep* step = ShowStep({{L"time", L"3000"}});
    ASSERT_TRUE(RunUntil(*mGame, [&] { return step->IsPlaying(); }));
    ClickOn(step->mOptionsButton);
    auto* options = Find<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    // Read once the options are open, so the pause is measured from a clock that should already
    // stand still. The limit of 3000 leaves ample time for the updates that follow.
    const int timeLeft = step->mTimeLeft;
    RunUpdates(*mGame, 100);
    EXPECT_EQ(step->mTimeLeft, timeLeft);
    options->RemoveFromParent();
    RunUpdates(*mGame, 100);
    EXPECT_LT(step->mTimeLeft, timeLeft) << "the clock runs again";
}

TEST_F(MinigameTest, DecorationsOfOtherVersionsOrModesAreLeftOut) {
    MinigameInfo& definition = GetMinigameInfo(L"cut");
    const std::vector<MinigameAddItem> saved = definition.addItems;
    // An item needs both its version and its mode to match. Item 2 fails on the version in both
    // runs, items 1 and 3 each fit one kind of run, and item 4, whose modes value is 3, fits both.
    definition.addItems = {{.x = 1, .modes = MinigameAddItem::kNormalRuns, .version = L"b", .image = L"herb"},
                           {.x = 2, .modes = MinigameAddItem::kNormalRuns, .version = L"a", .image = L"herb"},
                           {.x = 3, .modes = MinigameAddItem::kSkillTests, .version = L"b", .image = L"herb"},
                           {.x = 4, .modes = 3, .version = L"b", .image = L"herb"}};
    const auto positions = [](const Minigame& step) {
        std::vector<int> xs;
        for (const auto& decoration : step.mDecorations)
            xs.push_back(decoration->mX);
        return xs;
    };
    EXPECT_THAT(positions(*MakeStep({{L"version", L"b"}})), testing::ElementsAre(1, 4));
    EXPECT_THAT(positions(*MakeStep({{L"version", L"b"}}, RunMode::Exam, 1)), testing::ElementsAre(3, 4));
    // GetMinigameInfo returns the shared definition by reference, so the items would otherwise
    // stay changed for later steps.
    definition.addItems = saved;
}

TEST_F(MinigameTest, TheTitleFallsBackFromTheStepToTheDefinitionToTheStepId) {
    MinigameInfo& definition = GetMinigameInfo(L"cut");
    const ScriptElement saved = definition.parameters.front();
    definition.parameters.front().attributes[L"title"] = L"menu_quit";
    // Both titles are present here and the step's own wins. The next lines take away first that
    // one, then the definition's.
    EXPECT_EQ(MakeStep({{L"title", L"menu_play"}})->mTitleText, L"Play");
    EXPECT_EQ(MakeStep({})->mTitleText, L"Quit");
    definition.parameters.front() = saved;
    EXPECT_EQ(MakeStep({})->mTitleText, L"Cut the potato");
    LocalizationTable.Set(L"test_title", L"Peel the [food-acc-pl]");
    // A placeholder in the localized text is filled with a form of the recipe's food.
    EXPECT_EQ(MakeStep({{L"title", L"test_title"}})->mTitleText, L"Peel the potatoes");
}

TEST_F(MinigameTest, ElementsAreParametersThatTheStepWalksThrough) {
    // The potato's cut: its own element, the food, two cuts each followed by the food cut so far.
    PlayedStep* step = ShowStep({});
    ASSERT_EQ(step->GetStepRecord().elements.size(), 6u);
    EXPECT_TRUE(step->NextScriptStep());
    EXPECT_EQ(step->GetAttribute(kTagKey), L"add");
    EXPECT_TRUE(step->NextScriptStep());
    EXPECT_TRUE(step->NextScriptStep());
    EXPECT_TRUE(step->NextScriptStep());
    EXPECT_FALSE(step->IsOnLastCommand());
    // The fourth advance lands on element 4, the second cut, with one element still to come.
    EXPECT_EQ(step->GetIntAttribute(L"x"), 440);
    EXPECT_TRUE(step->NextScriptStep());
    EXPECT_TRUE(step->IsOnLastCommand());
    EXPECT_FALSE(step->mFinished);
    // Standing on the last element does not finish the step; trying to go past it does.
    EXPECT_FALSE(step->NextScriptStep());
    EXPECT_TRUE(step->mFinished);
}

TEST_F(MinigameTest, ReadsTheDefinitionsParametersAndItsPlayField) {
    // The name attribute selects the definition the parameters come from, so this potato step
    // reads those for mashing.
    auto step = MakeStep({{L"name", L"mash"}});
    EXPECT_EQ(step->GetParamString(L"masher"), L"masher");
    EXPECT_EQ(step->GetParamInt(L"masher-speed"), 8);
    EXPECT_FLOAT_EQ(step->GetParamFloat(L"expand-speed"), 0.05f);
    EXPECT_EQ(step->GetParamSound(L"smash-sound"), LookupSoundId(L"smash"));
    EXPECT_EQ(step->GetParamImage(L"masher"), nullptr) << "an on-demand picture, not loaded";
    const Recipe& recipe = CategoryList[0].recipes[0];
    LoadDynamicImageGroup(recipe.id, recipe.preloadImages, nullptr);
    EXPECT_NE(step->GetParamImage(L"masher"), nullptr);
    EXPECT_EQ(step->GetParamInt(L"missing"), 0);
    // An index beyond the elements gives an empty value rather than an error.
    step->mParamIndex = 7;
    EXPECT_EQ(step->GetParamString(L"masher"), L"") << "past the last element";

    EXPECT_EQ(PlayAreaTop, 100);
    ASSERT_NE(step->mBottomHudImage, nullptr);
    // The field runs from the top line at 100 down to the bottom picture, or to 600 when there is
    // none, which puts the centre at 350.
    EXPECT_EQ(step->GetPlayAreaCenterY(), (600 + 100 - step->mBottomHudImage->GetHeight()) / 2);
    step->mBottomHudImage = nullptr;
    EXPECT_EQ(step->GetPlayAreaCenterY(), 350);
}

TEST_F(MinigameTest, DepthOrderIsByBottomEdgeThenLeftEdge) {
    Widget a, b;
    a.Resize(10, 100, 20, 50);
    b.Resize(0, 120, 20, 30);
    // Both bottom edges are at 150, so the left edge decides and b, at 0, comes first. One pixel
    // lower, b's edge is at 151 and the bottom decides again.
    EXPECT_FALSE(Minigame::CompareByBottom(&a, &b)) << "level, but further right";
    EXPECT_TRUE(Minigame::CompareByBottom(&b, &a));
    b.Resize(0, 121, 20, 30);
    EXPECT_TRUE(Minigame::CompareByBottom(&a, &b));
}

TEST_F(MinigameTest, TypedCodesFinishTheStep) {
    PlayedStep* step = ShowStep({});
    ASSERT_TRUE(RunUntil(*mGame, [&] { return step->IsPlaying(); }));
    TypeText(*mGame, L"plumcake");
    EXPECT_TRUE(step->mFinished);
    // Read before the second ShowStep, which replaces mRun with a new run.
    EXPECT_EQ(mRun->mPointsEarned, 100);

    PlayedStep* second = ShowStep({});
    ASSERT_TRUE(RunUntil(*mGame, [&] { return second->IsPlaying(); }));
    TypeText(*mGame, L"dishdone");
    EXPECT_TRUE(second->mFinished);
    EXPECT_FALSE(second->mTimedOut);
}

} // namespace
} // namespace larkmead::test
