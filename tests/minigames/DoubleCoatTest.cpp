/*
 * Takes pieces through dip and coating with simulated mouse moves and checks the phases, frames
 * and positions on the way. For each piece the player drags it to the dip, traces a circle, drags
 * it to the coating sheet, traces three strokes and drags it to the end sheet; the turn in the dip
 * and the rolls run by themselves in between. The fixture plays forward to a wanted phase, and a
 * tracing helper calls back after every update so that a test can watch those short phases. Both
 * work on the piece the step has as its current one, so a step must be open first.
 */
#include "minigames/CoatingPlayers.h"
#include "minigames/KindFixture.h"

#include "minigames/ingredients/DoubleCoat.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class DoubleCoatTest : public KindTest {
protected:
    /// The cutlets of "Island Cutlets": three pieces, egg, then crumbs.
    DoubleCoat* OpenDemo() { return mCoat = Open<DoubleCoat>(L"island_cutlets", 1); }

    /// The demo step with some attributes changed.
    DoubleCoat* OpenChanged(const std::map<std::wstring, std::wstring>& changes) {
        // Changes are laid over these values: passing only a count of 0 keeps everything else as
        // it is here.
        ScriptElement element;
        element.attributes = {{L"name", L"double-coat"}, {L"food", L"cutlet"}, {L"dip", L"egg"},
                              {L"coat", L"crumbs"},      {L"count", L"3"},    {L"dx", L"8"},
                              {L"dy", L"40"},            {L"spacing", L"70"}, {L"time", L"6000"}};
        for (const auto& [name, value] : changes)
            element.attributes[name] = value;
        return mCoat = OpenStep<DoubleCoat>({element});
    }

    CoatingPlayer Coater() { return CoatingPlayer(*mGame); }

    /// Plays the piece worked on up to that phase, the way a good player does.
    void PlayUntil(int phase) {
        ASSERT_TRUE(WaitUntilPlaying());
        CoatingPlayer player = Coater();
        // The condition is tested before any waiting, so that phases which pass by themselves,
        // such as kRolling, are caught right after the trace that starts them. One piece takes
        // seven actions (two drags, the stir, three strokes, the last drag), so 20 is ample and
        // only stops a step that is stuck.
        for (int guard = 0; guard < 20 && mCoat->mPhase != phase; ++guard) {
            ASSERT_TRUE(player.WaitForTurn(mCoat));
            // The wait may itself have brought the wanted phase; acting now would play past it.
            if (mCoat->mPhase == phase)
                break;
            switch (mCoat->mPhase) {
            case DoubleCoat::kToDip:
                player.DragPieceTo(mCoat, {mCoat->mDipX, mCoat->mDipY});
                break;
            case DoubleCoat::kToCoating:
                player.DragPieceTo(mCoat, MousePlayer::CentreOf(mCoat->mCoatingSheet));
                break;
            case DoubleCoat::kToEnd:
                player.DragPieceTo(mCoat, MousePlayer::CentreOf(mCoat->mEndSheet));
                break;
            // In the remaining phases the player's turn means a path to trace, the stir or a
            // stroke.
            default:
                ASSERT_TRUE(player.TraceShownPath(mCoat));
                break;
            }
        }
        // Also fails when the guard ran out, so callers never go on from a wrong phase.
        ASSERT_EQ(mCoat->mPhase, phase);
    }

    /// Traces the path shown as the player does, calling `watch` after every update.
    void TraceWatching(const std::function<void()>& watch) {
        const Path* path = FindPath();
        ASSERT_NE(path, nullptr);
        const std::vector<Point> points = CoatingPlayer::TracePoints(*path);
        // One update for each mouse event, so the callback misses no tick of what the trace sets
        // off.
        const auto step = [&] {
            RunUpdates(*mGame);
            watch();
        };
        MouseMove(*mGame, points.front().x, points.front().y);
        step();
        MouseDown(*mGame, points.front().x, points.front().y);
        step();
        for (size_t i = 1; i < points.size(); ++i) {
            const Point from = points[i - 1];
            const Point to = points[i];
            // Moves of about 6 pixels along the longer side: from (100, 100) to (130, 112) there
            // are 30 / 6 = 5. The lower bound of 1 avoids dividing by zero when two points are
            // close or equal.
            const int moves = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 6);
            for (int m = 1; m <= moves; ++m) {
                // Multiplying before dividing makes the last move land exactly on the point, with
                // no rounding left over.
                MouseMove(*mGame, from.x + (to.x - from.x) * m / moves, from.y + (to.y - from.y) * m / moves);
                step();
            }
        }
        MouseUp(*mGame, points.back().x, points.back().y);
        step();
        // The old pointer is only compared, not read, since the path may be gone by now.
        EXPECT_NE(FindPath(), path) << "traced";
    }

    DoubleCoat* mCoat = nullptr;
};

