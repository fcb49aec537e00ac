/*
 * Plays two kneading steps with mouse messages and checks their state, progress and score by
 * reading the steps' fields directly. In Knead a cycle is a run of pushes traced along paths,
 * closed by a throw that is caught by clicking the dough's shadow; in KneadBowl a hand shows a
 * gesture that the player traces. A test opens a step, from the demo recipe or built with its own
 * counts, waits for play to start and for a path to appear, and drags along that path's points.
 * The wait for a path comes before every trace, because the path is gone while the dough still
 * moves.
 */
#include "minigames/KindFixture.h"
#include "minigames/RollingPlayers.h"

#include "cooking/KneadingHand.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace larkmead::test {
namespace {

// mKnead is a plain pointer to the step opened last. Opening another step takes the previous one
// off its parent, so a pointer kept from before that must not be used.
class KneadTest : public KindTest {
protected:
    /// The board kneading of "Harbour Loaf": two cycles of three pushes and a throw.
    Knead* OpenDemo() { return mKnead = Open<Knead>(L"harbour_loaf", 1); }

    // Opens a step with `steps` pushes and one throw in each of its `cycles`. Every call adds a
    // recipe with a new id, so a loop may call it again and again.
    Knead* OpenWith(int steps, int cycles) {
        return mKnead = OpenStep<Knead>({{.attributes = {{L"name", L"knead"},
                                                         {L"food", L"dough"},
                                                         {L"steps", std::to_wstring(steps)},
                                                         {L"cycles", std::to_wstring(cycles)},
                                                         {L"time", L"3000"}}}});
    }

    RollingPlayer Kneader() { return RollingPlayer(*mGame); }

    /// The kinds of the present cycle, the one shown included.
    std::vector<int> Cycle() const { return {mKnead->mGestures.begin(), mKnead->mGestures.end()}; }

    Knead* mKnead = nullptr;
};

TEST_F(KneadTest, AGoodPlayerPushesAndCatchesForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(Kneader().PlayWell(mKnead), (3 + 1) * 2);
    ASSERT_TRUE(mKnead->IsFinished());
    EXPECT_FALSE(mKnead->mTimedOut);
    EXPECT_DOUBLE_EQ(mKnead->mProgress, 1);
    EXPECT_EQ(mKnead->GetScore(), 100);
}

TEST_F(KneadTest, ADoughThatIsNeverCaughtWaitsForTheClock) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // Pushes well, then clicks beside the shadow instead of on it.
    for (int push = 0; push < 3; ++push) {
        // The assertion also guards the next line, which dereferences the path.
        ASSERT_TRUE(RunUntil([&] { return FindPath() != nullptr; }));
        Drag(TracePoints(*FindPath()));
    }
    ASSERT_TRUE(RunUntil([&] { return mKnead->mState == Knead::kWaitingForCatch; }));
    EXPECT_FALSE(mKnead->mDough->mVisible) << "the dough is up in the air";
    EXPECT_TRUE(mKnead->mShadow->mVisible);
    ExpectScreen("knead_catch_the_shadow");
    const Point shadow = StepPlayer::CentreOf(mKnead->mShadow);
    // A click 200 pixels to the right of the shadow's centre is a miss: the state stays as it was
    // and the throw remains uncaught.
    ClickAt({shadow.x + 200, shadow.y});
    EXPECT_EQ(mKnead->mState, Knead::kWaitingForCatch);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_TRUE(mKnead->mTimedOut);
    // Two cycles of four gestures make 8. The three pushes count, the uncaught throw does not, and
    // the score is 0 in spite of that progress.
    EXPECT_DOUBLE_EQ(mKnead->mProgress, 3.0 / 8);
    EXPECT_EQ(mKnead->GetScore(), 0);
}

TEST_F(KneadTest, EachCycleDrawsItsPushesFromAPoolOfEachKind) {
    // steps 2: one of each kind in the pool, so two different pushes; steps 4: two of each.
    for (int steps : {2, 4}) {
        SCOPED_TRACE(steps);
        std::map<int, int> seen;
        for (int seed = 0; seed < 12; ++seed) {
            // The seed has to be set before the step opens, since the cycle is read straight after
            // opening.
            SeedRandom(seed);
            ASSERT_NE(OpenWith(steps, 1), nullptr);
            const std::vector<int> cycle = Cycle();
            ASSERT_EQ(cycle.size(), static_cast<size_t>(steps + 1));
            EXPECT_EQ(cycle.back(), Knead::kThrow);
            std::map<int, int> counts;
            // Stops before the last entry, which is the throw, so that pushes alone are counted.
            for (size_t i = 0; i + 1 < cycle.size(); ++i)
                ++counts[cycle[i]];
            for (auto [kind, count] : counts) {
                // This is steps / 3 rounded up, the share of each kind in the pool: (2 + 2) / 3 =
                // 1 and (4 + 2) / 3 = 2.
                EXPECT_LE(count, (steps + 2) / 3);
                ++seen[kind];
            }
        }
        EXPECT_EQ(seen.size(), 3u) << "every kind of push comes up";
    }
}

