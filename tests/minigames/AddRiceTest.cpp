/*
 * Checks the rice-measuring step by driving the real game with simulated mouse input and reading
 * the widgets' fields afterwards. Rice runs from the dispenser into the cup while the handle is
 * up, travels with the cup, and rises in the pot from a pending amount to the level that is
 * scored. Each test opens its own step through OpenDemo and must stop if that gives null. Some
 * tests play through a MeasurePlayer, while others write the pot's level and mark directly to
 * reach exact borders.
 */
#include "minigames/KindFixture.h"
#include "minigames/MeasurePlayers.h"
#include "platform/audio/SoundManager.h"

#include "cooking/FillablePot.h"
#include "minigames/ingredients/AddRice.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Slider.h"

namespace larkmead::test {
namespace {

class AddRiceTest : public KindTest {
protected:
    /// The first step of "Harbour Pilaf".
    AddRice* OpenDemo() {
        // A step that opens but never starts playing is still returned, with the failure recorded.
        // EXPECT is used because the ASSERT macros need a function returning void.
        mRice = Open<AddRice>(L"harbour_pilaf", 0);
        if (mRice) {
            EXPECT_TRUE(WaitUntilPlaying());
        }
        return mRice;
    }

    MeasurePlayer Hands() { return MeasurePlayer(*mGame); }

    /// Fills the cup to `level` with the handle and carries it so that its corner comes to `corner`.
    void PourFrom(double level, Point corner) {
        Hands().FillCup(mRice, level);
        Hands().CarryCup(*mRice->mCup, corner);
    }