TEST_F(DoubleCoatTest, AGoodPlayerCoatsEveryPieceAndLaysThemOnTheEndSheetFromTheLeft) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_EQ(mCoat->mPieces.size(), 3u);
    // Copied before play, because a piece that is done leaves the step's own list.
    std::vector<DoubleCoatableFood*> made(mCoat->mPieces.begin(), mCoat->mPieces.end());
    const std::deque<Point> slots = mCoat->mEndSlots;
    EXPECT_EQ(mCoat->mCurrentPiece, made.back()) << "the last piece of the row comes first";
    Coater().Play(mCoat);
    ASSERT_TRUE(mCoat->IsFinished());
    EXPECT_FALSE(mCoat->mTimedOut);
    EXPECT_EQ(mCoat->GetScore(), 100);
    for (size_t i = 0; i < made.size(); ++i) {
        // Pieces are taken from the back of the row: with three, made[2] is done first and lies in
        // slot 0.
        const DoubleCoatableFood* piece = made[made.size() - 1 - i];
        SCOPED_TRACE(i);
        // The dip brings the stage to 1 and each roll adds 2, so 1 + 3 * 2 = 7.
        EXPECT_EQ(piece->mStage, 7) << "dipped and rolled three times";
        EXPECT_EQ(piece->mRolls, 3);
        EXPECT_EQ(piece->mX, slots[i].x);
        EXPECT_EQ(piece->mY, slots[i].y);
        EXPECT_TRUE(piece->mDisabled);
    }
}

TEST_F(DoubleCoatTest, OnePieceOfThreeIsNotEnoughBeforeTheTimeRunsOut) {
    ASSERT_NE(OpenChanged({{L"time", L"1500"}}), nullptr);
    // The player does one piece and leaves the rest to the clock.
    Coater().Play(mCoat, 1);
    ASSERT_TRUE(mCoat->IsFinished());
    EXPECT_TRUE(mCoat->mTimedOut);
    // Three less the one laid on the end sheet.
    EXPECT_EQ(mCoat->mPieces.size(), 2u);
    EXPECT_EQ(mCoat->GetScore(), 0);
}

