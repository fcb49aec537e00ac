/*
 * Checks how the straining pot empties, when its pieces leave and whether they land or are washed
 * away. Some tests tip the pot with the mouse through PourPlayer; others write the pot's numbers
 * directly, run one update and compare the result with worked arithmetic. Contents that sink to a
 * drop level release a piece, and the strength of the stream at that moment sends it to the
 * falling or the lost pieces. Progress and mistakes change only when such a flight ends.
 */
#include "minigames/KindFixture.h"

#include "minigames/PourPlayers.h"
#include "minigames/ingredients/Strain.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace larkmead::test {
namespace {

constexpr double kPi = std::numbers::pi;

class StrainTest : public KindTest {
protected:
    /// The straining step of "Hillside Gnocchi": four places in the strainer.
    Strain* OpenDemo() { return mStrain = Open<Strain>(L"hillside_gnocchi", 0); }

    /// A step of the test's own with that many places in the strainer.
    Strain* OpenPlaces(int places) {
        // The step's own attributes come first and the places follow. With no places the list
        // holds just this one element.
        ScriptElements elements = {
            {.attributes = {
                 {L"name", L"strain"}, {L"food", L"gnocchi"}, {L"food-angle", L"0"}, {L"time", L"4000"}}}};
        for (int i = 0; i < places; ++i)
            elements.push_back({.attributes = {{L"tag", L"place"},
                                               {L"x", std::to_wstring(40 + 40 * i)},
                                               {L"y", L"-10"},
                                               {L"angle", L"90"}}});
        return mStrain = OpenStep<Strain>(std::move(elements));
    }

    /// The pot's stream and contents as the test sets them, left upright and still.
    void Set(double contents, double flow) {
        // The next drop level and the number of pieces left stay as they were, so a piece still
        // leaves if the new contents sink to that level in the next update.
        StrainingPot& pot = *mStrain->mPot;
        pot.mContents = contents;
        pot.mFlow = flow;
        pot.mAcceleration = 0;
        pot.mTilt = 0;
    }

    void Play(bool well) { PourPlayer(*mGame).Play(mStrain, well); }

    Strain* mStrain = nullptr;
};

TEST_F(StrainTest, TippingSlowlyLaysEveryPieceInItsPlace) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_EQ(mStrain->mPlaceCount, 4);
    // A copy, because the step takes places off its own list as the pieces are laid, and that list
    // is empty by the end.
    const std::deque<StrainPlace> places = mStrain->mPlaces;
    Play(true);
    ASSERT_TRUE(mStrain->IsFinished());
    EXPECT_FALSE(mStrain->mTimedOut);
    EXPECT_TRUE(mStrain->mPlaces.empty());
    EXPECT_DOUBLE_EQ(mStrain->mProgress, 1);
    EXPECT_EQ(mStrain->mMistakes, 0);
    EXPECT_EQ(mStrain->GetScore(), 100);
    // The pieces lie where the places are, turned to their angles (the picture is drawn at 0 degrees).
    int laid = 0;
    for (Widget* child : mStrain->GetChildren()) {
        // The strainer's pieces are told from the step's other children by their picture. They are
        // expected in the same order as the places, which lets the running index pair them up.
        const auto* piece = dynamic_cast<const DynamicWidget*>(child);
        if (!piece || piece->mImage != LookupImage(L"strain_gnocchi"))
            continue;
        const StrainPlace& place = places[laid++];
        EXPECT_EQ(piece->mX, place.x);
        EXPECT_EQ(piece->mY, place.y);
        // The remainder drops whole turns: a rotation of 450 for a place at angle 0 differs by
        // 360, which counts as 0.
        EXPECT_NEAR(std::remainder(piece->GetRotation() - (place.angle + 90), 360), 0, 1e-9);
    }
    EXPECT_EQ(laid, 4);
}

TEST_F(StrainTest, TippingThePotAllAtOnceWashesThePiecesAway) {
    ASSERT_NE(OpenDemo(), nullptr);
    Play(false);
    ASSERT_TRUE(mStrain->IsFinished());
    EXPECT_GT(mStrain->mMistakes, 0.5);
    EXPECT_EQ(mStrain->GetScore(), 0);
}

