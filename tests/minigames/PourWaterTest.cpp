/*
 * Plays the water-filling step with simulated mouse input and checks flow, cup level, pour and
 * score after the game has been updated. A test opens a step through OpenDemo or OpenWithFood.
 * Both go through Started, which stores the step in mWater and waits until play has begun, so the
 * other helpers can use mWater. Whole games are left to the player returned by Hands, while
 * PressTap works the faucet alone. Input and updates alternate because most checks read state that
 * the updates have carried forward.
 */
#include "minigames/KindFixture.h"
#include "minigames/MeasurePlayers.h"
#include "platform/audio/SoundManager.h"

#include "cooking/FillablePot.h"
#include "cooking/PourIngredient.h"
#include "minigames/ingredients/PourWater.h"
#include "platform/os/Random.h"
#include "widgets/DynamicWidget.h"

namespace larkmead::test {
namespace {

class PourWaterTest : public KindTest {
protected:
    /// The second step of "Harbour Pilaf": water over the rice.
    PourWater* OpenDemo() { return Started(Open<PourWater>(L"harbour_pilaf", 1)); }

    /// A step of the test's own with that food in the pot, or none.
    PourWater* OpenWithFood(const std::wstring& food) {
        // The food key is left out for an empty name instead of being set to an empty text, so the
        // step sees no such attribute at all.
        AttributeMap step = {{L"name", L"pour-water"}, {L"time", L"3000"}};
        if (!food.empty())
            step[L"food"] = food;
        return Started(OpenStep<PourWater>({{.attributes = step}}));
    }

    // Passes a null step straight through without waiting, so that the caller's ASSERT_NE reports
    // the failed opening. The expectation on play starting does not stop the test, and the step is
    // returned either way.
    PourWater* Started(PourWater* water) {
        mWater = water;
        if (mWater) {
            EXPECT_TRUE(WaitUntilPlaying());
        }
        return mWater;
    }

    MeasurePlayer Hands() { return MeasurePlayer(*mGame); }

    // Moves onto the handle and runs updates before clicking, then updates again so that the
    // caller can check the result of the click at once. It needs an opened step in mWater.
    void PressTap() {
        const Point tap = StepPlayer::CentreOf(mWater->mFaucetHandle);
        MouseMove(*mGame, tap.x, tap.y);
        RunUpdates(*mGame);
        Click(*mGame, tap.x, tap.y);
        RunUpdates(*mGame);
    }

    int CountPlaying(const std::wstring& sound) const {
        return mGame->mSoundManager->CountPlaying(LookupSoundId(sound));
    }

    PourWater* mWater = nullptr;
};

TEST_F(PourWaterTest, FillingTheCupJustEnoughForTheMarkScoresFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Hands().Play(mWater, true);
    ASSERT_TRUE(mWater->IsFinished());
    EXPECT_FALSE(mWater->mTimedOut);
    EXPECT_EQ(mWater->GetScore(), 100);
}

TEST_F(PourWaterTest, WaterPouredOntoTheFloorIsLost) {
    ASSERT_NE(OpenDemo(), nullptr);
    Hands().Play(mWater, false);
    ASSERT_TRUE(mWater->IsFinished());
    EXPECT_TRUE(mWater->mTimedOut);
    EXPECT_EQ(mWater->mPot->mLevel, 0);
    EXPECT_EQ(mWater->GetScore(), 0);
}

TEST_F(PourWaterTest, TheTapTogglesTheWaterAndItsSound) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_TRUE(mWater->mRightArrow->mVisible);
    EXPECT_FALSE(mWater->mRunningWater->mVisible);
    PressTap();
    EXPECT_EQ(mWater->mFlow, mWater->mBeakerSpeed);
    EXPECT_TRUE(mWater->mRunningWater->mVisible);
    EXPECT_FALSE(mWater->mRightArrow->mVisible);
    EXPECT_EQ(CountPlaying(L"faucet_run"), 1);
    RunUpdates(*mGame, 40);
    ExpectScreen("pour_water_running");