TEST_F(DoubleCoatTest, ThePieceTurnsOnceInTheDipAndComesOutDipped) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayUntil(DoubleCoat::kStirring));
    DoubleCoatableFood* piece = mCoat->mCurrentPiece;
    EXPECT_EQ(piece->CentreX(), mCoat->mDipX);
    EXPECT_EQ(piece->CentreY(), mCoat->mDipY);
    EXPECT_TRUE(piece->mDisabled);
    // A reference to the live list, so each lookup sees the order of that moment; a later child is
    // drawn over an earlier one.
    const auto& children = mCoat->GetChildren();
    const auto at = [&](const Widget* w) { return std::find(children.begin(), children.end(), w); };
    EXPECT_GT(at(mCoat->mDip), at(piece)) << "the piece lies in the dip";
    ASSERT_NE(FindPath(), nullptr);
    EXPECT_NE(dynamic_cast<CirclePath*>(FindPath()), nullptr);

    int ticks = 0;
    bool rawWhileTurning = true;
    const auto countTicks = [&] {
        // Updates before and after the turn do not count.
        if (mCoat->mPhase != DoubleCoat::kSpinning)
            return;
        ++ticks;
        // One bad tick is enough to keep this false. A tick on which the spin speed is back to 0
        // may already show the dipped stage.
        rawWhileTurning = rawWhileTurning && (piece->mSpinSpeed == 0 || piece->mStage == 0);
    };
    // Counting has to start during the trace, since the turn may begin before its last updates are
    // over.
    ASSERT_NO_FATAL_FAILURE(TraceWatching(countTicks));
    ASSERT_EQ(mCoat->mPhase, DoubleCoat::kSpinning);
    while (mCoat->mPhase == DoubleCoat::kSpinning && ticks < 200) {
        RunUpdates(*mGame);
        countTicks();
    }
    EXPECT_TRUE(rawWhileTurning) << "it is dipped once the turn is over";
    // 360 / 4 = 90, with a little room for the ticks at either end.
    EXPECT_NEAR(ticks, 90, 2) << "one turn at 4 degrees a tick";
    EXPECT_EQ(piece->mStage, 1);
    EXPECT_EQ(piece->mAngle, 0);
    // Only the size of the rotation matters here, not its direction.
    EXPECT_NEAR(std::abs(mCoat->mDip->GetRotation()), 180, 1) << "the dip half a turn";
    EXPECT_FALSE(piece->mDisabled);
    EXPECT_LT(at(mCoat->mDip), at(piece)) << "lifted out of the dip";
}

TEST_F(DoubleCoatTest, ThreeRollsAlternateAndEachCarriesThePieceOneAndAHalfWidths) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayUntil(DoubleCoat::kStroke));
    DoubleCoatableFood* piece = mCoat->mCurrentPiece;
    EXPECT_EQ(piece->mX, mCoat->mCoatingX);
    EXPECT_EQ(piece->mY, mCoat->mCoatingY);
    EXPECT_TRUE(piece->mMirrored) << "pieces start mirrored";
    const int width = piece->mWidth;
    std::vector<int> starts;
    for (int roll = 0; roll < 3; ++roll) {
        SCOPED_TRACE(roll);
        ASSERT_TRUE(RunUntil([&] { return mCoat->mPhase == DoubleCoat::kStroke && FindPath(); }));
        const Path* stroke = FindPath();
        // Rolls 0 and 2 go right, roll 1 goes left.
        const int direction = roll % 2 == 0 ? 1 : -1;
        EXPECT_EQ(stroke->mEndX - stroke->mStartX, direction * (3 * width) / 2);
        EXPECT_EQ(stroke->mEndY, stroke->mStartY) << "sideways";
        const int start = piece->mX;
        const int stage = piece->mStage;
        const bool mirrored = piece->mMirrored;
        starts.push_back(start);
        // The frames of a roll: stage + 1, stage + 3, then stage + 2, the mirroring toggled halfway.
        std::vector<int> frames;
        bool toggled = false;
        const auto watch = [&] {
            if (mCoat->mPhase != DoubleCoat::kRolling)
                return;
            // Notes a frame only when it changes, so the list holds the order and not the time
            // each one is shown.
            if (frames.empty() || frames.back() != piece->GetShownFrame())
                frames.push_back(piece->GetShownFrame());
            if (!toggled && piece->mMirrored != mirrored) {
                toggled = true;
                // The timer runs down during a roll. Only the first change is checked.
                EXPECT_EQ(piece->mRollTimer, 19) << "at the middle of the roll";
            }
        };
        ASSERT_NO_FATAL_FAILURE(TraceWatching(watch));
        ASSERT_EQ(mCoat->mPhase, DoubleCoat::kRolling);
        for (int tick = 0; tick < 40 && mCoat->mPhase == DoubleCoat::kRolling; ++tick) {
            RunUpdates(*mGame);
            watch();
        }
        // For stages 1, 3 and 5 this means frames 2, 4, 3, then 4, 6, 5, then 6, 8, 7.
        EXPECT_THAT(frames, testing::ElementsAre(stage + 1, stage + 3, stage + 2));
        EXPECT_EQ(piece->mStage, stage + 2);
        EXPECT_NE(piece->mMirrored, mirrored);
        // Here the width is halved first, unlike the path's length: a width of 51 carries the
        // piece 75 pixels along a path of 76.
        EXPECT_EQ(piece->mX - start, direction * 3 * (width / 2));
    }
    ASSERT_TRUE(RunUntil([&] { return mCoat->mPhase == DoubleCoat::kToEnd; }, 100));
    // Right, left, right by the same distance d from s gives starts s, s + d and s, and an end at
    // s + d.
    EXPECT_EQ(piece->mX, starts[1]) << "it ends where its second roll started";
    EXPECT_FALSE(piece->mDisabled);
}

