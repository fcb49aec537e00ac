/*
 * Lays fillings on a sushi mat, traces the roll and checks phases, progress and score. OpenDemo
 * sets mSushi, whose mWanted holds indexes into mIcons. A roll runs from the mat sliding in,
 * through clicks on the two wanted icons, to a drag along the path shown. A wrong icon ends the
 * roll early and brings the next mat, so a roll can be lost without the step being over. Icons
 * must be waited for before they are clicked.
 */
#include "minigames/KindFixture.h"
#include "minigames/RollingPlayers.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class RollSushiTest : public KindTest {
protected:
    /// The sushi of "Reef Rolls": three rolls, three fillings to choose from.
    RollSushi* OpenDemo() { return mSushi = Open<RollSushi>(L"reef_rolls", 0); }

    RollingPlayer Roller() { return RollingPlayer(*mGame); }

    /// An icon that is not asked for.
    FoodIcon* WrongIcon() const {
        // Returns the first visible icon whose index is not among the wanted ones, or null if
        // there is none. Hidden icons are passed over because a click could not lay them.
        for (int i = 0; i < static_cast<int>(mSushi->mIcons.size()); ++i) {
            if (!mSushi->mWanted.contains(i) && mSushi->mIcons[i]->mVisible)
                return mSushi->mIcons[i];
        }
        return nullptr;
    }

    RollSushi* mSushi = nullptr;
};

TEST_F(RollSushiTest, AGoodPlayerLaysTheAskedFillingsAndRollsEveryMat) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(Roller().PlayWell(mSushi), 3);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mSushi->mTimedOut);
    EXPECT_EQ(mSushi->GetScore(), 100);
}

TEST_F(RollSushiTest, TheTitleAsksForTheTopTwoIconsOfAFreshColumnEachRoll) {
    ASSERT_NE(OpenDemo(), nullptr);
    RollingPlayer player = Roller();
    // The wanted set, the icon positions and the title are read only once the icons for this roll
    // are there.
    ASSERT_TRUE(player.WaitForIcons(mSushi));
    EXPECT_EQ(mSushi->mWanted, (std::set<int>{0, 1}));
    // A smaller y is higher on the screen, so these two checks prove that icons 0 and 1 are the
    // top two of the column.
    EXPECT_LT(mSushi->mIcons[0]->mY, mSushi->mIcons[1]->mY);
    EXPECT_LT(mSushi->mIcons[1]->mY, mSushi->mIcons[2]->mY);
    const std::wstring& title = mSushi->mTitleText;
    EXPECT_THAT(title, testing::HasSubstr(mSushi->mIcons[0]->mFood));
    EXPECT_THAT(title, testing::HasSubstr(mSushi->mIcons[1]->mFood));
    ExpectScreen("roll_sushi_choosing");
    // One filling laid, then the mat rolling up.
    ClickAt(StepPlayer::CentreOf(mSushi->mIcons[0]));
    EXPECT_EQ(mSushi->mLaidFillings.size(), 1u);
    EXPECT_FALSE(mSushi->mIcons[0]->mVisible) << "a laid filling cannot be clicked again";
    ClickAt(StepPlayer::CentreOf(mSushi->mIcons[1]));
    // The second wanted filling completes the set, and only now is there a path to trace. The
    // assertion guards the FindPath result that is dereferenced below.
    ASSERT_EQ(mSushi->mPhase, RollSushi::kRollShown);
    ExpectScreen("roll_sushi_laid");
    Drag(TracePoints(*FindPath()));
    EXPECT_EQ(mSushi->mPhase, RollSushi::kRolling);
    // Waiting for a fixed frame of the mat makes the picture below show the same moment on each
    // run.
    RunUntil([&] { return mSushi->mMat->GetFrame() == 2; });
    ExpectScreen("roll_sushi_rolling");
}

TEST_F(RollSushiTest, AWrongFillingLosesTheRollWithoutAMistake) {
    ASSERT_NE(OpenDemo(), nullptr);
    RollingPlayer player = Roller();
    // First roll: one right filling, then a wrong one.
    ASSERT_TRUE(player.WaitForIcons(mSushi));
    ClickAt(StepPlayer::CentreOf(mSushi->mIcons[*mSushi->mWanted.begin()]));
    // Kept only for comparing with the mat that follows, and not used to reach the old mat
    // afterwards.
    DynamicWidget* firstMat = mSushi->mMat;
    ClickAt(StepPlayer::CentreOf(WrongIcon()));
    EXPECT_NE(mSushi->mMat, firstMat) << "the next mat comes";
    EXPECT_EQ(mSushi->mPhase, RollSushi::kMatSliding);
    // One right filling earns nothing by itself; the progress grows by whole rolls.
    EXPECT_EQ(mSushi->mProgress, 0);
    EXPECT_EQ(mSushi->mMistakes, 0);
    // Clicks while the mat slides in do nothing.
    mSushi->mIcons[0]->mVisible = true;
    // The icon was made visible by hand, so it is the sliding phase, and not a hidden icon, that
    // has to turn the click away.
    ClickAt(StepPlayer::CentreOf(mSushi->mIcons[0]));
    EXPECT_EQ(mSushi->mPhase, RollSushi::kMatSliding);
    // Undoes the change made for the click before the player takes over the remaining rolls.
    mSushi->mIcons[0]->mVisible = false;
    // The other two rolls well: 2 of 3 is half marks.
    EXPECT_EQ(player.PlayWell(mSushi), 2);
    ASSERT_TRUE(WaitUntilFinished());
    // Three rolls count a third each, so one lost and two finished leave 2/3, which the score
    // turns into 50.
    EXPECT_NEAR(mSushi->mProgress, 2.0 / 3, 1e-9);
    EXPECT_EQ(mSushi->GetScore(), 50);
}

TEST_F(RollSushiTest, AStepWithFewerThanTwoFillingsEndsAtOnce) {
    for (int fillings : {0, 1}) {
        SCOPED_TRACE(fillings);
        ScriptElements elements = {
            {.attributes = {{L"name", L"roll-sushi"}, {L"count", L"2"}, {L"time", L"3000"}}}};
        // The first element describes the step, and each one added here offers one filling. A roll
        // asks for two, so neither 0 nor 1 is enough.
        for (int i = 0; i < fillings; ++i)
            elements.push_back({.attributes = {{L"tag", L"filling"}, {L"food", L"salmon"}}});
        ASSERT_NE(mSushi = OpenStep<RollSushi>(elements), nullptr);
        ASSERT_TRUE(WaitUntilFinished(400));
        // The step must end by itself and not by its clock, although no roll was made and the
        // score stays 0.
        EXPECT_FALSE(mSushi->mTimedOut);
        EXPECT_EQ(mSushi->GetScore(), 0);
    }
}

} // namespace
} // namespace larkmead::test
