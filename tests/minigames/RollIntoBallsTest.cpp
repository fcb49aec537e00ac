/*
 * Carries dough pieces from a bowl to a hand, circles them smooth and checks what becomes of each
 * drop. OpenDemo sets mBalls, and WaitForHand must succeed before a piece is dropped. A drop near
 * the spot starts the rolling, one beside it on the right loses the piece, and one on the left
 * returns it to the bowl. While a piece is rolled the others are disabled. The hand then carries
 * the ball off and comes back for the next piece.
 */
#include "minigames/KindFixture.h"
#include "minigames/RollingPlayers.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class RollIntoBallsTest : public KindTest {
protected:
    /// The dough balls of "Coconut Bites": four pieces in the bowl.
    RollIntoBalls* OpenDemo() { return mBalls = Open<RollIntoBalls>(L"coconut_bites", 0); }

    bool WaitForHand() {
        // A finished step also ends the wait, because the hand need not come back after the last
        // piece. A true result therefore does not prove that the hand is waiting.
        return WaitUntilPlaying() && RunUntil([&] {
                   return mBalls->IsFinished() || mBalls->mState == RollIntoBalls::kWaitingForPiece;
               });
    }

    // The centre of the target on the hand, from which the tests measure their drops.
    Point Spot() const { return {mBalls->mSpotX, mBalls->mSpotY}; }

    RollingPlayer Roller() { return RollingPlayer(*mGame); }

    RollIntoBalls* mBalls = nullptr;
};

TEST_F(RollIntoBallsTest, AGoodPlayerRollsEveryPieceOnTheHand) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mBalls->mSpareInteger, 2 * 70 / 3);
    EXPECT_EQ(Roller().PlayWell(mBalls), 4);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mBalls->mTimedOut);
    EXPECT_EQ(mBalls->mMistakes, 0);
    EXPECT_EQ(mBalls->GetScore(), 100);
}

TEST_F(RollIntoBallsTest, WhereAPieceIsDroppedDecidesItsFate) {
    struct Case {
        int dx, dy; // from the spot
        int state;
        size_t piecesLeft;
        bool mistake;
    };
    // Integer division makes this 46, so the cases drop the piece 45 and 49 pixels to the right of
    // the spot.
    const int margin = 2 * 70 / 3;
    const Case cases[] = {
        {margin - 1, 0, RollIntoBalls::kRolling, 3, false},        // on the hand, just inside the margin
        {margin + 3, 0, RollIntoBalls::kWaitingForPiece, 3, true}, // beside it on the right half: lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // Each case gets a new step, so pieces and mistakes left by the case before cannot affect
        // its counts.
        ASSERT_NE(OpenDemo(), nullptr);
        ASSERT_TRUE(WaitForHand());
        Roller().Carry(mBalls->mPieces.front(), {Spot().x + c.dx, Spot().y + c.dy});
        EXPECT_EQ(mBalls->mState, c.state);
        EXPECT_EQ(mBalls->mPieces.size(), c.piecesLeft);
        EXPECT_EQ(mBalls->mMistakes > 0, c.mistake);
    }
    // A piece let go on the left half goes back into the bowl.
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForHand());
    DraggableWidget* piece = mBalls->mPieces.front();
    // Noted before the carry, to compare with where the piece comes to rest.
    const Point home = piece->mHomePosition;
    Roller().Carry(piece, {300, 200});
    // The piece needs some updates to travel back before its position is compared.
    RunUpdates(*mGame, 100);
    EXPECT_EQ(mBalls->mPieces.size(), 4u);
    EXPECT_EQ(Point(piece->mX, piece->mY), home);
    EXPECT_EQ(mBalls->mMistakes, 0);
}

TEST_F(RollIntoBallsTest, CirclingRollsThePieceSmoothAndTheHandCarriesItOff) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForHand());
    RollingPlayer player = Roller();
    // The press hint comes with the first press and goes for good when the first piece reaches the hand.
    DraggableWidget* first = mBalls->mPieces.front();
    MouseMove(*mGame, StepPlayer::CentreOf(first).x, StepPlayer::CentreOf(first).y);
    MouseDown(*mGame, StepPlayer::CentreOf(first).x, StepPlayer::CentreOf(first).y);
    RunUpdates(*mGame);
    EXPECT_NE(mBalls->mPressHint.Get(), nullptr);
    // Letting go without moving leaves the piece in the bowl, so the same piece can be carried to
    // the hand next.
    MouseUp(*mGame, StepPlayer::CentreOf(first).x, StepPlayer::CentreOf(first).y);
    RunUpdates(*mGame);
    player.Carry(first, Spot());
    ASSERT_EQ(mBalls->mState, RollIntoBalls::kRolling);
    EXPECT_EQ(mBalls->mPressHint.Get(), nullptr);
    // The piece on the hand has already left the list, so the front is now the next one in the
    // bowl.
    EXPECT_TRUE(mBalls->mPieces.front()->mDisabled) << "the others wait";
    player.CircleSpot(mBalls, 30, 3);
    // Circling only stores up a turn that the updates work off bit by bit. The progress is read
    // once nothing is pending, so that it no longer changes.
    RunUntil([&] { return mBalls->mPendingTurn == 0; });
    EXPECT_GT(mBalls->mRollProgress, 0.3);
    EXPECT_LT(mBalls->mRollProgress, 1);
    ExpectScreen("roll_into_balls_half_rolled");
    // Circles on until the state changes, with updates in between to work off the stored turn, so
    // the test does not depend on how many circles a ball takes.
    while (mBalls->mState == RollIntoBalls::kRolling) {
        player.CircleSpot(mBalls, 30, 2);
        RunUpdates(*mGame, 30);
    }
    EXPECT_NE(mBalls->mState, RollIntoBalls::kWaitingForPiece) << "the hand is away with the ball";
    // One of four pieces is done, and it counts before the hand has come back.
    EXPECT_DOUBLE_EQ(mBalls->mProgress, 0.25);
    EXPECT_FALSE(mBalls->mPieces.front()->mDisabled);
    ASSERT_TRUE(WaitForHand());
    EXPECT_EQ(mBalls->mState, RollIntoBalls::kWaitingForPiece);
}

TEST_F(RollIntoBallsTest, APendingTurnIsWorkedOffInSteps) {
    struct Case {
        double pending, step;
    };
    // The step keeps the sign of the pending turn and is never larger than it. 100 is worked off
    // by 5 and both 5 and 3 by 0.25, while a rest of 0.1 is taken whole, so the turn ends at
    // exactly 0 without swinging past it.
    const Case cases[] = {{100, 5}, {-100, -5}, {3, 0.25}, {0.1, 0.1}, {-0.2, -0.2}, {5, 0.25}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RollIntoBalls::TurnStep(c.pending), c.step) << c.pending;
}

TEST_F(RollIntoBallsTest, DroppingEveryPieceBesideTheHandEndsWithNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitForHand());
    // An offset of 100 each way is well outside the margin of 46. Each drop takes its piece off
    // the list at once, which is what ends this loop.
    while (!mBalls->mPieces.empty())
        Roller().Carry(mBalls->mPieces.front(), {Spot().x + 100, Spot().y + 100});
    EXPECT_FALSE(mBalls->IsFinished()) << "the last piece is still falling";
    ASSERT_TRUE(WaitUntilFinished(600));
    EXPECT_FALSE(mBalls->mTimedOut);
    // Each of the four lost pieces adds a quarter, so together they make exactly 1.
    EXPECT_DOUBLE_EQ(mBalls->mMistakes, 1);
    EXPECT_EQ(mBalls->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
