/*
 * Plays the deep-frying step with simulated mouse drags and then reads the step's own fields to
 * see where each piece ended. A test first opens a step, from the demo recipe or from attributes
 * built here, and that call sets the pointer the other helpers read. A piece dropped in the pot
 * goes from raw through sinking and rising to floating, and ends finished on the rack or lost.
 * Tests that drag by hand wait until play has begun, then check states, checklist entries and
 * score. Frying depends on counted updates, so tests wait for a state or frame more often than for
 * a fixed time.
 */
#include "minigames/HeatPlayers.h"
#include "minigames/KindFixture.h"

#include "cooking/CookingPot.h"
#include "minigames/heat/DeepFry.h"
#include "support/Sandbox.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class DeepFryTest : public KindTest {
protected:
    /// "Reef Fritters": three pieces of fish, three rack places.
    DeepFry* OpenDemo() { return mFry = Open<DeepFry>(L"reef_fritters", 0); }

    /// A step of the test's own with these pieces and rack places.
    DeepFry* OpenWith(int pieces, int spots, int submerged = 100, int floatUncooked = 100,
                      int floatCooked = 200) {
        // The first element describes the step itself; the pieces and rack places follow as
        // further elements, told apart by their tag.
        ScriptElements elements = {{.attributes = {{L"name", L"deep-fry"},
                                                   {L"food", L"fish"},
                                                   {L"time", L"6000"},
                                                   {L"submerged", std::to_wstring(submerged)},
                                                   {L"float-uncooked", std::to_wstring(floatUncooked)},
                                                   {L"float-cooked", std::to_wstring(floatCooked)}}}};
        // Pieces stand in one column, 80 pixels apart: the third is at y 360.
        for (int i = 0; i < pieces; ++i)
            elements.push_back(
                {.attributes = {{L"tag", L"food"}, {L"x", L"40"}, {L"y", std::to_wstring(200 + 80 * i)}}});
        // Places run to the right in steps of 20, so three of them are at x 602, 622 and 642. With
        // no spots the step gets no places at all.
        for (int i = 0; i < spots; ++i)
            elements.push_back(
                {.attributes = {{L"tag", L"spot"}, {L"x", std::to_wstring(602 + 20 * i)}, {L"y", L"262"}}});
        return mFry = OpenStep<DeepFry>(std::move(elements));
    }

    HeatPlayer Heat() { return HeatPlayer(*mGame); }

    FryableFood* Piece(int i) const { return mFry->mFoods[i]; }

    /// Drops piece i into the pot and waits until it floats.
    void FryUntilFloating(int i) {
        // The drop must start the sinking at once, so a missed pot fails here and not as a long
        // wait. A failed ASSERT only leaves this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        Heat().DragCentreTo(Piece(i), HeatPlayer::PotDrop(mFry, i));
        ASSERT_EQ(Piece(i)->mState, FryableFood::kSinking);
        ASSERT_TRUE(RunUntil([&] { return Piece(i)->mState == FryableFood::kFloating; }));
    }

    // Counts through a projection on each entry's state, so it takes the kItem constants and not
    // the states of a piece.
    int CountEntries(int state) const {
        return static_cast<int>(
            std::ranges::count(mFry->mChecklist, state, &Minigame::ChecklistEntry::state));
    }

    // The step opened last. Null until one of the Open functions has run, and every helper above
    // that takes a piece reads through it.
    DeepFry* mFry = nullptr;
};

TEST_F(DeepFryTest, AGoodPlayerRacksEveryPieceGoldenForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Heat().PlayWell(mFry);
    ASSERT_TRUE(mFry->IsFinished());
    EXPECT_FALSE(mFry->mTimedOut);
    EXPECT_EQ(CountEntries(Minigame::kItemDone), 3);
    EXPECT_EQ(mFry->GetScore(), 100);
    for (const FryableFood* piece : mFry->mFoods) {
        EXPECT_EQ(piece->mState, FryableFood::kFinished);
        // The rack is tested against the piece's centre, since a piece lying properly may still
        // stick out over the edge.
        EXPECT_TRUE(mFry->mRack.Contains(piece->mX + piece->mWidth / 2, piece->mY + piece->mHeight / 2));
    }
    std::vector<Image*> images;
    mFry->GetResultImages(images);
    EXPECT_EQ(images.size(), 3u);
}

