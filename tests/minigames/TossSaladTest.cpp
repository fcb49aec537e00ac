/*
 * Checks the salad toss from the flick to the last falling piece. The step waits for a flick,
 * sends the salad out of the bowl, then drops the pieces for the player to catch by moving the
 * bowl sideways, and does so again for each toss. Progress and mistakes are shares of the pieces
 * of all tosses, so together they come to 1 when every piece is caught or missed. Tests play
 * through LeafPlayer, or place a piece by hand and run a single update.
 */
#include "minigames/KindFixture.h"

#include "cooking/DraggableWidget.h"
#include "minigames/LeafPlayers.h"
#include "minigames/cutting/TossSalad.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class TossSaladTest : public KindTest {
protected:
    /// The third step of "Garden Leaves": two tosses of three rounds of leaf and tomato.
    TossSalad* OpenDemo() { return mToss = Open<TossSalad>(L"garden_leaves", 2); }

    TossSalad* OpenTosses(const std::wstring& foodCount, const std::wstring& tosses) {
        return mToss = OpenStep<TossSalad>({{.attributes = {{L"name", L"toss-salad"},
                                                            {L"food-count", foodCount},
                                                            {L"tosses", tosses},
                                                            {L"time", L"4000"}}}});
    }

    LeafPlayer Leaves() { return LeafPlayer(*mGame); }

    /// Flicks and waits for the pieces.
    bool FlickAndWait() {
        if (!WaitUntilPlaying())
            return false;
        // The flick only starts the toss. The pieces come later, once the state changes, so a test
        // may look at them only if this wait succeeds.
        Leaves().Flick(mToss);
        return RunUntil([&] { return mToss->mState == TossSalad::kPiecesFalling; });
    }

    TossSalad* mToss = nullptr;
};

TEST_F(TossSaladTest, CatchingEveryPieceOfBothTossesGivesFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_EQ(mToss->mFoodImages.size(), 2u);
    EXPECT_EQ(Leaves().PlayToss(mToss, true), 2);
    EXPECT_FALSE(mToss->mTimedOut);
    EXPECT_DOUBLE_EQ(mToss->mProgress, 1);
    EXPECT_EQ(mToss->mMistakes, 0);
    EXPECT_EQ(mToss->GetScore(), 100);
}

TEST_F(TossSaladTest, KeepingTheBowlAwayMissesEveryPiece) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(Leaves().PlayToss(mToss, false), 2);
    EXPECT_EQ(mToss->mProgress, 0);
    EXPECT_DOUBLE_EQ(mToss->mMistakes, 1);
    EXPECT_EQ(mToss->GetScore(), 0);
}

TEST_F(TossSaladTest, TheBowlMovesOnlySidewaysAndOnlyWhilePiecesFall) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ExpectScreen("toss_salad_flick");
    const Point home{mToss->mBowl->mX, mToss->mBowl->mY};
    const Point grip = LeafPlayer::CentreOf(mToss->mBowl);
    // A long sideways drag that must not be taken for a flick: the bowl stays at home and the step
    // goes on waiting.
    Drag({{grip.x + 30, grip.y}, {grip.x + 200, grip.y + 40}});
    EXPECT_EQ(mToss->mBowl->mX, home.x) << "waiting for the flick";
    EXPECT_EQ(mToss->mState, TossSalad::kWaitingForFlick);

    Leaves().Flick(mToss);
    EXPECT_NE(mToss->mState, TossSalad::kWaitingForFlick);
    EXPECT_EQ(mToss->mSalad->GetFrame(), 0) << "the salad has left the bowl";
    ASSERT_TRUE(RunUntil([&] { return mToss->mState == TossSalad::kPiecesFalling; }));
    EXPECT_EQ(mToss->mBowl->mY, home.y) << "settled";
    for (const auto& piece : mToss->mFallingPieces)
        EXPECT_LE(piece->GetScaledBottom(), -100 + 3) << "pieces start above the screen, one update ago";
    // The bowl is back at its height, so its centre is the old grip again and the drag is 200 to
    // the left and 80 up. Only the sideways part may reach the bowl.
    Drag({LeafPlayer::CentreOf(mToss->mBowl), {grip.x - 200, grip.y - 80}});
    EXPECT_EQ(mToss->mBowl->mX, home.x - 200);
    EXPECT_EQ(mToss->mBowl->mY, home.y);
    RunUpdates(*mGame, 60);
    ExpectScreen("toss_salad_falling");
}

