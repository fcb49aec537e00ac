/*
 * Rolls out the dough with simulated strokes and checks its scale, the direction being rolled and
 * the score. OpenDemo sets mRoll, and WaitForDough must then succeed before a test strokes the
 * dough or reads its starting scale. Roll hands vertical or horizontal strokes to a RollingPlayer,
 * while other tests send raw mouse events or set the scale directly to reach exact limits. The
 * step is judged when the button is released, so a test can roll on past the outline before any
 * score is given.
 */
#include "minigames/KindFixture.h"
#include "minigames/RollingPlayers.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class RollDoughTest : public KindTest {
protected:
    /// The rolling of "Terrace Flatbread".
    RollDough* OpenDemo() { return mRoll = Open<RollDough>(L"terrace_flatbread", 0); }

    /// Waits for the dough to come to rest in the middle.
    bool WaitForDough() {
        // Play must have begun before the dough's movement is watched; if it never begins, the
        // second wait is skipped and the result is false.
        return WaitUntilPlaying() && RunUntil([&] { return !mRoll->mDough->IsMoving(); });
    }

    // The reach is how many pixels short of each end a stroke turns. The default of 10 lies well
    // inside the zone of 40 that counts as the end.
    void Roll(bool horizontal, int strokes, int reach = 10) {
        Roller().Roll(mRoll, horizontal, strokes, {}, reach);
    }

    RollingPlayer Roller() { return RollingPlayer(*mGame); }

    RollDough* mRoll = nullptr;
};

TEST_F(RollDoughTest, AGoodPlayerRollsBothWaysToTheOutlineForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Roller().PlayWell(mRoll);
    ASSERT_TRUE(WaitUntilFinished(400));
    EXPECT_FALSE(mRoll->mTimedOut);
    EXPECT_GT(mRoll->mDough->GetScaleX(), 0.95);
    EXPECT_GT(mRoll->mDough->GetScaleY(), 0.95);
    EXPECT_EQ(mRoll->GetScore(), 100);
}

TEST_F(RollDoughTest, RollingFarPastTheOutlineSpoilsTheDough) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForDough());
    Roll(false, 20);
    ExpectScreen("roll_dough_vertical");
    // Without letting go the dough is rolled on far past 1.2 along the other axis.
    Roll(true, 40);
    ASSERT_TRUE(WaitUntilFinished(400));
    EXPECT_FALSE(mRoll->mTimedOut);
    // One axis past 1.2 is enough to spoil the dough, so the larger of the two scales is checked.
    EXPECT_GT(std::max(mRoll->mDough->GetScaleX(), mRoll->mDough->GetScaleY()), 1.2);
    EXPECT_EQ(mRoll->GetScore(), 0);
}

TEST_F(RollDoughTest, EachStrokeMustReachTheOtherEnd) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForDough());
    // Also serves as the expected horizontal scale below, because the dough starts equally large
    // on both axes.
    const double start = mRoll->mDough->GetScaleY();
    // Up to the top end and back down to the bottom: two strokes.
    Roll(false, 2);
    // Each counted stroke multiplies the scale by 1.04. From 0.5, two strokes would give 0.5 *
    // 1.04 * 1.04 = 0.5408. The tolerance allows for rounding in the repeated product.
    EXPECT_NEAR(mRoll->mDough->GetScaleY(), start * 1.04 * 1.04, 1e-9);
    EXPECT_DOUBLE_EQ(mRoll->mDough->GetScaleX(), start);
    EXPECT_EQ(mRoll->mVerticalEnds, RollDough::kFirstEnd) << "the top end is next";
    // Strokes that turn 41 pixels short of each end never reach its zone of 40.
    Roll(false, 4, 41);
    EXPECT_NEAR(mRoll->mDough->GetScaleY(), start * 1.04 * 1.04, 1e-9);
    // Turning exactly at the zone's edge counts.
    Roll(false, 1, 40);
    EXPECT_NEAR(mRoll->mDough->GetScaleY(), start * 1.04 * 1.04 * 1.04, 1e-9);
    // The ends have to alternate: the stroke just counted reached the top, so the bottom is
    // awaited now. That is why the next single stroke, which goes to the top again, leaves the
    // scale alone.
    EXPECT_EQ(mRoll->mVerticalEnds, RollDough::kSecondEnd);
    // Another stroke to the top end, the same end again, does not count.
    Roll(false, 1);
    EXPECT_NEAR(mRoll->mDough->GetScaleY(), start * 1.04 * 1.04 * 1.04, 1e-9);
}