TEST_F(DeepFryTest, TheFryerShowsPiecesSinkingFloatingAndRacked) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    HeatPlayer heat = Heat();
    ASSERT_NO_FATAL_FAILURE(FryUntilFloating(0));
    // Frame 1 is still pale and frame 3 is burnt, so frame 2 is the golden one to show.
    ASSERT_TRUE(RunUntil([&] { return Piece(0)->mFrame == 2; }));
    heat.DragCentreTo(Piece(1), HeatPlayer::PotDrop(mFry, 1));
    // Few updates, so that the picture has one piece afloat and the other only just dropped.
    RunUpdates(*mGame, 6);
    ExpectScreen("deep_fry_floating");
    heat.DragCentreTo(Piece(0), HeatPlayer::RackCentre(mFry->mRack));
    // Waiting for both frame and state fixes what the picture shows, however many updates the drag
    // before it took.
    ASSERT_TRUE(
        RunUntil([&] { return Piece(1)->mFrame == 1 && Piece(1)->mState == FryableFood::kFloating; }));
    ExpectScreen("deep_fry_racked");
}

TEST_F(DeepFryTest, APlayerWhoRacksThemPaleLosesOneBurnsOneAndDropsOneGetsNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    HeatPlayer heat = Heat();
    // Beside the pot, right of its left edge: lost.
    heat.DragCentreTo(Piece(2), {560, 470});
    EXPECT_EQ(Piece(2)->mState, FryableFood::kFalling);
    EXPECT_EQ(CountEntries(Minigame::kItemWrong), 1);
    ASSERT_NO_FATAL_FAILURE(FryUntilFloating(0));
    // A piece that has only just come up is pale; racking it at once is what makes it wrong.
    EXPECT_EQ(Piece(0)->mFrame, 1);
    heat.DragCentreTo(Piece(0), HeatPlayer::RackCentre(mFry->mRack));
    EXPECT_EQ(Piece(0)->mState, FryableFood::kFinished);
    EXPECT_EQ(CountEntries(Minigame::kItemWrong), 2) << "pale on the rack is wrong";
    // Left in the oil it burns and sinks by itself.
    ASSERT_NO_FATAL_FAILURE(FryUntilFloating(1));
    // The state is read in the same update that first shows frame 3, so burning and falling have
    // to happen together.
    ASSERT_TRUE(RunUntil([&] { return Piece(1)->mFrame == 3; }));
    EXPECT_EQ(Piece(1)->mState, FryableFood::kFalling);
    EXPECT_TRUE(Piece(1)->mDisabled) << "a burnt piece is never offered to the rack";
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_FALSE(mFry->mTimedOut) << "every piece is finished";
    EXPECT_EQ(CountEntries(Minigame::kItemWrong), 3);
    // All three entries are wrong, one for each way to spoil a piece, and nothing is left to
    // score.
    EXPECT_EQ(mFry->GetScore(), 0);
}

TEST_F(DeepFryTest, EachPieceFloatsFivePixelsHigherThanTheOneBefore) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    for (int i = 0; i < 3; ++i) {
        Heat().DragCentreTo(Piece(i), HeatPlayer::PotDrop(mFry, i));
        // For pieces 0, 1 and 2 the bottom edge rests at 114, 109 and 104 pixels below the top of
        // the pot. The position holds the resting place from the drop on; the sinking is drawn
        // through a separate offset.
        EXPECT_EQ(Piece(i)->mY + Piece(i)->mHeight, mFry->mPot->mY + 114 - 5 * i) << "piece " << i;
        EXPECT_EQ(Piece(i)->mClipHeight, Piece(i)->mHeight);
    }
}

