/*
 * Checks the step that boils food under a lid, following the lid from its drop onto the pot,
 * through hopping, to its exit by sliding away or being blown off. The tests set the heat through
 * the slider, advance the app update by update and compare the phase, the lid's position, the
 * food's frame, the clock and the score. The step finishes only after the lid has gone or the
 * clock has run out during its flight. The last tests cover the looping sounds when a step is
 * closed or retried, and a pot that cannot be found.
 */
#include "minigames/KindFixture.h"

#include "cooking/CookingPot.h"
#include "cooking/StoveControls.h"
#include "cooking/VerticalMeter.h"
#include "minigames/SkilletPlayers.h"
#include "minigames/heat/CoveredBoil.h"
#include "platform/audio/SoundManager.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class CoveredBoilTest : public KindTest {
protected:
    /// "Lagoon Rice" boils rice under the lid.
    CoveredBoil* OpenDemo() { return mBoil = Open<CoveredBoil>(L"lagoon_rice", 0); }

    // The step is taken by value so that it can be completed here. The name is set in any case,
    // but try_emplace fills in only what the caller left out: {time: 300} keeps its 300 and gains
    // the food and the pot.
    CoveredBoil* OpenOwn(AttributeMap step) {
        step[L"name"] = L"covered-boil";
        step.try_emplace(L"food", L"rice");
        step.try_emplace(L"pot", L"pot_side");
        step.try_emplace(L"time", L"6000");
        return mBoil = OpenStep<CoveredBoil>({{.attributes = std::move(step)}});
    }

    // The value runs up to 1 for full heat. The slider is disabled until play begins, so tests
    // wait for that first.
    void SetHeat(double value) { SkilletPlayer(*mGame).SetSlider(mBoil->mSlider, value); }

    // Without food on the pot the result is -1, which matches none of the expected frames, so the
    // comparison fails instead of dereferencing null.
    int FoodFrame() const { return mBoil->mPot->GetFood() ? mBoil->mPot->GetFood()->GetFrame() : -1; }

    /// Where the lid lies on the pot.
    int LidRestY() const { return mBoil->mPot->mY - 10; }

    // Belongs to the running game, not to the fixture. A test that removes or retries the step
    // must not use it afterwards.
    CoveredBoil* mBoil = nullptr;
};

TEST_F(CoveredBoilTest, TheLidDropsOntoThePotBeforeTheStartOverlay) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_LT(mBoil->mLid->mY, 0);
    EXPECT_EQ(mBoil->mPhase, CoveredBoil::kLidDropping);
    EXPECT_TRUE(mBoil->mSlider->mDisabled);
    // The phases come in the order dropping, starting, playing. The slider is released only in the
    // last of them, so the heat cannot be changed while the lid is falling.
    ASSERT_TRUE(RunUntil([&] { return mBoil->mPhase == CoveredBoil::kStarting; }));
    EXPECT_EQ(mBoil->mLid->mY, LidRestY());
    EXPECT_EQ(mBoil->mLid->mX, mBoil->mPot->mX + 20);
    ASSERT_TRUE(WaitUntilPlaying());
    EXPECT_EQ(mBoil->mPhase, CoveredBoil::kPlaying);
    EXPECT_FALSE(mBoil->mSlider->mDisabled);
}

TEST_F(CoveredBoilTest, AGoodPlayerCooksTheRiceAndTheLidIsLiftedAndSlidAway) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_NO_FATAL_FAILURE(SkilletPlayer(*mGame).PlayWell(mBoil));
    EXPECT_FALSE(mBoil->mTimedOut);
    EXPECT_EQ(mBoil->mProgress, 1);
    EXPECT_EQ(mBoil->mMistakes, 0);
    EXPECT_EQ(mBoil->GetScore(), 100);
    // Frame 2 is the one for a score of 100 without boiling over.
    EXPECT_EQ(FoodFrame(), 2);
    EXPECT_EQ(mBoil->mPhase, CoveredBoil::kDone);
    // At minus its own width the lid is just out of view: a lid 120 wide ends at -120, with its
    // right edge at 0.
    EXPECT_EQ(mBoil->mLid->mX, -mBoil->mLid->mWidth) << "slid out to the left";
    // Lifted first, from wherever its last hop had taken it.
    EXPECT_LE(mBoil->mLid->mY, LidRestY() - 70);
}