TEST_F(DoubleCoatTest, APieceDroppedAnywhereElseGoesBackToTheLastPlaceItWasPut) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    DoubleCoatableFood* piece = mCoat->mCurrentPiece;
    // Neither in the dip nor on the coating or the end sheet.
    const Point empty{150, 250};
    struct Case {
        int phase;
        const char* where;
    };
    // Listed in the order of play, as the helper only goes forward; the same piece is used all
    // through.
    for (const Case c : {Case{DoubleCoat::kToDip, "the start sheet"}, Case{DoubleCoat::kToCoating, "the dip"},
                         Case{DoubleCoat::kToEnd, "the coating sheet, where the third roll ended"}}) {
        SCOPED_TRACE(c.where);
        ASSERT_NO_FATAL_FAILURE(PlayUntil(c.phase));
        // Read anew for each phase, because home moves along with the piece.
        const Point home{piece->mX, piece->mY};
        const int stage = piece->mStage;
        Coater().DragPieceTo(mCoat, empty);
        EXPECT_EQ(piece->mX, home.x);
        EXPECT_EQ(piece->mY, home.y);
        EXPECT_EQ(mCoat->mPhase, c.phase);
        EXPECT_EQ(piece->mStage, stage);
        // Going back into the dip must not count as being dropped there.
        EXPECT_EQ(piece->mSpinSpeed, 0) << "no second turn in the dip";
        EXPECT_EQ(mCoat->mProgress, 0);
    }
    // From where it went back to, it is still carried on.
    Coater().DragPieceTo(mCoat, MousePlayer::CentreOf(mCoat->mEndSheet));
    // The earlier misses have not blocked the piece: a drop on the end sheet still counts.
    EXPECT_GT(mCoat->mProgress, 0);
    EXPECT_EQ(mCoat->mPhase, DoubleCoat::kToDip) << "the next piece";
}

TEST_F(DoubleCoatTest, AStepWithoutPiecesEndsAtOnce) {
    ASSERT_NE(OpenChanged({{L"count", L"0"}}), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("has no pieces"));
    EXPECT_TRUE(WaitUntilFinished(1000));
    // It ends for want of pieces, not because the time is up, and nothing made scores 0, not 100.
    EXPECT_FALSE(mCoat->mTimedOut);
    EXPECT_EQ(mCoat->GetScore(), 0);
}

TEST_F(DoubleCoatTest, TheArrowToTheDipTheStirARollAndTheCoatedPiece) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    RunUpdates(*mGame, 5);
    ExpectScreen("double_coat_arrow");
    ASSERT_NO_FATAL_FAILURE(PlayUntil(DoubleCoat::kStirring));
    ExpectScreen("double_coat_in_the_dip");
    ASSERT_NO_FATAL_FAILURE(PlayUntil(DoubleCoat::kStroke));
    ASSERT_NO_FATAL_FAILURE(PlayUntil(DoubleCoat::kRolling));
    // Stops early in the roll, before the mirroring at 19.
    ASSERT_TRUE(RunUntil([&] { return mCoat->mCurrentPiece->mRollTimer < 25; }, 50));
    ExpectScreen("double_coat_rolling");
    ASSERT_NO_FATAL_FAILURE(PlayUntil(DoubleCoat::kToEnd));
    ExpectScreen("double_coat_coated");
}

} // namespace
} // namespace larkmead::test