TEST_F(TossSaladTest, APieceIsCaughtOnlyWithinTheBand) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(FlickAndWait());
    const DraggableWidget& bowl = *mToss->mBowl;
    // The band is 5 narrower than the bowl on each side. Its left and top edges belong to it, its
    // right and bottom edges don't. These limits hold for all rows because nothing moves the bowl
    // in between.
    const int left = bowl.mX + 5;
    const int right = bowl.mX + bowl.mWidth - 5;
    const int top = bowl.mY + mToss->mCatchY;
    const int bottom = top + mToss->mCatchRange;
    struct Case {
        const char* what;
        int centreX, bottomY;
        bool caught;
    };
    const Case cases[] = {
        {"the band's left edge", left, top + 5, true},
        {"just left of it", left - 1, top + 5, false},
        {"the last column inside", right - 1, top + 5, true},
        {"the right edge", right, top + 5, false},
        {"the band's top", left + 50, top, true},
        {"just above it", left + 50, top - 1, false},
        {"the last row inside", left + 50, bottom - 1, true},
        {"its bottom", left + 50, bottom, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(mToss->mFallingPieces.empty());
        DynamicWidget* piece = mToss->mFallingPieces.back().Get();
        // The fall has to stop first. Otherwise the update below would move the piece, and rows
        // that differ by a single pixel would test the wrong spot.
        piece->StopMotion();
        // Placed by the middle of its width and its bottom edge, the two values the band is
        // compared with.
        piece->PlaceAt(c.centreX - piece->mWidth / 2, c.bottomY - piece->mHeight);
        const size_t before = mToss->mFallingPieces.size();
        const double progress = mToss->mProgress;
        RunUpdates(*mGame);
        EXPECT_EQ(mToss->mFallingPieces.size() == before - 1, c.caught);
        EXPECT_EQ(mToss->mProgress > progress, c.caught);
        // A missed piece stays last in the list, so the next row uses it again. Until then it is
        // parked far above the screen, away from the band.
        if (!c.caught)
            piece->PlaceAt(0, -2000);
    }
}

TEST_F(TossSaladTest, TheSaladGrowsAFrameEverySecondCatch) {
    ASSERT_NE(OpenDemo(), nullptr);
    // The division is a whole-number one: 6 / 4 gives 1, and 1 more makes 2. The added 1 also
    // keeps the stage from being 0 when there are no pieces.
    EXPECT_EQ(mToss->mCatchesPerStage, 2) << "2 foods x 3 rounds / 4 + 1";
    ASSERT_TRUE(FlickAndWait());
    std::vector<int> frames;
    int caught = 0;
    const Point origin = mToss->GetAbsolutePosition();
    Point hand = LeafPlayer::CentreOf(mToss->mBowl);
    // The button stays down for the whole fall, so the bowl follows each move of the hand.
    MouseDown(*mGame, hand.x, hand.y);
    while (mToss->mState == TossSalad::kPiecesFalling) {
        if (const DynamicWidget* piece = LeafPlayer::NextToLand(mToss)) {
            // A piece's position is relative to the step while the mouse works in screen
            // coordinates, hence the added origin.
            hand.x = origin.x + piece->mX + piece->mWidth / 2;
            MouseMove(*mGame, hand.x, hand.y);
        }
        RunUpdates(*mGame);
        // Two tosses of 6 pieces make 12, so each catch adds a twelfth. Rounding turns the share
        // back into a whole count even if the sum of fractions falls slightly short.
        const int now = static_cast<int>(std::lround(mToss->mProgress * 12));
        if (now != caught) {
            caught = now;
            frames.push_back(mToss->mSalad->GetFrame());
        }
    }
    MouseUp(*mGame, hand.x, hand.y);
    // One entry for each of the six catches of the first toss. The frame is the count halved and
    // rounded down: the third catch still shows 1, the fourth shows 2.
    EXPECT_THAT(frames, testing::ElementsAre(0, 1, 1, 2, 2, 3));
}

TEST_F(TossSaladTest, AHighJumpThatOutlastsTheSaladStillBringsThePieces) {
    // The salad leaves the screen while the bowl is still rising.
    Definition(L"toss-salad")[L"toss-height"] = L"900";
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(Leaves().PlayToss(mToss, true), 2);
    EXPECT_FALSE(mToss->mTimedOut);
    // The bowl is still high up while they fall, so they are missed; but every one is counted.
    EXPECT_DOUBLE_EQ(mToss->mProgress + mToss->mMistakes, 1);
}

TEST_F(TossSaladTest, TossesWithoutPiecesEndTheStep) {
    ASSERT_NE(OpenTosses(L"0", L"2"), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("no pieces to catch"));
    // Both tosses still have to be flicked although nothing falls, and each must end without a
    // catch or a miss to close it.
    EXPECT_EQ(Leaves().PlayToss(mToss, true), 2);
    EXPECT_FALSE(mToss->mTimedOut);
    EXPECT_EQ(mToss->GetScore(), 0);
}

TEST_F(TossSaladTest, NoTossesEndsAtOnce) {
    ASSERT_NE(OpenTosses(L"3", L"0"), nullptr);
    // There are pieces to a toss but no toss to play, so a single update without any input ends
    // the step.
    RunUpdates(*mGame);
    EXPECT_TRUE(mToss->IsFinished());
}

TEST_F(TossSaladTest, PiecesWithoutPicturesStillFallToTheEnd) {
    // Called for its effect alone, before the second parameter of the same entry is changed
    // directly. That parameter has to exist for the next line to work.
    Definition(L"toss-salad");
    MinigameInfoMap[L"toss-salad"].parameters[1].attributes[L"image"] = L"no_such_piece";
    ASSERT_NE(OpenTosses(L"1", L"1"), nullptr);
    // A piece without a picture must still fall and be counted, or the toss would never end.
    EXPECT_EQ(Leaves().PlayToss(mToss, true), 1);
    EXPECT_TRUE(mToss->IsFinished());
}

} // namespace
} // namespace larkmead::test
