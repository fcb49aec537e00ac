/*
 * Plays the peeling step with simulated mouse messages and updates stepped by hand, then checks
 * the food's canvas, its spin and the score. Three openers build the step from the demo recipe,
 * from a number of potatoes or inside a skill test, and store it in mPeel, which the helpers and
 * tests work on. Downward strokes raise the alpha of the food's canvas. The food judges that
 * canvas periodically, spins to its second side once the first is clean and is disabled after the
 * second, so tests run past an evaluation period before they expect a verdict.
 */
#include "minigames/KindFixture.h"
#include "minigames/StampPlayers.h"

#include "cooking/Compositing.h"
#include "minigames/cutting/Peel.h"

#include <array>
#include <utility>
#include <vector>

namespace larkmead::test {
namespace {

// One of the openers has to run before the other helpers, as mPeel is null until then. Opening
// again replaces mPeel, so a loop over cases must fetch its food afresh for each case.
class PeelTest : public KindTest {
protected:
    /// The peeling step of "Hillside Potatoes": two potatoes.
    Peel* OpenDemo() { return mPeel = Open<Peel>(L"hillside_potatoes", 0); }

    // The time limit is part of the step, so a test may stop peeling early and simply wait for the
    // step to run out.
    Peel* OpenCount(int count) {
        return mPeel = OpenStep<Peel>({{.attributes = {{L"name", L"peel"},
                                                       {L"time", L"3000"},
                                                       {L"y", L"230"},
                                                       {L"food", L"potato"},
                                                       {L"count", std::to_wstring(count)}}}});
    }

    /// The step alone in a skill test of the first country that scores by share, not by the raw count.
    Peel* OpenSkillTest(int count) {
        Exam exam;
        exam.id = L"peel_skill_test";
        exam.isSkillTest = true;
        ScriptRecord step;
        step.name = step.id = L"peel";
        step.elements = {{.attributes = {{L"name", L"peel"},
                                         {L"time", L"3000"},
                                         {L"y", L"230"},
                                         {L"food", L"potato"},
                                         {L"count", std::to_wstring(count)}}}};
        exam.steps.push_back(std::move(step));
        // The skill test's pictures, named and loaded as its introduction would.
        ListRecipeImages(exam);
        // Reads the id and the picture list that the line above filled in, so both calls must come
        // before the exam is moved into the category.
        LoadDynamicImageGroup(exam.id, exam.preloadImages, nullptr);
        CategoryList.front().exams.push_back(std::move(exam));
        // The exam was appended, so its index is the new size less one: with 5 exams before, it is
        // number 5 of 6. Repeated calls add further exams under the same id, and this index still
        // picks the newest.
        mRun =
            std::make_unique<RecipeRun>(0, static_cast<int>(CategoryList.front().exams.size()) - 1, kExamRun);
        mRun->mCurrentStep = 0;
        mRun->StartStep();
        // The run is built by hand here, so the fixture's own pointer to the minigame has to be
        // set too. The cast below gives null for another kind of step, which callers catch with
        // ASSERT_NE.
        mMinigame = mRun->mCurrentMinigame.Get();
        RunUpdates(*mGame);
        return mPeel = dynamic_cast<Peel*>(mMinigame.Get());
    }

    /// Peels foods until `peeled` of them are done.
    void PeelFoods(int peeled) {
        StampPlayer player = Stamper();
        ASSERT_TRUE(player.WaitUntilPlaying(mPeel));
        for (int i = 0; i < peeled; ++i) {
            PeeledFood* food = mPeel->mFood;
            // The wait stands first because the current food can change while updates run.
            // Comparing the pointers next means mDisabled is read only while this food is still
            // the current one.
            while (player.WaitForFood(mPeel) && mPeel->mFood == food && !food->mDisabled) {
                player.PeelDown(mPeel);
                // One update more than the period guarantees a judgement between two passes, so a
                // clean side is noticed before the peeler goes down again.
                RunUpdates(*mGame, PeeledFood::kEvaluationPeriod + 1);
            }
        }
    }

    StampPlayer Stamper() { return StampPlayer(*mGame); }

    // The sum is zero on a fresh side and grows where the peeler has been, so a larger number
    // means more has been peeled.
    int64_t PeelLeft() const { return compositing::SumAlpha(*mPeel->mFood->mCanvas); }