    // Null until OpenDemo has run. PourFrom dereferences it unchecked, so OpenDemo has to come
    // first.
    AddRice* mRice = nullptr;
};

TEST_F(AddRiceTest, FillingTheCupJustEnoughForTheMarkScoresFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Hands().Play(mRice, true);
    ASSERT_TRUE(mRice->IsFinished());
    EXPECT_FALSE(mRice->mTimedOut) << "the step ends itself once the mark is reached";
    EXPECT_GE(mRice->mPot->mLevel, mRice->mPot->mTarget);
    EXPECT_EQ(mRice->GetScore(), 100);
}

// The bad player never brings rice to the pot, so the mark is not reached and the clock ends the
// step. The level can be compared with exactly 0 because nothing is ever added to it.
TEST_F(AddRiceTest, RicePouredOntoTheFloorIsLostAndTheUntouchedPotScoresNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    Hands().Play(mRice, false);
    ASSERT_TRUE(mRice->IsFinished());
    EXPECT_TRUE(mRice->mTimedOut);
    EXPECT_EQ(mRice->mPot->mLevel, 0);
    EXPECT_EQ(mRice->GetScore(), 0);
}

TEST_F(AddRiceTest, TheScoreIsTheDistanceBetweenLevelAndMarkInPixels) {
    ASSERT_NE(OpenDemo(), nullptr);
    FillablePot& pot = *mRice->mPot;
    // A level is a fraction of the content image's height, so this height converts between levels
    // and pixels.
    const int height = pot.mContentImage->GetHeight();
    pot.mTarget = 0.5;
    struct Case {
        int pixels;
        int score;
    };
    // Up to 3 pixels off on either side scores 100, 4 to 6 scores 50 and 7 or more scores 0, so
    // the cases stand on both sides of each border. No update runs in the loop, so writing a level
    // at the mark cannot end the step in between.
    for (const Case c : {Case{0, 100},
                         {3, 100},
                         {4, 50},
                         {6, 50},
                         {7, 0},
                         {40, 0},
                         {-3, 100},
                         {-4, 50},
                         {-6, 50},
                         {-7, 0}}) {
        // Half a pixel further out, so that the distance truncates to the whole pixels.
        pot.mLevel = pot.mTarget + (c.pixels + (c.pixels < 0 ? -0.5 : 0.5)) / height;
        EXPECT_EQ(mRice->GetScore(), c.score) << c.pixels << " pixels";
    }
    pot.mLevel = 0;
    EXPECT_EQ(mRice->GetScore(), 0) << "an untouched pot";
}

// Press and release happen at the same spot, so the cup never leaves home: no pour starts, yet its
// rice is gone.
TEST_F(AddRiceTest, AClickOnTheCupAtHomeOnlyEmptiesIt) {
    ASSERT_NE(OpenDemo(), nullptr);
    Hands().FillCup(mRice, 1);
    ASSERT_EQ(mRice->mCup->mLevel, 1);
    ClickAt(StepPlayer::CentreOf(mRice->mCup));
    EXPECT_EQ(mRice->mPour, nullptr);
    EXPECT_TRUE(mRice->mCup->mVisible);
    EXPECT_EQ(mRice->mCup->mLevel, 0);
}

TEST_F(AddRiceTest, OnlyACupLetGoStrictlyWithinTheRimPoursIntoThePot) {
    ASSERT_NE(OpenDemo(), nullptr);
    const FillablePot& pot = *mRice->mPot;
    // With the corner here the cup's middle is one pixel above the pot's top. One pixel lower, as
    // in the last case, the middle is level with the top and no longer counts as above it.
    const int high = pot.mY - mRice->mCup->mHeight / 2 - 1;
    struct Case {
        Point corner;
        bool intoPot;
    };
    // The span from the cup's left edge to 30 pixels right of it lies within the 29-pixel rim, and the
    // cup's middle is above the pot's top.
    for (const Case c : {Case{{pot.mX + 30, high}, true},
                         {{pot.mX + 29, high}, false},
                         {{pot.mX + pot.mWidth - 60, high}, true},
                         {{pot.mX + pot.mWidth - 59, high}, false},
                         {{pot.mX + 80, high + 1}, false}}) {
        SCOPED_TRACE(testing::PrintToString(c.corner.x) + ", " + testing::PrintToString(c.corner.y));
        // All cases pour over the same pot, so each compares with the total before it. Pending
        // rice is included because an earlier pour may still be rising.
        const double before = pot.mLevel + pot.mPending;
        PourFrom(0.1, c.corner);
        ASSERT_NE(mRice->mPour, nullptr);
        EXPECT_EQ(mRice->mIntoPot, c.intoPot);
        ASSERT_TRUE(Hands().WaitForPour(mRice));
        EXPECT_EQ(pot.mLevel + pot.mPending > before + 0.01, c.intoPot);
        EXPECT_EQ(mRice->mCup->mLevel, 0) << "the cup comes home empty";
    }
}

// The level passes the mark at 0.5 while part of the 0.2 is still pending. Ending there would
// score too little rice, so the step waits until nothing is pending and judges 0.45 + 0.2 = 0.65.
TEST_F(AddRiceTest, AnOvershootEndsTheStepOnceEverythingHasRisen) {
    ASSERT_NE(OpenDemo(), nullptr);
    FillablePot& pot = *mRice->mPot;
    pot.mTarget = 0.5;
    pot.mLevel = 0.45;
    pot.AddPendingLevel(0.2);
    RunUpdates(*mGame);
    EXPECT_GT(pot.mPending, 0);
    EXPECT_FALSE(mRice->IsFinished()) << "while rice is still rising";
    ASSERT_TRUE(RunUntil([&] { return mRice->IsFinished(); }, 200));
    EXPECT_EQ(pot.mPending, 0);
    EXPECT_NEAR(pot.mLevel, 0.65, 1e-9);
    EXPECT_EQ(mRice->GetScore(), 0) << "20 pixels over the mark";
}

TEST_F(AddRiceTest, TheArrowsLeadFromTheHandleToThePotAndGoOnceDone) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_NE(mRice->mRightArrow, nullptr);
    EXPECT_EQ(mRice->mDownArrow, nullptr);
    // A full cup brings the arrow over the pot even while the handle is still held.
    const Slider& handle = *mRice->mHandle;
    // The slider runs backwards: 1 is the shut handle and 0 the fully open one.
    const Point shut = Hands().ThumbCentre(handle, 1);
    MouseMove(*mGame, shut.x, shut.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, shut.x, shut.y);
    RunUpdates(*mGame);
    const Point open = Hands().ThumbCentre(handle, 0);
    MouseMove(*mGame, open.x, open.y);
    RunUpdates(*mGame);
    EXPECT_EQ(mRice->mRightArrow, nullptr) << "gone once the handle moves";
    EXPECT_GT(mRice->mFlow, 0);
    ASSERT_TRUE(RunUntil([&] { return mRice->mCup->mLevel == 1; }));
    RunUpdates(*mGame);
    ASSERT_NE(mRice->mDownArrow, nullptr);
    const DynamicWidget* arrow = mRice->mDownArrow;
    // The arrow's lower end stays 20 pixels above the pot's top.
    EXPECT_EQ(arrow->mY + arrow->mHeight, mRice->mPot->mY - 20);
    // Past the arrow's first dark spell.
    RunUpdates(*mGame, 25);
    ExpectScreen("add_rice_cup_full");
    MouseMove(*mGame, shut.x, shut.y);
    MouseUp(*mGame, shut.x, shut.y);
    RunUpdates(*mGame);
    EXPECT_EQ(mRice->mFlow, 0);
    EXPECT_EQ(mRice->mDownArrow, arrow) << "made once";