TEST_F(KneadTest, TheNextPushWaitsForTheDoughToSettle) {
    ASSERT_NE(OpenWith(3, 1), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return FindPath() != nullptr; }));
    Drag(TracePoints(*FindPath()));
    // One of 3 + 1 gestures. The push counts as soon as it is traced, while the dough is still
    // moving.
    EXPECT_EQ(mKnead->mProgress, 0.25);
    EXPECT_TRUE(mKnead->mDough->IsMoving()) << "the dough squashes";
    EXPECT_EQ(FindPath(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return FindPath() != nullptr; }));
    EXPECT_FALSE(mKnead->mDough->IsMoving());
}

TEST_F(KneadTest, TheDoughLiesMidBoardAndLandsWithAQuickSquashAndASlowSpringBack) {
    ASSERT_NE(OpenWith(1, 1), nullptr);
    DynamicWidget* dough = mKnead->mDough;
    // Halfway between the bottom of the top display and the top of the bottom one.
    const int top = mKnead->mTopHudImage->GetHeight();
    // A step without a bottom display counts as having one of height 0.
    const int bottom = mKnead->mBottomHudImage ? mKnead->mBottomHudImage->GetHeight() : 0;
    // The free space runs from top to mHeight - bottom, so its middle is half their sum. With a
    // height of 600 and displays of 100 and 60, that would be (600 + 100 - 60) / 2 = 320.
    EXPECT_EQ(dough->mY + dough->mHeight / 2, (mKnead->mHeight + top - bottom) / 2);

    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return FindPath() != nullptr; }));
    Drag(TracePoints(*FindPath()));
    ASSERT_TRUE(RunUntil([&] { return mKnead->mState == Knead::kWaitingForCatch; }));
    ClickAt(StepPlayer::CentreOf(mKnead->mShadow));
    ASSERT_EQ(mKnead->mState, Knead::kLanding);
    // Back from the throw; then the landing.
    ASSERT_TRUE(RunUntil([&] { return mKnead->mState != Knead::kLanding; }, 200));
    int squashing = 0;
    int springing = 0;
    double lowest = dough->GetScaleX();
    // `last` holds the scale before the update, so an update that lowers it counts as squashing
    // and any other as springing back. The limit of 200 ends the loop if the dough never comes to
    // rest.
    for (double last = lowest; dough->IsMoving() && squashing + springing < 200; last = dough->GetScaleX()) {
        RunUpdates(*mGame);
        (dough->GetScaleX() < last ? squashing : springing) += 1;
        lowest = std::min(lowest, dough->GetScaleX());
    }
    EXPECT_NEAR(lowest, 0.88, 1e-6);
    EXPECT_NEAR(dough->GetScaleX(), 1, 1e-6) << "back to its own size";
    // The scale drops by 0.12, from 1 to 0.88. At 0.05 an update that is 2.4 updates, so 2 or 3
    // pass; the way back at 0.014 is about 8.6, so 8 or 9 pass.
    EXPECT_NEAR(squashing, 0.12 / 0.05, 1);
    EXPECT_NEAR(springing, 0.12 / 0.014, 1);
}

TEST_F(KneadTest, NoCyclesEndsAtOnce) {
    ASSERT_NE(OpenWith(3, 0), nullptr);
    // Checked before any wait for the start overlay: with nothing to knead, the step is already
    // over once opened.
    EXPECT_TRUE(mKnead->IsFinished());
    ASSERT_TRUE(WaitUntilFinished(400));
    EXPECT_EQ(FindPath(), nullptr);
}

// Here mBowl is the step itself, while mBowl->mBowl is the bowl's widget inside it.
class KneadBowlTest : public KindTest {
protected:
    /// The bowl kneading of "Harbour Loaf": six gestures.
    KneadBowl* OpenDemo() { return mBowl = Open<KneadBowl>(L"harbour_loaf", 0); }

    KneadBowl* OpenCount(int count) {
        return mBowl = OpenStep<KneadBowl>({{.attributes = {{L"name", L"knead-bowl"},
                                                            {L"food", L"bread"},
                                                            {L"count", std::to_wstring(count)},
                                                            {L"time", L"3000"}}}});
    }

    RollingPlayer Kneader() { return RollingPlayer(*mGame); }

    KneadBowl* mBowl = nullptr;
};

