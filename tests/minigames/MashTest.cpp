/*
 * Plays the mashing step on grids of several sizes and checks hits, misses, expired hints and
 * grids without piles. Play goes round in a cycle: a pile is hinted, a hit makes the masher fall
 * on it, and the masher rises again before the next hint. A miss or an expired hint skips the
 * fall. Tests therefore wait for a hint, read the target afresh, act, and run updates until the
 * state they want to see is reached.
 */
#include "minigames/KindFixture.h"

#include "minigames/cutting/Mash.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class MashTest : public KindTest {
protected:
    /// The mash step of "Harbour Mash": a 2 by 2 grid of potatoes.
    Mash* OpenDemo() { return mMash = Open<Mash>(L"harbour_mash", 2); }

    // The grid's size goes into the mash definition, not into the step's attributes, and has to be
    // there before OpenStep builds the piles from it.
    Mash* OpenGrid(int cols, int rows) {
        Definition(L"mash")[L"cols"] = std::to_wstring(cols);
        Definition(L"mash")[L"rows"] = std::to_wstring(rows);
        return mMash = OpenStep<Mash>(
                   {{.attributes = {{L"name", L"mash"}, {L"food", L"potato"}, {L"time", L"3000"}}}});
    }

    bool WaitForHint() { return Player().WaitForHint(mMash); }
    Point CentreOf(const Widget* widget) const { return StepPlayer::CentreOf(widget); }
    int PlayWell() { return Player().PlayWell(mMash); }

    /// Clicks a pile beside the hinted one, each time.
    void PlayBadly() {
        // The step can end during the wait, so IsFinished is asked after it and before the click.
        while (WaitForHint() && !mMash->IsFinished()) {
            // The remainder wraps from the last pile to the first: with 4 piles, target 3 gives 0.
            // It needs two piles or more, since with one the result is the target itself.
            const int wrong = (mMash->mTarget + 1) % static_cast<int>(mMash->mPiles.size());
            ClickAt(CentreOf(mMash->mPiles[wrong]));
        }
    }

    Mash* mMash = nullptr;
};

TEST_F(MashTest, AGoodPlayerMashesEveryPileTwiceForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_EQ(mMash->mPiles.size(), 4u);
    // Four piles at two blows apiece make 8, with no blow wasted.
    EXPECT_EQ(PlayWell(), 8);
    ASSERT_TRUE(mMash->IsFinished());
    EXPECT_FALSE(mMash->mTimedOut);
    for (const ActiveWidget* pile : mMash->mPiles)
        EXPECT_EQ(pile->mFrame, 2);
    EXPECT_EQ(mMash->GetScore(), 100);
    EXPECT_GT(mMash->GetTimeBonus(), 0);
}

TEST_F(MashTest, TheShadowShowsWhichPileToMash) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForHint());
    ClickAt(CentreOf(mMash->mPiles[mMash->mTarget]));
    ASSERT_TRUE(WaitForHint());
    // Both widgets must have come to rest, or the picture would depend on how far they had glided.
    ASSERT_TRUE(RunUntil([&] { return !mMash->mShadow->IsMoving() && !mMash->mMasher->IsMoving(); }));
    ExpectScreen("mash_hinted");
}

TEST_F(MashTest, APlayerWhoAlwaysMissesRunsOutOfTimeWithNothingCounted) {
    ASSERT_NE(OpenDemo(), nullptr);
    PlayBadly();
    ASSERT_TRUE(mMash->IsFinished());
    EXPECT_TRUE(mMash->mTimedOut);
    EXPECT_EQ(mMash->mProgress, 0);
    EXPECT_EQ(mMash->mMistakes, 0) << "a miss costs nothing but time";
    EXPECT_EQ(mMash->GetScore(), 0);
}