    Hands().CarryCup(*mRice->mCup, MeasurePlayer::DropCorner(*mRice->mPot, *mRice->mCup, true));
    ASSERT_NE(mRice->mPour, nullptr);
    EXPECT_FALSE(arrow->mVisible);
    RunUpdates(*mGame, 4);
    ExpectScreen("add_rice_pouring");
    ASSERT_TRUE(Hands().WaitForPour(mRice));
    // A full cup made the arrow appear the first time, so filling it again shows that the first
    // pour has retired the arrow for good.
    Hands().FillCup(mRice, 1);
    RunUpdates(*mGame, 5);
    EXPECT_FALSE(arrow->mVisible) << "hidden for the rest of the step";
}

TEST_F(AddRiceTest, TheDispenserRunsOnlyWhileTheHandleIsUp) {
    ASSERT_NE(OpenDemo(), nullptr);
    const int sound = LookupSoundId(L"rice_run");
    // With an unknown sound the counts of 0 below would prove nothing.
    ASSERT_NE(sound, kNoSound);
    EXPECT_EQ(mGame->mSoundManager->CountPlaying(sound), 0);
    const Slider& handle = *mRice->mHandle;
    const Point shut = Hands().ThumbCentre(handle, 1);
    const Point half = Hands().ThumbCentre(handle, 0.5);
    MouseMove(*mGame, shut.x, shut.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, shut.x, shut.y);
    RunUpdates(*mGame);
    MouseMove(*mGame, half.x, half.y);
    RunUpdates(*mGame, 10);
    EXPECT_NEAR(mRice->mFlow, 0.5 * mRice->mBeakerSpeed, 0.02 * mRice->mBeakerSpeed);
    // Ten updates at a steady flow should add ten times the flow. The margin of two updates allows
    // for when the handle's move takes effect.
    EXPECT_NEAR(mRice->mCup->mLevel, 10 * mRice->mFlow, 2 * mRice->mFlow);
    EXPECT_EQ(mGame->mSoundManager->CountPlaying(sound), 1) << "the running rice loops";
    MouseMove(*mGame, shut.x, shut.y);
    RunUpdates(*mGame);
    // Read one update after the handle shuts, so that the flow has already stopped. From then on
    // the level must not change at all, hence the exact comparison.
    const double level = mRice->mCup->mLevel;
    RunUpdates(*mGame, 10);
    EXPECT_EQ(mRice->mCup->mLevel, level);
    EXPECT_EQ(mGame->mSoundManager->CountPlaying(sound), 0);
    MouseUp(*mGame, shut.x, shut.y);
    RunUpdates(*mGame);
}

} // namespace
} // namespace larkmead::test