TEST_F(CoveredBoilTest, TheLidHopsOnlyInTheLivelyStatesAndTheRiceShowsHowItIsGoing) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // Cold: the lid lies still.
    RunUpdates(*mGame, 100);
    EXPECT_EQ(mBoil->mStateIndex, 0);
    EXPECT_EQ(mBoil->mLid->mY, LidRestY());
    EXPECT_FALSE(mBoil->mLid->IsMoving());
    EXPECT_EQ(FoodFrame(), 0);

    SetHeat(0.6);
    ASSERT_TRUE(RunUntil([&] { return mBoil->mStateIndex == 1; }));
    // A smaller y is higher up, so the highest point is a minimum and starts at the rest position.
    int highest = LidRestY();
    for (int i = 0; i < 60; ++i) {
        RunUpdates(*mGame);
        highest = std::min(highest, mBoil->mLid->mY);
        EXPECT_LE(mBoil->mLid->mY, LidRestY()) << "it never sinks into the pot";
    }
    EXPECT_LT(highest, LidRestY() - 2) << "it hops";
    // Waits for the frame and the hop together, so that the picture shows the lid clearly off the
    // pot.
    ASSERT_TRUE(RunUntil([&] { return FoodFrame() == 1 && mBoil->mLid->mY < LidRestY() - 2; }));
    ExpectScreen("covered_boil_hopping");
}

// The frame function is static and needs no open step. The pairs 49 and 50, and 99 and 100, pin
// both thresholds; boiling over gives frame 3 whatever the score.
TEST_F(CoveredBoilTest, TheFoodShowsTheScoreItWouldGet) {
    struct Case {
        int score;
        bool boiledOver;
        int frame;
    };
    for (const Case& c : {Case{0, false, 0}, Case{49, false, 0}, Case{50, false, 1}, Case{99, false, 1},
                          Case{100, false, 2}, Case{100, true, 3}, Case{0, true, 3}}) {
        EXPECT_EQ(CoveredBoil::FoodFrame(c.score, c.boiledOver), c.frame) << c.score << " " << c.boiledOver;
    }
}

TEST_F(CoveredBoilTest, FullHeatBoilsThePotOverAndBlowsTheLidOff) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SetHeat(1);
    ASSERT_TRUE(RunUntil([&] { return mBoil->IsBoiledOver(); }));
    EXPECT_EQ(mBoil->mMistakes, 1);
    EXPECT_EQ(mBoil->mPhase, CoveredBoil::kLidLeaving);
    EXPECT_FALSE(mBoil->IsFinished()) << "the lid goes first";
    // Three screen heights up from where it was when the pot boiled over.
    const double targetY = mBoil->mLid->mTarget.y;
    // The target lies 3 * 600 = 1800 above the start: a lid at 200 flies to -1600. The tolerance
    // of 7 leaves room for one update's movement of 6.
    EXPECT_NEAR(mBoil->mLid->GetY(), targetY + 3 * 600, 7);
    EXPECT_EQ(mBoil->mLid->mVelocity.x, 0);
    EXPECT_EQ(mBoil->mLid->mVelocity.y, -6);
    // Without acceleration the speed stays at 6, so 20 updates carry the lid 120 pixels.
    EXPECT_EQ(mBoil->mLid->mAcceleration.y, 0);
    const int startY = mBoil->mLid->mY;
    // Straight up at the last state's speed, 6 pixels an update, while the foam runs over.
    RunUpdates(*mGame, 20);
    EXPECT_NEAR(mBoil->mLid->mY, startY - 120, 7);
    ExpectScreen("covered_boil_boiled_over");
    ASSERT_TRUE(WaitUntilFinished());
    // The target is a double while mY is whole pixels, hence the cast.
    EXPECT_EQ(mBoil->mLid->mY, static_cast<int>(targetY));
    EXPECT_EQ(FoodFrame(), 3);
    EXPECT_EQ(mBoil->GetScore(), 0);
}

TEST_F(CoveredBoilTest, WhenTheTimeRunsOutTheLidComesOffBeforeTheFinish) {
    ASSERT_NE(OpenOwn({{L"time", L"300"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return mBoil->mPhase != CoveredBoil::kPlaying; }));
    // The time-out is recorded at once, but the finish waits while the lid is lifted and then slid
    // away, the same way out as after good cooking.
    EXPECT_EQ(mBoil->mPhase, CoveredBoil::kLidLifting);
    EXPECT_TRUE(mBoil->mTimedOut);
    EXPECT_FALSE(mBoil->IsFinished());
    ASSERT_TRUE(RunUntil([&] { return mBoil->mPhase == CoveredBoil::kLidLeaving; }));
    EXPECT_FALSE(mBoil->IsFinished());
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mBoil->mLid->mX, -mBoil->mLid->mWidth);
    EXPECT_EQ(mBoil->GetScore(), 0);
}