TEST_F(StrainTest, WithThreePiecesTheyLeaveAtSevenSixAndFiveNinthsFull) {
    ASSERT_NE(OpenPlaces(3), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    StrainingPot& pot = *mStrain->mPot;
    EXPECT_DOUBLE_EQ(pot.mDropStep, 100000.0 / 9);
    for (int ninths = 7; ninths >= 5; --ninths) {
        SCOPED_TRACE(ninths);
        // The levels are about 77778, 66667 and 55556. At a flow of 40 a tick takes 3 * 40 - 2 *
        // 40 = 40, so starting 40.5 above a level stops half a unit short of it.
        const double level = 100000.0 * ninths / 9;
        const int left = pot.mPiecesLeft;
        // At the least flow the pot loses exactly that much a tick.
        Set(level + 40.5, 40);
        RunUpdates(*mGame);
        EXPECT_NEAR(pot.mContents, level + 0.5, 1e-6);
        EXPECT_EQ(pot.mPiecesLeft, left) << "not yet";
        // The same loss of 40 now ends half a unit below the level, so the piece has to leave on
        // this very tick.
        Set(level + 39.5, 40);
        RunUpdates(*mGame);
        EXPECT_EQ(pot.mPiecesLeft, left - 1) << "the contents reached the level";
    }
    EXPECT_TRUE(mStrain->mAllOut);
    // The stream empties the pot by 3 flow - 2 min flow a tick, and never below nothing.
    Set(1000, 100);
    // Contents that stop at 0 can't reach a level of -1, so no drop interferes with the two checks
    // of the emptying: 1000 - 220 leaves 780, and 50 - 220 is held at 0.
    pot.mPiecesLeft = 1;
    pot.mNextDropLevel = -1;
    RunUpdates(*mGame);
    EXPECT_DOUBLE_EQ(pot.mContents, 1000 - (3 * 100 - 2 * 40));
    Set(50, 100);
    RunUpdates(*mGame);
    EXPECT_EQ(pot.mContents, 0);
}

TEST_F(StrainTest, APieceLeavingInTheFullStreamIsWashedAwayAndCountsWhenItsFlightEnds) {
    struct Case {
        double flow;
        int level;
        bool washed;
    };
    // The two flows lie on either side of the limit: 160 is four times the least flow of 40 and
    // the first of them to reach level 4, where a piece is lost.
    for (const Case c : {Case{159.999, 3, false}, Case{160, 4, true}}) {
        SCOPED_TRACE(c.flow);
        ASSERT_NE(OpenPlaces(1), nullptr);
        ASSERT_TRUE(WaitUntilPlaying());
        StrainingPot& pot = *mStrain->mPot;
        // One unit above the level is enough, since either flow takes about 400 in a tick and so
        // releases the only piece at once.
        Set(pot.mNextDropLevel + 1, c.flow);
        EXPECT_EQ(pot.GetStreamLevel(), c.level);
        RunUpdates(*mGame);
        ASSERT_EQ(pot.mPiecesLeft, 0);
        EXPECT_EQ(mStrain->mLostPieces.size(), c.washed ? 1u : 0u);
        EXPECT_EQ(mStrain->mFallingPieces.size(), c.washed ? 0u : 1u);
        EXPECT_EQ(mStrain->mMistakes, 0) << "nothing counts while the piece is on its way";
        ASSERT_TRUE(WaitUntilFinished());
        EXPECT_FALSE(mStrain->mTimedOut);
        EXPECT_DOUBLE_EQ(mStrain->mMistakes, c.washed ? 1 : 0);
        EXPECT_DOUBLE_EQ(mStrain->mProgress, c.washed ? 0 : 1);
    }
}

TEST_F(StrainTest, LettingGoRightsThePotAndDrivesTheFlowDownToWhatTheTiltStillPours) {
    ASSERT_NE(OpenPlaces(3), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    StrainingPot& pot = *mStrain->mPot;
    Set(100000, 100);
    pot.mTilt = 1.0;
    RunUpdates(*mGame);
    EXPECT_DOUBLE_EQ(pot.mTilt, 0.94);
    // The flow takes the whole -5 before the acceleration loses its twentieth. With -4.75 it would
    // come to 93.25 instead of 93.
    EXPECT_NEAR(pot.mAcceleration, -5 * 0.95, 1e-6);
    // f = 100 - 5 - 2, above the share of a tilt of 0.94: 30 * 4 * 0.94 / (pi / 2), minus what poured out.
    EXPECT_DOUBLE_EQ(pot.mFlow, 93);
    Set(100000, 10);
    pot.mTilt = 1.0;
    RunUpdates(*mGame);
    // Here 10 - 5 - 2 = 3 lies below the tilt's share of about 72, so the share wins. In the case
    // above, 93 was already higher than that.
    EXPECT_NEAR(pot.mFlow, 30 * pot.mContents / 100000 * 4 * 0.94 / (kPi / 2), 1e-9)
        << "the share of the tilt";
}

TEST_F(StrainTest, HeldPastSevenEighthsTheStreamNeverDriesUpAndTippingBackSlowsIt) {
    ASSERT_NE(OpenPlaces(3), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    StrainingPot& pot = *mStrain->mPot;
    EXPECT_TRUE(pot.mArrowOn);
    const Point handle = PourPlayer::HandleOnScreen(&pot);
    MouseMove(*mGame, handle.x, handle.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, handle.x, handle.y);
    RunUpdates(*mGame);
    EXPECT_FALSE(pot.mArrowOn);
    // 7 pi / 16 is seven eighths of the quarter turn pi / 2. The extra 0.01 puts the pointer just
    // past it.
    const Point far = PourPlayer::PointerFor(&pot, 7 * kPi / 16 + 0.01);
    MouseMove(*mGame, far.x, far.y);
    RunUpdates(*mGame);
    ASSERT_GE(pot.mTilt, 7 * kPi / 16);
    // Set() also rights the pot, so the tilt has to be written after it. With no contents the
    // tilt's share is 0, which leaves the least flow as the only source of the 40.
    Set(0, 0);
    pot.mTilt = kPi / 2;
    RunUpdates(*mGame);
    EXPECT_DOUBLE_EQ(pot.mFlow, 40) << "at least the least flow";
    EXPECT_EQ(pot.GetStreamLevel(), 1);

    // Cleared so that the value checked below comes from this one drag: a change of -1 would give
    // -30, and -28.5 after the tick's loss.
    pot.mAcceleration = 0;
    const double before = pot.mTilt;
    const Point back = PourPlayer::PointerFor(&pot, 0.5);
    MouseMove(*mGame, back.x, back.y);
    RunUpdates(*mGame);
    const double change = pot.mTilt - before;
    EXPECT_LT(change, 0);
    // The drag's change of the acceleration, and one tick's loss.
    EXPECT_NEAR(pot.mAcceleration, change * 30 * 0.95, 1e-4);
    MouseUp(*mGame, back.x, back.y);
    RunUpdates(*mGame, 5);
    EXPECT_FALSE(pot.mArrowOn) << "the hint never comes back";
}

TEST_F(StrainTest, AStepWithoutPlacesEndsAtOnce) {
    ASSERT_NE(OpenPlaces(0), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("has no places in the strainer"));
    // Sharing the contents out among zero pieces must not leave an infinite or undefined step in
    // the pot.
    EXPECT_TRUE(std::isfinite(mStrain->mPot->mDropStep));
    EXPECT_TRUE(WaitUntilFinished(2000));
    EXPECT_FALSE(mStrain->mTimedOut);
    EXPECT_EQ(mStrain->GetScore(), 0);
}

TEST_F(StrainTest, WithoutALeastFlowAnyStreamIsGentleAndTheStepStillEnds) {
    // The definition has to be changed before the step is opened, because opening it is what reads
    // the value and logs the warning.
    Definition(L"strain")[L"min-flow"] = L"0";
    ASSERT_NE(OpenPlaces(2), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("\"min-flow\""));
    StrainingPot& pot = *mStrain->mPot;
    EXPECT_EQ(pot.GetStreamLevel(), 0);
    Play(true);
    EXPECT_TRUE(mStrain->IsFinished());
    EXPECT_FALSE(mStrain->mTimedOut);
    EXPECT_EQ(mStrain->GetScore(), 100);
}

TEST_F(StrainTest, TheStreamThePiecesAndTheStrainerInPlay) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    StrainingPot& pot = *mStrain->mPot;
    const Point handle = PourPlayer::HandleOnScreen(&pot);
    MouseMove(*mGame, handle.x, handle.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, handle.x, handle.y);
    RunUpdates(*mGame);
    double tilt = 0;
    // Until two pieces lie in the strainer and the third is on its way.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition also does the steering: each call tips the pot a little further until
            // the held tilt is reached. Without these moves the pot would stay where it is and the
            // wait would run out.
            tilt = std::min(tilt + PourPlayer::kSlowTilt, PourPlayer::kHeldTilt);
            const Point at = PourPlayer::PointerFor(&pot, tilt);
            MouseMove(*mGame, at.x, at.y);
            // Two of the four places left means two pieces laid. The list is tested for emptiness
            // before front() is called, which needs an element.
            return mStrain->mPlaces.size() == 2 && !mStrain->mFallingPieces.empty() &&
                   mStrain->mFallingPieces.front()->mY > pot.mY + 40;
        },
        3000));
    EXPECT_GE(pot.GetStreamLevel(), 1);
    ExpectScreen("strain_pouring");
}

TEST_F(StrainTest, TheFullStreamWashesAPieceOffInPlay) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    StrainingPot& pot = *mStrain->mPot;
    const Point handle = PourPlayer::HandleOnScreen(&pot);
    MouseMove(*mGame, handle.x, handle.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, handle.x, handle.y);
    RunUpdates(*mGame);
    // The pointer goes to the held tilt in a single move, unlike the slow tipping of the test
    // before, and that brings on the full stream.
    const Point tipped = PourPlayer::PointerFor(&pot, PourPlayer::kHeldTilt);
    MouseMove(*mGame, tipped.x, tipped.y);
    ASSERT_TRUE(RunUntil(
        [&] { return !mStrain->mLostPieces.empty() && mStrain->mLostPieces.front()->mX < pot.mX - 120; },
        3000));
    EXPECT_EQ(pot.GetStreamLevel(), 4);
    ExpectScreen("strain_gush");
}

} // namespace
} // namespace larkmead::test