    Peel* mPeel = nullptr;
};

TEST_F(PeelTest, AGoodPlayerPeelsBothSidesOfEveryFoodForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Stamper().PlayWell(mPeel);
    ASSERT_TRUE(mPeel->IsFinished());
    EXPECT_FALSE(mPeel->mTimedOut);
    EXPECT_EQ(mPeel->mFood, nullptr) << "the last food has gone";
    EXPECT_EQ(mPeel->GetScore(), 100);
}

TEST_F(PeelTest, UpwardStrokesPeelNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mPeel));
    ASSERT_TRUE(player.WaitForFood(mPeel));
    const Rect food = StampPlayer::FoodArea(mPeel);
    const int64_t before = PeelLeft();
    // The press marks one spot; going up from there peels no more.
    player.Drag({{food.x + 100, food.y + food.height - 10}, {food.x + 100, food.y + 10}});
    const int64_t pressed = PeelLeft();
    EXPECT_GT(pressed, before);
    player.Drag({{food.x + 60, food.y + food.height - 10}, {food.x + 60, food.y + 10}});
    // The difference pressed - before is what one press spot adds. The second stroke may add about
    // the same again, with 1000 of alpha to spare, which is less than four opaque pixels (4 x 255
    // = 1020).
    EXPECT_LT(PeelLeft() - pressed, pressed - before + 1000) << "only the press spot again";
    // A stroke that turns downward goes on from its highest point.
    player.Drag({{food.x + 140, food.y + 80}, {food.x + 140, food.y + 20}, {food.x + 140, food.y + 120}});
    Image& canvas = *mPeel->mFood->mCanvas;
    const auto marked = [&](int x, int y) {
        return (canvas.GetPixels()[y * canvas.GetWidth() + x] >> 24) > 0;
    };
    // Height 40 lies above the press at 80, so the mark shows that the downward part counts from
    // the turning point at 20, not from where the button went down.
    EXPECT_TRUE(marked(140, 40));
    EXPECT_TRUE(marked(140, 110));
}

TEST_F(PeelTest, GoingOverTheSameSpotAgainPeelsTheSoftEdgeOfTheFirstStrokeFurther) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mPeel));
    ASSERT_TRUE(player.WaitForFood(mPeel));
    const Rect food = StampPlayer::FoodArea(mPeel);
    const std::vector<Point> stroke{{food.x + food.width / 2, food.y + 40},
                                    {food.x + food.width / 2, food.y + 44}};
    Image& canvas = *mPeel->mFood->mCanvas;
    player.Drag(stroke);
    // A copy is needed, as the second stroke changes the same canvas in place.
    const std::vector<uint32_t> once(canvas.GetPixels().begin(), canvas.GetPixels().end());
    player.Drag(stroke);
    int partly = 0;
    int further = 0;
    for (size_t i = 0; i < once.size(); ++i) {
        const uint32_t first = once[i] >> 24;
        const uint32_t second = canvas.GetPixels()[i] >> 24;
        EXPECT_GE(second, first) << "a second stroke never takes back peeling";
        // Fully peeled and untouched pixels are left out, since they need not change. A pixel at
        // 128 after the first stroke must reach at least 129 after the second to count as further.
        if (first > 0 && first < 255) {
            ++partly;
            further += second > first ? 1 : 0;
        }
    }
    // Without this check the comparison below would also pass with no soft pixels at all, as 0 ==
    // 0.
    ASSERT_GT(partly, 0) << "the peeler's edge is soft";
    EXPECT_EQ(further, partly) << "every partly peeled spot is peeled further";
}

TEST_F(PeelTest, APlayerWhoOnlyPushesThePeelerUpRunsOutOfTimeWithNothingPeeled) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mPeel));
    ASSERT_TRUE(player.WaitForFood(mPeel));
    const Rect food = StampPlayer::FoodArea(mPeel);
    while (!mPeel->IsFinished()) {
        // Strokes start 10 below the food, so the press itself is not on it. The time can run out
        // halfway across, hence the second look at IsFinished.
        for (int x = food.x + 10; x < food.x + food.width && !mPeel->IsFinished(); x += 20)
            player.Drag({{x, food.y + food.height + 10}, {x, food.y - 10}}, 10);
    }
    EXPECT_TRUE(mPeel->mTimedOut);
    EXPECT_EQ(mPeel->mFood->mSidesLeft, 2);
    EXPECT_EQ(mPeel->GetScore(), 0);
}