TEST_F(KneadBowlTest, AGoodPlayerTracesEveryGestureAndTheDoughEndsKneaded) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(Kneader().PlayWell(mBowl), 6);
    ASSERT_TRUE(mBowl->IsFinished());
    EXPECT_FALSE(mBowl->mTimedOut);
    EXPECT_EQ(mBowl->GetScore(), 100);
    // The step finishes before the kneaded picture is checked; these updates give it time to
    // become fully opaque.
    RunUpdates(*mGame, 150);
    EXPECT_DOUBLE_EQ(mBowl->mKneadedDough->GetOpacity(), 1);
}

TEST_F(KneadBowlTest, TheHandWaitsAtTheStartOfEachKindOfGesture) {
    // (dx, dy) of the palm from the bowl's centre, by kind.
    const std::map<int, Point> starts = {{0, {70, -70}},  {1, {-70, -70}}, {2, {85, -85}},
                                         {3, {-85, -85}}, {4, {70, 0}},    {5, {-70, 0}}};
    std::map<int, int> seen;
    // Tries seeds until all six kinds have come up, 30 at most; the count after the loop fails if
    // one is still lacking.
    for (int seed = 0; seed < 30 && seen.size() < 6; ++seed) {
        SeedRandom(seed);
        ASSERT_NE(OpenCount(2), nullptr);
        const Point palm = mBowl->mHand->GetPalmPoint();
        const int cx = mBowl->mBowl->mX + mBowl->mBowl->GetWidth() / 2;
        const int cy = mBowl->mBowl->mY + mBowl->mBowl->GetHeight() / 2;
        const Point expected = starts.at(mBowl->mKind);
        // The offset is taken from the bowl's centre with y growing downward, so {-70, -70} for
        // kind 1 means up and to the left.
        EXPECT_EQ(palm.x - cx, expected.x) << "kind " << mBowl->mKind;
        EXPECT_EQ(palm.y - cy, expected.y) << "kind " << mBowl->mKind;
        const bool circle = mBowl->mKind < 2;
        // Kinds 0 and 1 are circles, 2 and 3 diagonals, 4 and 5 horizontal strokes.
        EXPECT_EQ(mBowl->mState, circle             ? KneadBowl::kCircle
                                 : mBowl->mKind < 4 ? KneadBowl::kDiagonal
                                                    : KneadBowl::kHorizontal);
        EXPECT_EQ(dynamic_cast<CirclePath*>(FindPath()) != nullptr, circle);
        ++seen[mBowl->mKind];
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(KneadBowlTest, TheHandRepeatsTheTracedGestureAndTheNextWaitsForTheDough) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return FindPath() != nullptr; }));
    ExpectScreen("knead_bowl_first_gesture");
    // Noted before the drag, because no path is left to ask afterwards.
    const bool circle = dynamic_cast<CirclePath*>(FindPath()) != nullptr;
    Drag(TracePoints(*FindPath()));
    EXPECT_EQ(mBowl->mState, KneadBowl::kNoGesture);
    // A circle is repeated by circling, the other gestures through waypoints. The last waypoint
    // may already be taken while the hand is still on its way, so either sign of motion will do.
    if (circle)
        EXPECT_TRUE(mBowl->mHand->IsCircling());
    else
        EXPECT_FALSE(mBowl->mHand->mWaypoints.empty() && !mBowl->mHand->IsMoving());
    EXPECT_EQ(FindPath(), nullptr) << "the dough still turns";
    ASSERT_TRUE(RunUntil([&] { return FindPath() != nullptr; }));
    EXPECT_FALSE(mBowl->mDough->IsMoving());
    // With the first gesture these two make three of the demo's six. Each round ends by waiting
    // for the path that the next one dereferences.
    for (int g = 0; g < 2; ++g) {
        Drag(TracePoints(*FindPath()));
        ASSERT_TRUE(RunUntil([&] { return FindPath() != nullptr; }));
    }
    RunUpdates(*mGame, 60);
    ExpectScreen("knead_bowl_half_kneaded");
}

TEST_F(KneadBowlTest, APlayerWhoTracesBackwardsGetsNothingAndNoCountEndsAtOnce) {
    ASSERT_NE(OpenCount(0), nullptr);
    EXPECT_TRUE(mBowl->IsFinished());

    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return FindPath() != nullptr; }));
    for (int tries = 0; tries < 3; ++tries) {
        // A backward trace does not use up the path, so it can be looked up again for the next try
        // without waiting.
        std::vector<Point> points = TracePoints(*FindPath());
        std::ranges::reverse(points);
        Drag(points);
    }
    // No gesture was completed, so it is the clock that ends the step.
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_TRUE(mBowl->mTimedOut);
    EXPECT_EQ(mBowl->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