TEST_F(RollDoughTest, TheFirstMoveOfMoreThanFourPixelsFixesTheDirection) {
    struct Case {
        Point move;
        int direction;
    };
    // One axis has to exceed 4 pixels, and the larger one wins. (-5, 4) is horizontal because 5 is
    // more than 4, the tie (5, 5) goes to vertical, and (4, 4) fixes nothing because neither part
    // is over 4.
    const Case cases[] = {{{3, 0}, RollDough::kNoDirection}, {{5, 0}, RollDough::kHorizontal},
                          {{-5, 4}, RollDough::kHorizontal}, {{5, 5}, RollDough::kVertical},
                          {{0, -5}, RollDough::kVertical},   {{4, 4}, RollDough::kNoDirection}};
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForDough());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << ", " << c.move.y);
        const Point at{300, 300};
        MouseMove(*mGame, at.x, at.y);
        MouseDown(*mGame, at.x, at.y);
        RunUpdates(*mGame);
        MouseMove(*mGame, at.x + c.move.x, at.y + c.move.y);
        RunUpdates(*mGame);
        EXPECT_EQ(mRoll->mRollDirection, c.direction);
        // Kept until the release, whatever comes next.
        MouseMove(*mGame, at.x + c.move.x + 30, at.y + c.move.y - 60);
        RunUpdates(*mGame);
        // The second move is itself long enough to fix a direction, so cases that had none after
        // the first move are left out of this check.
        if (c.direction != RollDough::kNoDirection) {
            EXPECT_EQ(mRoll->mRollDirection, c.direction);
        }
        // The release clears the direction, which lets the next case start afresh on the same
        // step.
        MouseUp(*mGame, at.x + c.move.x + 30, at.y + c.move.y - 60);
        RunUpdates(*mGame);
        EXPECT_EQ(mRoll->mRollDirection, RollDough::kNoDirection);
    }
}

TEST_F(RollDoughTest, TheReleaseJudgesTheSizeWithStrictBounds) {
    struct Case {
        double x, y;
        bool finished;
        int score;
    };
    // Both sides must be over 0.95 for the step to finish, so 0.95 itself does not. Full marks
    // need both sides under 1.05: exactly 1.05 already gives 50, and 1.19 still does.
    const Case cases[] = {{1.0, 0.9, false, 0},  {1.1, 1.0, true, 50},  {1.05, 1.0, true, 50},
                          {1.0, 1.0, true, 100}, {0.95, 1.0, false, 0}, {1.19, 1.19, true, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
        ASSERT_NE(OpenDemo(), nullptr);
        ASSERT_TRUE(WaitForDough());
        // Setting the scale directly reaches the exact limits, which strokes of 1.04 would miss.
        // The click then supplies the release that judges the size.
        mRoll->mDough->SetScale(c.x, c.y);
        ClickAt({100, 300});
        EXPECT_EQ(mRoll->IsFinished(), c.finished);
        if (c.finished) {
            EXPECT_EQ(mRoll->GetScore(), c.score);
        }
    }
}

TEST_F(RollDoughTest, SizeLevelsAndTheHintArrows) {
    // The limits belong to the lower level: 0.6 is still level 0 and 0.95 still level 2, while
    // 0.61 and 0.951 are one higher.
    EXPECT_EQ(RollDough::SizeLevel(0.6), 0);
    EXPECT_EQ(RollDough::SizeLevel(0.61), 1);
    EXPECT_EQ(RollDough::SizeLevel(0.81), 2);
    EXPECT_EQ(RollDough::SizeLevel(0.95), 2);
    EXPECT_EQ(RollDough::SizeLevel(0.951), 3);
    ASSERT_NE(OpenDemo(), nullptr);
    for (const auto& arrow : mRoll->mArrowImages)
        EXPECT_NE(arrow, nullptr);
    ASSERT_TRUE(WaitForDough());
    ExpectScreen("roll_dough_start");
}

TEST_F(RollDoughTest, AStepWithoutItsPicturesStillRunsToItsClock) {
    ASSERT_NE(
        mRoll = OpenStep<RollDough>(
            {{.attributes = {{L"name", L"roll-dough"}, {L"food", L"no_such_dough"}, {L"time", L"600"}}}}),
        nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // Stroking a step whose dough has no pictures must neither crash it nor earn anything; the
    // step ends by its clock with a score of 0.
    Drag({{300, 300}, {300, 200}, {300, 400}});
    ASSERT_TRUE(WaitUntilFinished(1200));
    EXPECT_TRUE(mRoll->mTimedOut);
    EXPECT_EQ(mRoll->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