TEST_F(PeelTest, ACleanSideSpinsRoundThroughTheTurningLooksAndNothingPeelsMeanwhile) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mPeel));
    ASSERT_TRUE(player.WaitForFood(mPeel));
    PeeledFood* food = mPeel->mFood;
    const Rect first = StampPlayer::FoodArea(mPeel);
    // Single messages are sent instead of a whole drag so that the stroke can stop at the very
    // update in which the spin begins.
    for (int x = first.x + 8; x < first.x + first.width && !food->IsSpinning(); x += 14) {
        MouseMove(*mGame, x, first.y - 10);
        MouseDown(*mGame, x, first.y - 10);
        RunUpdates(*mGame);
        for (int y = first.y; y <= first.y + first.height + 10 && !food->IsSpinning(); y += 10) {
            MouseMove(*mGame, x, y);
            RunUpdates(*mGame);
        }
        MouseUp(*mGame, x, first.y + first.height + 10);
        RunUpdates(*mGame);
    }
    // The last column may have cleaned the side between two judgements, so the spin gets up to 30
    // more updates to start.
    ASSERT_TRUE(RunUntil([&] { return food->IsSpinning(); }, 30));
    EXPECT_EQ(food->GetFrame(), 1);
    // The side is counted off when the spin starts, not when it ends.
    EXPECT_EQ(food->mSidesLeft, 1);
    const Rect area = StampPlayer::FoodArea(mPeel);
    MouseMove(*mGame, area.x + 100, area.y + 20);
    MouseDown(*mGame, area.x + 100, area.y + 20);
    MouseMove(*mGame, area.x + 100, area.y + 100);
    RunUpdates(*mGame);
    ExpectScreen("peel_spinning");
    EXPECT_FALSE(food->mPainted) << "no peeling while it spins";
    MouseUp(*mGame, area.x + 100, area.y + 100);
    std::vector<int> frames;
    while (food->IsSpinning()) {
        // The frame is read after the update, so the update that ends the spin still adds its 0.
        // Repeats are dropped: 1, 1, 2, 2, 0 is kept as 1, 2, 0.
        RunUpdates(*mGame);
        if (frames.empty() || frames.back() != food->GetFrame())
            frames.push_back(food->GetFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(PeelLeft(), 0) << "a fresh side";
    // Half the second side peeled: the states can be told apart.
    ASSERT_TRUE(player.WaitForFood(mPeel));
    const Rect again = StampPlayer::FoodArea(mPeel);
    for (int x = again.x + 8; x < again.x + again.width / 2; x += 14)
        player.Drag({{x, again.y - 10}, {x, again.y + again.height + 10}}, 10);
    RunUpdates(*mGame, PeeledFood::kEvaluationPeriod + 1);
    ExpectScreen("peel_half");
}

TEST_F(PeelTest, HoldingThePeelerDownWhileTheLastFoodLeavesTouchesNothingRemoved) {
    ASSERT_NE(OpenCount(1), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mPeel));
    PeeledFood* food = mPeel->mFood;
    // Stops with one side left, so that the final strokes can be made by hand below.
    while (player.WaitForFood(mPeel) && mPeel->mFood == food && food->mSidesLeft > 1) {
        player.PeelDown(mPeel);
        RunUpdates(*mGame, PeeledFood::kEvaluationPeriod + 1);
    }
    ASSERT_TRUE(player.WaitForFood(mPeel));
    // The last side, stroke by stroke, and the button stays down at the end.
    const Rect area = StampPlayer::FoodArea(mPeel);
    for (int x = area.x + 8; x < area.x + area.width && !food->mDisabled; x += 14) {
        MouseMove(*mGame, x, area.y - 10);
        MouseDown(*mGame, x, area.y - 10);
        RunUpdates(*mGame);
        for (int y = area.y; y <= area.y + area.height + 10; y += 10) {
            MouseMove(*mGame, x, y);
            RunUpdates(*mGame);
        }
        // The judgement has to fall while the button is still down. The release is then skipped
        // once the food is disabled, which leaves the drag open on a food that is about to go.
        RunUpdates(*mGame, PeeledFood::kEvaluationPeriod + 1);
        if (!food->mDisabled)
            MouseUp(*mGame, x, area.y + area.height + 10);
    }
    ASSERT_TRUE(food->mDisabled);
    EXPECT_TRUE(mPeel->mDragging);
    for (int i = 0; i < 300 && !mPeel->IsFinished(); ++i) {
        // The position changes with each pass, so the held peeler keeps moving. Updating and
        // drawing in turn exercises both paths while the food is being removed.
        MouseMove(*mGame, 300 + i % 50, 300);
        RunUpdates(*mGame);
        test::Draw(*mGame);
    }
    ASSERT_TRUE(mPeel->IsFinished());
    EXPECT_EQ(mPeel->mFood, nullptr);
    // No release was ever sent, so the step itself has to end the drag when the food goes.
    EXPECT_FALSE(mPeel->mDragging);
    test::Draw(*mGame);
    EXPECT_EQ(mPeel->GetScore(), 100);
}