TEST_F(CoveredBoilTest, TheClockRunsOnWhileTheLidFliesOffAndCanRunOutOnTheWay) {
    // Full heat boils the pot over after the same number of updates whatever the wobble.
    const auto boilOver = [&] {
        // These ASSERTs return only from the lambda, so each call is wrapped to end the test as
        // well.
        ASSERT_TRUE(WaitUntilPlaying());
        SetHeat(1);
        ASSERT_TRUE(RunUntil([&] { return mBoil->IsBoiledOver(); }));
        ASSERT_EQ(mBoil->mPhase, CoveredBoil::kLidLeaving);
    };
    ASSERT_NE(OpenOwn({}), nullptr);
    ASSERT_NO_FATAL_FAILURE(boilOver());
    // The time used up to boiling over is kept for the second step, which reaches the same point
    // after the same number of updates.
    const int left = mBoil->mTimeLeft;
    const int used = mBoil->mTimeLimit - left;
    int flight = 0;
    // Counts the flight one update at a time; the cap of 1000 keeps a lid that never leaves from
    // hanging the test.
    while (!mBoil->IsFinished() && flight < 1000) {
        RunUpdates(*mGame);
        ++flight;
    }
    ASSERT_TRUE(mBoil->IsFinished());
    EXPECT_FALSE(mBoil->mTimedOut);
    EXPECT_GT(flight, 100);
    EXPECT_EQ(mBoil->mTimeLeft, left - flight) << "the flight took time off the clock";

    // With less time left than the flight takes, the time runs out while the lid is still on its way.
    ASSERT_NE(OpenOwn({{L"time", std::to_wstring(used + flight / 2)}}), nullptr);
    ASSERT_NO_FATAL_FAILURE(boilOver());
    ASSERT_TRUE(RunUntil([&] { return mBoil->IsFinished(); }, flight));
    EXPECT_TRUE(mBoil->mTimedOut);
    EXPECT_EQ(mBoil->mTimeLeft, 0);
    // The phase is still the flight, so it was the clock that ended the step and not the lid's
    // arrival.
    EXPECT_EQ(mBoil->mPhase, CoveredBoil::kLidLeaving);
}

TEST_F(CoveredBoilTest, AStepClosedBeforeItsEndLeavesNoLoopRunning) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SetHeat(0.55);
    const int boiling = LookupSoundId(L"boil_loop");
    const int stove = LookupSoundId(L"stovetopmed");
    audio::SoundManager& sounds = *mGame->mSoundManager;
    // Both loops must be heard first, otherwise the zeros below would prove nothing.
    EXPECT_EQ(sounds.CountPlaying(boiling), 1);
    EXPECT_EQ(sounds.CountPlaying(stove), 1);
    mBoil->RemoveFromParent();
    RunUpdates(*mGame, 2);
    EXPECT_EQ(sounds.CountPlaying(boiling), 0);
    EXPECT_EQ(sounds.CountPlaying(stove), 0);
}

TEST_F(CoveredBoilTest, AFinishedStepClosedForARetryLeavesTheNewAttemptItsLoop) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    SetHeat(1);
    ASSERT_TRUE(WaitUntilFinished());
    // The finished step is deleted only after the retry has started.
    mRun->RetryStep();
    // The fixture's pointer has to follow the retry, because it still refers to the finished
    // attempt.
    mMinigame = mRun->mCurrentMinigame;
    ASSERT_NE(mMinigame.Get(), nullptr);
    RunUpdates(*mGame, 2);
    // Exactly one loop is right: none would mean that the old step's removal silenced the new
    // attempt, two that the old loop was still running.
    EXPECT_EQ(mGame->mSoundManager->CountPlaying(LookupSoundId(L"boil_loop")), 1);
}

TEST_F(CoveredBoilTest, APotTheDefinitionDoesNotHaveIsReportedAndTheStepEnds) {
    // The capture must exist before the step opens, because the warnings come during opening.
    LogCapture log;
    ASSERT_NE(OpenOwn({{L"pot", L"no_such_pot"}}), nullptr);
    EXPECT_THAT(log.Warnings(), testing::HasSubstr("no pot \"no_such_pot\""));
    EXPECT_THAT(log.Warnings(), testing::HasSubstr("no \"state\" elements"));
    EXPECT_TRUE(mBoil->mStates.empty());
    ASSERT_TRUE(WaitUntilFinished(10));
    EXPECT_EQ(mBoil->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