TEST_F(MashTest, AHitMashesTheTargetAndAMissOnlyUpsetsTheChef) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForHint());
    const int first = mMash->mTarget;
    const int other = (first + 1) % 4;
    ClickAt(CentreOf(mMash->mPiles[other]));
    // A miss goes straight to rising, with no update in between; only a hit passes through
    // kHitFalling.
    EXPECT_EQ(mMash->mState, Mash::kMasherRising);
    EXPECT_EQ(mMash->mPiles[other]->mFrame, 0);
    EXPECT_EQ(mMash->mProgress, 0);
    EXPECT_THAT(mMash->mFaceImage, testing::Eq(LookupImage(L"hud_" + mMash->mChefName + L"_upset")));

    ASSERT_TRUE(WaitForHint());
    // The miss used up the first hint, and the new one may point to another pile, so the target is
    // read again.
    const int target = mMash->mTarget;
    ClickAt(CentreOf(mMash->mPiles[target]));
    EXPECT_EQ(mMash->mState, Mash::kHitFalling);
    ASSERT_TRUE(RunUntil([&] { return mMash->mState != Mash::kHitFalling; }));
    EXPECT_EQ(mMash->mPiles[target]->mFrame, 1);
    EXPECT_DOUBLE_EQ(mMash->mProgress, 1.0 / 8);
    EXPECT_EQ(mMash->mMistakes, 0);
}

TEST_F(MashTest, AHintThatRunsOutCountsNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForHint());
    // The hint's time counts once the shadow has come up.
    ASSERT_TRUE(RunUntil([&] { return !mMash->mShadow->IsMoving() && !mMash->mMasher->IsMoving(); }));
    const int left = mMash->mHintTimer;
    // The wait above may have let one update of the hint pass already, hence the allowance of 1.
    EXPECT_GE(left, mMash->mHintTime - 1);
    // With 50 left, for example, the hint would still stand after 50 updates and end on the 51st.
    RunUpdates(*mGame, left);
    EXPECT_EQ(mMash->mState, Mash::kHinted) << "the hint lasts hint-time + 1 updates";
    RunUpdates(*mGame);
    EXPECT_EQ(mMash->mState, Mash::kMasherRising);
    EXPECT_EQ(mMash->mProgress, 0);
    EXPECT_EQ(mMash->mMistakes, 0);
}

TEST_F(MashTest, ASinglePileTakesExactlyTwoHitsAndIsHintedAgainUntilMashed) {
    ASSERT_NE(OpenGrid(1, 1), nullptr);
    ASSERT_EQ(mMash->mPiles.size(), 1u);
    EXPECT_EQ(PlayWell(), 2);
    EXPECT_EQ(mMash->GetScore(), 100);
}

TEST_F(MashTest, AMashedPileIsNeverHintedAgain) {
    ASSERT_NE(OpenGrid(3, 1), nullptr);
    std::vector<int> blows(3);
    while (WaitForHint() && !mMash->IsFinished()) {
        const int target = mMash->mTarget;
        // Checked before the click, because the blow itself may bring the pile to frame 2.
        EXPECT_LT(mMash->mPiles[target]->mFrame, 2) << "pile " << target << " is mashed already";
        ++blows[target];
        ClickAt(CentreOf(mMash->mPiles[target]));
    }
    // Exactly two for each pile also catches one that was hinted too seldom, which the check in
    // the loop cannot see.
    EXPECT_THAT(blows, testing::Each(2));
}

TEST_F(MashTest, AGridWithoutPilesEndsAtOnce) {
    ASSERT_NE(OpenGrid(0, 3), nullptr);
    EXPECT_TRUE(mMash->mPiles.empty());
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("the mashing step has 0 by 3 piles"));
    RunUpdates(*mGame);
    EXPECT_TRUE(mMash->IsFinished());
    // With no piles there is no share to work out, and the score is 0 rather than full marks.
    EXPECT_EQ(mMash->GetScore(), 0);
}

TEST_F(MashTest, AFoodWithoutAPictureStillPlaysToItsEnd) {
    Definition(L"mash");
    // Nobody plays here, so the step ends by its clock; a time of 300 keeps that wait short.
    mMash = OpenStep<Mash>({{.attributes = {{L"name", L"mash"}, {L"food", L"plum"}, {L"time", L"300"}}}});
    ASSERT_NE(mMash, nullptr);
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mMash->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