TEST_F(DeepFryTest, APieceBelowTheOilLineStartsToSinkFromAboveItsRest) {
    ASSERT_NE(OpenDemo(), nullptr);
    FryableFood* piece = Piece(0);
    const int oil = mFry->GetOilY();
    // Its bottom above the oil line: it is drawn where it was.
    piece->SetExactPosition(300, oil - piece->mHeight - 30);
    piece->DropIntoOil(oil);
    // The offset counts from the resting line to where the piece is drawn: a bottom edge 30 pixels
    // above the oil gives -30.
    EXPECT_DOUBLE_EQ(piece->mOffsetY, -30);
    // Its bottom below the oil line: the sinking starts 20 pixels above its resting line.
    FryableFood* low = Piece(1);
    // Twelve pixels too low would give an offset of +12 and make the piece start under its resting
    // line; the fixed -20 replaces it.
    low->SetExactPosition(300, oil - low->mHeight + 12);
    low->DropIntoOil(oil);
    EXPECT_DOUBLE_EQ(low->mOffsetY, -20);
    EXPECT_EQ(low->mY + low->mHeight, oil);
}

TEST_F(DeepFryTest, ALiftedPieceStopsFryingAndFloatsBackWhereItWasLifted) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_NO_FATAL_FAILURE(FryUntilFloating(0));
    FryableFood* piece = Piece(0);
    const Point lifted{piece->mX, piece->mY};
    const Point grip = HeatPlayer::CentreOf(piece);
    MouseMove(*mGame, grip.x, grip.y);
    MouseDown(*mGame, grip.x, grip.y);
    // The mouse is worked by hand here because the checks need the button still down.
    RunUpdates(*mGame);
    EXPECT_EQ(piece->mState, FryableFood::kHeld);
    EXPECT_TRUE(mFry->mLeftArrow->mVisible) << "the rack's arrow flashes";
    // Taken after the grab, so frying up to that moment does not count against the hold.
    const int fried = piece->mFryTime;
    // Twenty moves of 6 pixels, one update each, give a piece that went on frying ample time to
    // show it.
    for (int x = grip.x; x > grip.x - 120; x -= 6) {
        MouseMove(*mGame, x, grip.y - 60);
        RunUpdates(*mGame);
    }
    EXPECT_EQ(piece->mFryTime, fried) << "held over the counter it does not fry";
    MouseUp(*mGame, grip.x - 120, grip.y - 60);
    RunUpdates(*mGame);
    EXPECT_FALSE(mFry->mLeftArrow->mVisible);
    EXPECT_EQ(piece->mState, FryableFood::kFloating);
    // It returns to the exact spot it was lifted from, not to its place on the counter.
    EXPECT_EQ(Point(piece->mX, piece->mY), lifted);
    RunUpdates(*mGame, 10);
    EXPECT_GT(piece->mFryTime, fried);
}

TEST_F(DeepFryTest, ARawPieceLeftOfThePotGoesHomeWithoutPenalty) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    FryableFood* piece = Piece(0);
    const Point home{piece->mX, piece->mY};
    // Left of the pot a raw piece is forgiven, whereas a drop at x 560 in the test above loses it.
    Heat().DragCentreTo(piece, {150, 460});
    EXPECT_EQ(piece->mState, FryableFood::kRaw);
    EXPECT_EQ(Point(piece->mX, piece->mY), home);
    EXPECT_EQ(CountEntries(Minigame::kItemOpen), 3);
}

