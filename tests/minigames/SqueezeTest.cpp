/*
 * Drives the squeeze step through a simulated player and checks how filled, spoiled and missing
 * cups change progress, mistakes and score. A test first opens the step, either the demo recipe's
 * or a tray built from attributes, and both openers store it in mSqueeze, which the other helpers
 * read. WaitForCup then runs the game until a cup can be squeezed. HoldBag keeps the bag pressed
 * for as long as the test's callback returns true, so the callback decides both when to let go and
 * what to check on the way.
 */
#include "minigames/KindFixture.h"

#include "cooking/SqueezeBag.h"
#include "minigames/LeafPlayers.h"
#include "minigames/ingredients/Squeeze.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class SqueezeTest : public KindTest {
protected:
    /// The third step of "Mango Cupcakes": two trays of 3 by 2 cupcakes.
    Squeeze* OpenDemo() { return mSqueeze = Open<Squeeze>(L"mango_cupcakes", 2); }

    /// One tray of the demo's pictures; the grid only when given.
    Squeeze* OpenTray(const std::wstring& count, const std::wstring& cols = L"",
                      const std::wstring& rows = L"") {
        AttributeMap step = {{L"name", L"squeeze"},        {L"count", count},
                             {L"tray", L"cupcake_tray"},   {L"tray-x", L"150"},
                             {L"tray-y", L"240"},          {L"food-x", L"100"},
                             {L"food-y", L"70"},           {L"food-dx", L"150"},
                             {L"food-dy", L"110"},         {L"frame", L"cupcake_case"},
                             {L"topping", L"mango_icing"}, {L"time", L"3000"}};
        // A size that is not given is left out of the step altogether, which
        // WithoutAGridATrayHasOneCup depends on.
        if (!cols.empty())
            step[L"cols"] = cols;
        if (!rows.empty())
            step[L"rows"] = rows;
        return mSqueeze = OpenStep<Squeeze>({{.attributes = step}});
    }

    // Makes a new player on each call, so nothing kept in one carries over to the next hold.
    LeafPlayer Bags() { return LeafPlayer(*mGame); }

    // Also true when the step has finished, so a caller that loops over cups must check IsFinished
    // as well. False means that the wait ran out.
    bool WaitForCup() {
        return WaitUntilPlaying() && RunUntil([&] {
                   return mSqueeze->IsFinished() || mSqueeze->mState == Squeeze::kWaitingForPress;
               });
    }

    // Null until one of the openers has run; WaitForCup dereferences it unchecked.
    Squeeze* mSqueeze = nullptr;
};

TEST_F(SqueezeTest, FillingEveryCupColumnByColumnGivesFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    std::vector<Point> offered;
    while (WaitForCup() && !mSqueeze->IsFinished()) {
        const DynamicWidget* cup = mSqueeze->mCups[mSqueeze->mCupIndex];
        offered.push_back({cup->mX, cup->mY});
        // Lets go at the step's own full threshold, before the cream can run over.
        Bags().HoldBag(mSqueeze, [&] { return mSqueeze->mFill < mSqueeze->mFullThreshold; });
    }
    // Two trays of 3 by 2 give 2 * 6 = 12 cups, so offered[6] is the first cup of the second tray.
    ASSERT_EQ(offered.size(), 12u);
    // Down the first column, then the next.
    EXPECT_EQ(offered[0].x, offered[1].x);
    EXPECT_LT(offered[0].y, offered[1].y);
    EXPECT_LT(offered[1].x, offered[2].x);
    EXPECT_EQ(offered[6], offered[0]) << "the second tray is laid out as the first";
    EXPECT_FALSE(mSqueeze->mTimedOut);
    EXPECT_DOUBLE_EQ(mSqueeze->mProgress, 1);
    EXPECT_EQ(mSqueeze->mMistakes, 0);
    EXPECT_EQ(mSqueeze->GetScore(), 100);
}

TEST_F(SqueezeTest, LettingGoEarlyOrHoldingOnTooLongSpoilsEveryCup) {
    for (const auto way : {LeafPlayer::kLetGoEarly, LeafPlayer::kHoldOnUntilItRunsOver}) {
        SCOPED_TRACE(way);
        ASSERT_NE(OpenDemo(), nullptr);
        EXPECT_EQ(Bags().PlaySqueeze(mSqueeze, way), 12);
        EXPECT_EQ(mSqueeze->mProgress, 0);
        // Mistakes are a share of the step and not a count: twelve spoiled cups add up to 1, as
        // does the only cup in HeldTooLongTheCreamRunsOver.
        EXPECT_DOUBLE_EQ(mSqueeze->mMistakes, 1);
        EXPECT_EQ(mSqueeze->GetScore(), 0);
    }
}

