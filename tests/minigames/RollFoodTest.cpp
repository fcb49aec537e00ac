/*
 * Rolls pieces of food sideways in two lanes and checks which strokes count and how pieces follow
 * one another. OpenDemo or OpenCount sets mFood, and the upper and lower piece are then read from
 * it. A piece accepts a stroke only while it waits at rest, so WaitForPiece goes before a stroke
 * that is meant to count. After four counted rolls a piece leaves its lane, the progress grows by
 * its share, and the lane takes the next piece if one is left.
 */
#include "minigames/KindFixture.h"
#include "minigames/RollingPlayers.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class RollFoodTest : public KindTest {
protected:
    /// The coconut coating of "Coconut Bites": four balls, two lanes.
    RollFood* OpenDemo() { return mFood = Open<RollFood>(L"coconut_bites", 1); }

    RollFood* OpenCount(int count) {
        return mFood = OpenStep<RollFood>({{.attributes = {{L"name", L"roll-food"},
                                                           {L"food", L"coconut_ball"},
                                                           {L"coating", L"coconut_flakes"},
                                                           {L"count", std::to_wstring(count)},
                                                           {L"time", L"3000"}}}});
    }

    /// Waits until the piece is ready for a stroke.
    bool WaitForPiece(RollableFood* piece) {
        // Both conditions are needed: the piece has to be in its waiting state and must also have
        // stopped moving.
        return WaitUntilPlaying() &&
               RunUntil([&] { return piece->mState == RollableFood::kWaiting && !piece->IsMoving(); });
    }

    RollingPlayer Roller() { return RollingPlayer(*mGame); }

    RollFood* mFood = nullptr;
};

TEST_F(RollFoodTest, AGoodPlayerRollsEveryPieceFourTimes) {
    ASSERT_NE(OpenDemo(), nullptr);
    // Four pieces at four rolls each make 16 counted strokes.
    EXPECT_EQ(Roller().PlayWell(mFood), 4 * 4);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mFood->mTimedOut);
    EXPECT_EQ(mFood->GetScore(), 100);
}

TEST_F(RollFoodTest, StrokesMustBeLongAndLevelEnough) {
    struct Case {
        int dx, dy;
        bool rolls;
    };
    // A stroke needs at least 50 pixels sideways in either direction and at most 40 up or down. So
    // 49 is too short and a drift of 41 too steep, while 40 and -50 just pass.
    const Case cases[] = {{49, 0, false}, {60, 41, false}, {60, 40, true}, {-50, -10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        ASSERT_NE(OpenDemo(), nullptr);
        RollableFood* piece = mFood->mUpperPiece;
        ASSERT_TRUE(WaitForPiece(piece));
        const int x = piece->mX;
        // The pointer drifts first and then goes sideways.
        const Point from = StepPlayer::CentreOf(piece);
        // The drift comes before the sideways part, so the stroke has to be judged by its whole
        // offset from the press and not by its first movement.
        Drag({from, {from.x, from.y + c.dy}, {from.x + c.dx, from.y + c.dy}});
        // Checked straight after the drag, before the updates below bring a rolling piece to rest.
        EXPECT_EQ(piece->mState == RollableFood::kRolling, c.rolls);
        RunUntil([&] { return !piece->IsMoving(); });
        // A counted stroke shifts the piece by exactly 100 pixels in its own direction, however
        // long the drag was; a refused one leaves it where it stood.
        EXPECT_EQ(piece->mX - x, c.rolls ? (c.dx > 0 ? 100 : -100) : 0);
    }
}

TEST_F(RollFoodTest, APieceStaysWithinOneRollOfItsStart) {
    ASSERT_NE(OpenDemo(), nullptr);
    RollableFood* piece = mFood->mLowerPiece;
    RollingPlayer player = Roller();
    ASSERT_TRUE(WaitForPiece(piece));
    ExpectScreen("roll_food_start");
    player.Stroke(piece, 60);
    EXPECT_EQ(piece->mState, RollableFood::kRolling);
    // A stroke while it rolls does nothing.
    player.Stroke(piece, 60);
    ASSERT_TRUE(WaitForPiece(piece));
    EXPECT_EQ(piece->mSide, 1);
    // The two strokes above used up one roll, as the second came during rolling. From here the
    // side goes 1, 0, -1 while the rolls left go 3, 2, 1; the ignored right stroke at +1 costs
    // nothing.
    EXPECT_EQ(piece->mRollsLeft, 3);
    // At +1 a right stroke does nothing; a left one comes back.
    player.Stroke(piece, 60);
    EXPECT_EQ(piece->mState, RollableFood::kWaiting);
    player.Stroke(piece, -60);
    ASSERT_TRUE(WaitForPiece(piece));
    EXPECT_EQ(piece->mSide, 0);
    EXPECT_TRUE(piece->mMirrored);
    player.Stroke(piece, -60);
    ASSERT_TRUE(WaitForPiece(piece));
    EXPECT_EQ(piece->mSide, -1);
    ExpectScreen("roll_food_rolled_left");
    // Two right strokes in a row work from -1.
    player.Stroke(piece, 60);
    // The count drops as soon as the fourth stroke is accepted, before the piece has finished
    // rolling.
    EXPECT_EQ(piece->mRollsLeft, 0);
    // The old pointer is only compared from here on, since the lane has moved on to another piece.
    ASSERT_TRUE(RunUntil([&] { return mFood->mLowerPiece != piece; }));
    EXPECT_DOUBLE_EQ(mFood->mProgress, 0.25) << "counted as soon as it leaves";
    EXPECT_GT(mFood->mLowerPiece->mX, mFood->mWidth) << "the next piece comes in from the right";
    EXPECT_EQ(mFood->mLowerPiece->mY, mFood->mLowerLaneY);
}

TEST_F(RollFoodTest, TheStepEndsWhenBothLanesAreEmpty) {
    // One piece: only the upper lane; none: the step ends at once.
    ASSERT_NE(OpenCount(0), nullptr);
    // With no pieces the step finishes by itself, which the time-out flag tells apart from a
    // run-down clock.
    ASSERT_TRUE(WaitUntilFinished(300));
    EXPECT_FALSE(mFood->mTimedOut);

    ASSERT_NE(OpenCount(1), nullptr);
    EXPECT_EQ(mFood->mLowerPiece, nullptr);
    RollingPlayer player = Roller();
    EXPECT_EQ(player.PlayWell(mFood), 4);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mFood->mTimedOut);
    EXPECT_EQ(mFood->GetScore(), 100);
}

TEST_F(RollFoodTest, APlayerWhoNeverRollsFarEnoughGetsNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    RollableFood* piece = mFood->mUpperPiece;
    ASSERT_TRUE(WaitForPiece(piece));
    // Strokes of 30 pixels are below the 50 needed, so the piece uses up no rolls and only the
    // clock can end the step.
    for (int tries = 0; tries < 4; ++tries)
        Roller().Stroke(piece, 30);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_TRUE(mFood->mTimedOut);
    EXPECT_EQ(mFood->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