TEST_F(DeepFryTest, PiecesCannotBeGrabbedWhileSinkingOrRising) {
    ASSERT_NE(OpenWith(1, 1, 60, 100, 200), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    FryableFood* piece = Piece(0);
    Heat().DragCentreTo(piece, HeatPlayer::PotDrop(mFry, 0));
    ASSERT_EQ(piece->mState, FryableFood::kSinking);
    // A grab and a throw beside the pot while it sinks, and again while it rises.
    for (const int state : {FryableFood::kSinking, FryableFood::kRising}) {
        // The first pass finds the piece sinking already; the second waits for the rise to begin.
        ASSERT_TRUE(RunUntil([&] { return piece->mState == state; }, 400));
        const Point at = HeatPlayer::CentreOf(piece);
        // The drag ends where a piece that had been picked up would be lost, so a grab that
        // wrongly worked would show as falling or as a wrong entry.
        Drag({at, {600, 470}});
        EXPECT_NE(piece->mState, FryableFood::kFalling);
        EXPECT_EQ(CountEntries(Minigame::kItemWrong), 0);
    }
    ASSERT_TRUE(RunUntil([&] { return piece->mState == FryableFood::kFloating; }));
    EXPECT_FALSE(piece->mDisabled) << "afloat it can be lifted";
}

TEST_F(DeepFryTest, APieceLostBesideThePotIsMarkedWrongOnceAndTheOthersStayOpen) {
    // Short times, 50 each, so that frying on would have burnt the piece well within the wait
    // below.
    ASSERT_NE(OpenWith(2, 2, 50, 50, 50), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Heat().DragCentreTo(Piece(0), {600, 470});
    // Long past the time it would have burnt, had it gone on frying.
    RunUpdates(*mGame, 400);
    EXPECT_EQ(Piece(0)->mState, FryableFood::kFinished);
    // Still one: landing after the fall must not mark the entry a second time.
    EXPECT_EQ(CountEntries(Minigame::kItemWrong), 1);
    EXPECT_EQ(CountEntries(Minigame::kItemOpen), 1);
    EXPECT_FALSE(mFry->IsFinished());
}

TEST_F(DeepFryTest, MorePiecesThanRackPlacesStackOnTheLastPlace) {
    // The long pale time keeps the first piece from burning while the second is still being
    // dropped and sinks.
    ASSERT_NE(OpenWith(2, 1, 40, 300, 400), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    for (int i = 0; i < 2; ++i)
        ASSERT_NO_FATAL_FAILURE(FryUntilFloating(i));
    ASSERT_TRUE(RunUntil([&] { return Piece(0)->mFrame == 1 && Piece(1)->mFrame == 1; }));
    for (int i = 0; i < 2; ++i)
        Heat().DragCentreTo(Piece(i), HeatPlayer::RackCentre(mFry->mRack));
    EXPECT_EQ(Piece(0)->mState, FryableFood::kFinished);
    EXPECT_EQ(Piece(1)->mState, FryableFood::kFinished);
    // The second piece lies exactly on the first, at the only place given, instead of reading past
    // the list.
    EXPECT_EQ(Point(Piece(1)->mX, Piece(1)->mY), Point(602, 262));
    EXPECT_TRUE(mFry->IsFinished());
}

TEST_F(DeepFryTest, AStepWithoutRackPlacesPilesThePiecesInTheRacksMiddle) {
    // Has to exist before the step opens, as the warning is expected from the opening.
    LogCapture log;
    ASSERT_NE(OpenWith(2, 0), nullptr);
    EXPECT_THAT(log.Warnings(), testing::HasSubstr("2 pieces but only 0 rack places"));
    Heat().PlayWell(mFry);
    ASSERT_TRUE(mFry->IsFinished());
    EXPECT_EQ(mFry->GetScore(), 100);
    const FryableFood* first = Piece(0);
    for (const FryableFood* piece : mFry->mFoods) {
        EXPECT_EQ(piece->mState, FryableFood::kFinished);
        EXPECT_EQ(Point(piece->mX, piece->mY), Point(first->mX, first->mY));
        EXPECT_TRUE(mFry->mRack.Contains(piece->mX + piece->mWidth / 2, piece->mY + piece->mHeight / 2));
    }
}

TEST_F(DeepFryTest, WithoutAnIconTheChecklistShowsTheCookedFrame) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_NE(mFry->mOwnedIcon, nullptr);
    const Image* piece = Piece(0)->mImage;
    // One frame wide, not as wide as an image holding all the frames.
    EXPECT_EQ(mFry->mOwnedIcon->GetWidth(), piece->GetFrameWidth());
    // The entry only points at the icon, which the step owns, so the icon has to live as long as
    // the checklist.
    EXPECT_EQ(mFry->mChecklist.front().icon, mFry->mOwnedIcon.get());
}

TEST_F(DeepFryTest, AStepWithoutPiecesEndsAtOnceAndSaysSoOnce) {
    LogCapture log;
    ASSERT_NE(OpenWith(0, 1), nullptr);
    ASSERT_TRUE(WaitUntilFinished(5));
    // Further updates after the end give a repeated warning the chance to appear.
    RunUpdates(*mGame, 5);
    const std::string warnings = log.Warnings();
    const std::string message = "no \"food\" elements; the step ends at once";
    // Asserted first, because for a missing message find and rfind would both return npos and the
    // next check would pass.
    ASSERT_THAT(warnings, testing::HasSubstr(message));
    EXPECT_EQ(warnings.find(message), warnings.rfind(message));
}

} // namespace
} // namespace larkmead::test