TEST_F(SqueezeTest, HeldTooLongTheCreamRunsOver) {
    ASSERT_NE(OpenTray(L"1"), nullptr);
    ASSERT_TRUE(WaitForCup());
    DynamicWidget* cup = mSqueeze->mCups[0];
    bool squeezedShown = false;
    Bags().HoldBag(mSqueeze, [&] {
        // The callback is asked again and again during the hold; the flag makes sure the screen is
        // compared once, just past half full.
        if (mSqueeze->mFill > 0.5 && !squeezedShown) {
            squeezedShown = true;
            ExpectScreen("squeeze_filling");
            EXPECT_GT(mSqueeze->mBag->mSqueezeFrame, 0);
        }
        // Holds on until the overflow countdown has started, which is the moment the cup is lost.
        return mSqueeze->mOverflowCountdown != 0;
    });
    EXPECT_EQ(cup->GetFrame(), 1) << "the overflowed picture";
    EXPECT_EQ(mSqueeze->mMistakes, 1);
}

TEST_F(SqueezeTest, HowLongTheBagIsHeldDecidesTheCup) {
    struct Case {
        const char* what;
        std::wstring tolerance;
        /// Updates held after the press is seen; -1 until full and 10 more.
        int held;
        bool success;
        // Frame 1 is the overflowed picture. A cup let go too early fails but stays at frame 0.
        int frame;
    };
    const Case cases[] = {
        {"a press let go at once fills one step", L"40", 0, false, 0},
        {"full, let go before the tolerance", L"40", -1, true, 0},
        {"held for the whole tolerance after full", L"40", 200, false, 1},
        {"with no tolerance a full cup never runs over", L"0", 200, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the tray is opened, so that the new step is made with this tolerance.
        Definition(L"squeeze")[L"full-tolerance"] = c.tolerance;
        ASSERT_NE(OpenTray(L"1"), nullptr);
        ASSERT_TRUE(WaitForCup());
        DynamicWidget* cup = mSqueeze->mCups[0];
        int updates = 0;
        int afterFull = 0;
        Bags().HoldBag(mSqueeze, [&] {
            if (mSqueeze->mFill >= 1)
                ++afterFull;
            ++updates;
            // With held 0 the first call already has updates at 1 and ends the hold; with 200 the
            // 201st call does. With -1 it ends on the tenth call that finds the cup full.
            return c.held < 0 ? afterFull < 10 : updates <= c.held;
        });
        if (c.held == 0) {
            // The topping starts at a scale of 0.01 and grows by mFillSpeed per update, so a
            // single step shows exactly one increment.
            EXPECT_NEAR(cup->GetScaleX(), 0.01 + mSqueeze->mFillSpeed, 1e-9);
        }
        EXPECT_EQ(mSqueeze->mProgress > 0, c.success);
        EXPECT_EQ(cup->GetFrame(), c.frame);
    }
}

TEST_F(SqueezeTest, WithoutAGridATrayHasOneCup) {
    ASSERT_NE(OpenTray(L"2"), nullptr);
    ASSERT_TRUE(WaitForCup());
    EXPECT_EQ(mSqueeze->mCups.size(), 1u);
    // Two trays of one cup each make two cups in all.
    EXPECT_EQ(Bags().PlaySqueeze(mSqueeze, LeafPlayer::kFillCups), 2);
    EXPECT_EQ(mSqueeze->GetScore(), 100);
}

TEST_F(SqueezeTest, CupsWithoutPicturesStillPlayToTheEnd) {
    Definition(L"squeeze")[L"bag"] = L"pipingbag";
    mSqueeze = OpenStep<Squeeze>({{.attributes = {{L"name", L"squeeze"},
                                                  {L"count", L"1"},
                                                  {L"tray", L"no_such_tray"},
                                                  {L"topping", L"no_such_topping"},
                                                  {L"time", L"3000"}}}});
    ASSERT_NE(mSqueeze, nullptr);
    EXPECT_EQ(Bags().PlaySqueeze(mSqueeze, LeafPlayer::kFillCups), 1);
    EXPECT_EQ(mSqueeze->GetScore(), 100);
}

TEST_F(SqueezeTest, NoTraysEndsAtTheFirstUpdate) {
    ASSERT_NE(OpenTray(L"0"), nullptr);
    // With a count of 0 no tray is made, so the first update must cope with a null mTray.
    EXPECT_EQ(mSqueeze->mTray, nullptr);
    RunUpdates(*mGame);
    EXPECT_TRUE(mSqueeze->IsFinished());
}

TEST_F(SqueezeTest, AnEmptyGridMovesOnWithoutACup) {
    // No columns by three rows is no cups, on both trays.
    ASSERT_NE(OpenTray(L"2", L"0", L"3"), nullptr);
    EXPECT_TRUE(WaitUntilFinished(3000));
    // Shows that the step ended by itself and not because its time was up.
    EXPECT_FALSE(mSqueeze->mTimedOut);
}

} // namespace
} // namespace larkmead::test