TEST_F(PeelTest, ScoreByFoodsPeeled) {
    struct Case {
        int count;
        int peeled;
        int score;
    };
    // The score is not the plain share: one of two gives 50, but one of three gives 0 rather than
    // 33. A step without foods must finish too, with 0.
    for (const Case& c : {Case{1, 1, 100}, Case{2, 1, 50}, Case{3, 1, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.count << " foods, " << c.peeled << " peeled");
        ASSERT_NE(OpenCount(c.count), nullptr);
        PeelFoods(c.peeled);
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_EQ(mPeel->GetScore(), c.score);
        if (c.count == 1) {
            EXPECT_FALSE(mPeel->mTimedOut) << "the step ends when the only food has gone";
        }
    }
}

TEST_F(PeelTest, ASkillTestScoresTheFoodsPeeledToo) {
    // A skill test counts the foods as successes and keeps no checklist.
    struct Case {
        int count;
        int peeled;
        int score;
    };
    for (const Case& c : {Case{2, 2, 100}, Case{2, 1, 50}, Case{3, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.count << " foods, " << c.peeled << " peeled");
        ASSERT_NE(OpenSkillTest(c.count), nullptr);
        ASSERT_TRUE(mPeel->mSkillTest);
        ASSERT_FALSE(mPeel->mCounted);
        PeelFoods(c.peeled);
        ASSERT_TRUE(WaitUntilFinished());
        // Peeling the full count ends the step early; with foods left over it ends by the clock.
        EXPECT_EQ(mPeel->mTimedOut, c.peeled < c.count);
        EXPECT_EQ(mPeel->GetScore(), c.score);
    }
}

TEST_F(PeelTest, WithoutADefaultViewTheMiddleShowsTheFirstAndTooFewViewsAreSafe) {
    ScriptElements& parameters = MinigameInfoMap[L"peel"].parameters;
    // The reference reaches into the shared definitions, so the untouched parameters are copied
    // aside before the views are edited.
    mSavedDefinitions.emplace(L"peel", parameters);
    for (ScriptElement& view : parameters)
        view.attributes.erase(L"default");
    // The view drawn while the peeler is over the left, the middle and the right third of the food.
    struct Case {
        size_t views;
        std::array<int, 3> shown;
    };
    // The larger case must come first: the resize below cuts views off the shared list, and
    // growing it again would add blank entries. With no default, the middle third falls back to
    // view 0, and with a single view so does the right third.
    for (const Case& c : {Case{3, {0, 0, 2}}, Case{1, {0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.views << " views");
        // The first parameter is not a view, hence one more than the number of views.
        parameters.resize(1 + c.views);
        ASSERT_NE(OpenDemo(), nullptr);
        PeeledFood* food = mPeel->mFood;
        EXPECT_EQ(food->mDefaultPeeler, -1);
        ASSERT_EQ(food->mPeelers.size(), c.views);
        ASSERT_TRUE(WaitUntilPlaying());
        ASSERT_TRUE(Stamper().WaitForFood(mPeel));
        // The view whose picture, taken away, changes the screen.
        const auto viewDrawn = [&] {
            const std::vector<uint32_t> shown = ScreenPixels(*mGame);
            for (size_t i = 0; i < food->mPeelers.size(); ++i) {
                Image* image = std::exchange(food->mPeelers[i].image, nullptr);
                mPeel->MarkDirty();
                const bool drawn = ScreenPixels(*mGame) != shown;
                // The picture goes back before the result is returned, and the step is marked
                // dirty again so that the next comparison starts from a full drawing.
                food->mPeelers[i].image = image;
                mPeel->MarkDirty();
                if (drawn)
                    return static_cast<int>(i);
            }
            return -1;
        };
        const Rect area = StampPlayer::FoodArea(mPeel);
        for (int third = 0; third < 3; ++third) {
            // Gives the centre of each third: for a width of 240 these are 40, 120 and 200.
            const int x = area.x + area.width * (2 * third + 1) / 6;
            Stamper().PressAt({x, area.y + 20});
            MouseMove(*mGame, x, area.y + 60);
            RunUpdates(*mGame);
            EXPECT_EQ(viewDrawn(), c.shown[third]) << "third " << third;
            // The button stays down until the view has been found, because the views are compared
            // while the peeler is in use.
            MouseUp(*mGame, x, area.y + 60);
            RunUpdates(*mGame);
        }
    }
}

} // namespace
} // namespace larkmead::test