    // Carried, the cup goes on filling; poured, it gains nothing.
    const double level = mWater->mCup->mLevel;
    // Taken once, before the cup moves. The later pointer positions are offsets from this fixed
    // point, not from the cup's changing centre.
    const Point grip = StepPlayer::CentreOf(mWater->mCup);
    MouseMove(*mGame, grip.x, grip.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, grip.x, grip.y);
    // Ten moves of 10 pixels take the cup 100 pixels up and left, with updates after each move so
    // that the running water can add to the level on the way.
    for (int move = 1; move <= 10; ++move) {
        MouseMove(*mGame, grip.x - 10 * move, grip.y - 10 * move);
        RunUpdates(*mGame);
    }
    // Updates also ran between reading the level and pressing the button, so the gain must be
    // strictly more than ten times the flow.
    EXPECT_GT(mWater->mCup->mLevel, level + 10 * mWater->mFlow);
    MouseUp(*mGame, grip.x - 100, grip.y - 100);
    RunUpdates(*mGame);
    ASSERT_NE(mWater->mPour, nullptr);
    // Read only after the release has started the pour. Updates from here on must leave the level
    // unchanged, although the tap is still on.
    const double poured = mWater->mCup->mLevel;
    RunUpdates(*mGame, 5);
    EXPECT_EQ(mWater->mCup->mLevel, poured);
    EXPECT_EQ(CountPlaying(L"faucet_run"), 1) << "the water runs on";
    ASSERT_TRUE(Hands().WaitForPour(mWater));
    EXPECT_FALSE(mWater->mRightArrow->mVisible) << "not while the water runs";

    // The pour is over by now, so the hidden arrow checked below can only be put down to the tap
    // and the water collected since.
    PressTap();
    EXPECT_EQ(mWater->mFlow, 0);
    EXPECT_FALSE(mWater->mRunningWater->mVisible);
    EXPECT_EQ(CountPlaying(L"faucet_run"), 0);
    EXPECT_FALSE(mWater->mRightArrow->mVisible) << "the cup has water in it";
}

TEST_F(PourWaterTest, TheArrowComesBackForAnEmptyCup) {
    ASSERT_NE(OpenDemo(), nullptr);
    // Turned on and off again before a drop has run into the cup.
    const Point tap = StepPlayer::CentreOf(mWater->mFaucetHandle);
    MouseMove(*mGame, tap.x, tap.y);
    RunUpdates(*mGame);
    Click(*mGame, tap.x, tap.y);
    // No update runs between the two clicks, so the water is on and off again while the level is
    // still exactly 0.
    Click(*mGame, tap.x, tap.y);
    RunUpdates(*mGame);
    EXPECT_EQ(mWater->mFlow, 0);
    EXPECT_EQ(mWater->mCup->mLevel, 0);
    EXPECT_TRUE(mWater->mRightArrow->mVisible);
    // Off with water in the cup: only the pour's end brings it back.
    Hands().FillCup(mWater, 0.2);
    // FillCup has left water in the cup, so a closed tap alone is not enough to show the arrow.
    EXPECT_FALSE(mWater->mRightArrow->mVisible);
    Hands().CarryCup(*mWater->mCup, MeasurePlayer::DropCorner(*mWater->mPot, *mWater->mCup, true));
    ASSERT_NE(mWater->mPour, nullptr);
    EXPECT_TRUE(mWater->mIntoPot);
    EXPECT_NE(mWater->mPour->mSplashImage, nullptr) << "into the pot it splashes";
    RunUpdates(*mGame, 20);
    ExpectScreen("pour_water_pouring");
    ASSERT_TRUE(Hands().WaitForPour(mWater));
    EXPECT_TRUE(mWater->mRightArrow->mVisible);
    EXPECT_EQ(mWater->mCup->mLevel, 0);

    // Onto the floor there is no splash.
    Hands().FillCup(mWater, 0.1);
    Hands().CarryCup(*mWater->mCup, MeasurePlayer::DropCorner(*mWater->mPot, *mWater->mCup, false));
    ASSERT_NE(mWater->mPour, nullptr);
    EXPECT_EQ(mWater->mPour->mSplashImage, nullptr);
}

TEST_F(PourWaterTest, AFoodInThePotRaisesTheMark) {
    const FillablePot* pot = nullptr;
    // The mark varies with the random numbers, so the range is checked for seeds 0 to 5. Seeding
    // has to come before the opening, because the mark is already set when the step is returned.
    for (int seed = 0; seed < 6; ++seed) {
        SeedRandom(seed);
        ASSERT_NE(OpenWithFood(L"potato"), nullptr);
        // Fetched again on each pass, since every opening replaces the step and the pot with it.
        pot = mWater->mPot;
        ASSERT_NE(pot->mFoodImage, nullptr);
        // The mark must lie at least 5 pixels above the food, as a share of the content picture's
        // height. A food 95 high in a content picture 200 high would give (95 + 5) / 200 = 0.5.
        // The 5.0 also keeps the division from being done in integers.
        const double lowest = (pot->mFoodImage->GetHeight() + 5.0) / pot->mContentImage->GetHeight();
        EXPECT_GE(pot->mTarget, lowest);
        EXPECT_LT(pot->mTarget, 0.9);
    }
    // An empty pot has no food picture to measure, so here the lower bound is the plain 0.5.
    ASSERT_NE(OpenWithFood(L""), nullptr);
    EXPECT_EQ(mWater->mPot->mFoodImage, nullptr);
    EXPECT_GE(mWater->mPot->mTarget, 0.5);
}

} // namespace
} // namespace larkmead::test
