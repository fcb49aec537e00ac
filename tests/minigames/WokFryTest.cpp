/*
 * Fries pieces with a simulated mouse and checks how the step judges them. A piece is dragged into
 * a wok spot, cooks until its toss line appears, is tossed by tracing that line, and after two
 * tosses cooks to the end; the rack then settles it as done or wrong by the state it is in. Left
 * over the heat too long, it burns. The opening helpers set mWok, and the other helpers find
 * pieces and spots in it by index, so a step has to be open and playing before anything is
 * dragged.
 */
#include "minigames/HeatPlayers.h"
#include "minigames/KindFixture.h"

#include "minigames/heat/WokFry.h"
#include "platform/audio/SoundManager.h"
#include "support/Sandbox.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

// The tests read a piece's progress from mStage: 2 after the first toss, 4 after the second, 5
// when cooked and 6 when burnt.
class WokFryTest : public KindTest {
protected:
    /// "Lagoon Prawns": three prawns, three wok spots, three rack places.
    WokFry* OpenDemo() { return mWok = Open<WokFry>(L"lagoon_prawns", 0); }

    // Here `spots` counts the rack places, not the wok's own spots. Those come from the
    // definition, so a step with one rack place can still hold several pieces in the wok.
    WokFry* OpenWith(int pieces, int spots, std::map<std::wstring, std::wstring> changes = {}) {
        std::map<std::wstring, std::wstring> attributes = {{L"name", L"wok-fry"},
                                                           {L"food", L"prawn"},
                                                           {L"time", L"6000"},
                                                           {L"cook-time", L"50"},
                                                           {L"patience", L"100"}};
        // An entry in `changes` replaces the default of the same name or adds a new attribute.
        for (auto& [key, value] : changes)
            attributes[key] = value;
        ScriptElements elements = {{.attributes = attributes}};
        for (int i = 0; i < pieces; ++i)
            elements.push_back(
                {.attributes = {{L"tag", L"food"}, {L"x", L"40"}, {L"y", std::to_wstring(200 + 80 * i)}}});
        for (int i = 0; i < spots; ++i)
            elements.push_back(
                {.attributes = {{L"tag", L"spot"}, {L"x", std::to_wstring(605 + 20 * i)}, {L"y", L"262"}}});
        return mWok = OpenStep<WokFry>(std::move(elements));
    }

    HeatPlayer Heat() { return HeatPlayer(*mGame); }
    WokFryableFood* Piece(int i) const { return mWok->mItems[i]; }

    void PutInSpot(int piece, int spot) { Heat().DragCentreTo(Piece(piece), mWok->mWokSpots[spot].point); }

    /// Waits for the piece's toss line and traces it.
    void Toss(int i) {
        // The line comes only when the cooking time of the stage has run out, so a piece that is
        // not in the wok would make this wait fail.
        ASSERT_TRUE(RunUntil([&] { return Piece(i)->mPath.Get() != nullptr; }));
        Heat().Trace(*Piece(i)->mPath.Get());
        ASSERT_EQ(Piece(i)->mPath.Get(), nullptr);
        // The line goes as soon as it is traced, but the toss lasts longer. The wait stops at the
        // very update at which the countdown reaches 0, which lets callers check the new stage's
        // timer before it has begun to run down.
        ASSERT_TRUE(RunUntil([&] { return Piece(i)->mTossCountdown == 0; }, 40));
    }

    int CountEntries(int state) const {
        return static_cast<int>(
            std::ranges::count(mWok->mChecklist, state, &Minigame::ChecklistEntry::state));
    }

    WokFry* mWok = nullptr;
};

TEST_F(WokFryTest, AGoodPlayerTossesEveryPrawnTwiceAndRacksItCookedForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Heat().PlayWell(mWok);
    ASSERT_TRUE(mWok->IsFinished());
    EXPECT_FALSE(mWok->mTimedOut);
    EXPECT_EQ(CountEntries(Minigame::kItemDone), 3);
    EXPECT_EQ(mWok->GetScore(), 100);
    std::vector<Image*> images;
    mWok->GetResultImages(images);
    EXPECT_EQ(images.size(), 3u);
}

TEST_F(WokFryTest, TheWokShowsRawTossedAndCookedPrawns) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    PutInSpot(0, 0);
    // The first prawn is tossed once before the second goes in, so that the two are at different
    // stages in the picture.
    ASSERT_NO_FATAL_FAILURE(Toss(0));
    PutInSpot(1, 1);
    ASSERT_TRUE(RunUntil([&] { return Piece(1)->mPath.Get() != nullptr; }));
    ExpectScreen("wok_toss_line");
    // The second prawn keeps its untraced line while the first is tossed again and cooks to the
    // end.
    ASSERT_NO_FATAL_FAILURE(Toss(0));
    ASSERT_TRUE(RunUntil([&] { return Piece(0)->mStage == 5; }));
    ExpectScreen("wok_cooked");
}

TEST_F(WokFryTest, APlayerWhoNeverTossesRacksBurntPrawnsForNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    for (int i = 0; i < 3; ++i)
        PutInSpot(i, i);
    EXPECT_EQ(mWok->mInWok, 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(RunUntil([&] { return Piece(i)->mStage == 6; }, 1200));
    EXPECT_FALSE(Piece(0)->mMirrored) << "burnt before the first toss";
    EXPECT_EQ(HeatPlayer::FindLine(mWok), nullptr) << "the lines went with the burn";
    // Burnt pieces can still be dragged, and racking all three is what ends the step.
    for (int i = 0; i < 3; ++i)
        Heat().DragCentreTo(Piece(i), HeatPlayer::RackCentre(mWok->mRack));
    ASSERT_TRUE(mWok->IsFinished());
    EXPECT_EQ(CountEntries(Minigame::kItemWrong), 3);
    EXPECT_EQ(mWok->GetScore(), 0);
}

TEST_F(WokFryTest, APieceBurntAfterTheFirstTossIsDrawnMirrored) {
    ASSERT_NE(OpenWith(1, 1), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    PutInSpot(0, 0);
    ASSERT_NO_FATAL_FAILURE(Toss(0));
    EXPECT_EQ(Piece(0)->mStage, 2);
    EXPECT_FALSE(Piece(0)->mDisabled) << "between tosses it may be taken out";
    ASSERT_TRUE(RunUntil([&] { return Piece(0)->mStage == 6; }, 400));
    EXPECT_TRUE(Piece(0)->mMirrored);
    EXPECT_TRUE(Piece(0)->mArrow->mVisible);
}

TEST_F(WokFryTest, TakingAPieceOutEarlyIsWrong) {
    // The second piece stays outside, so the step does not end with the first one.
    ASSERT_NE(OpenWith(2, 2), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    PutInSpot(0, 0);
    ASSERT_NO_FATAL_FAILURE(Toss(0));
    Heat().DragCentreTo(Piece(0), HeatPlayer::RackCentre(mWok->mRack));
    // Done means settled, not well cooked: the same piece is counted as wrong below.
    EXPECT_TRUE(Piece(0)->mDone);
    EXPECT_EQ(mWok->mInWok, 0);
    EXPECT_EQ(mWok->mWokSpots[0].occupant, nullptr) << "its spot is free again";
    EXPECT_EQ(CountEntries(Minigame::kItemWrong), 1);
}

TEST_F(WokFryTest, ADropGoesToTheFirstSpotWithinReachNotTheNearest) {
    // Spots 1 and 2 of the definition are 90 apart; with a reach of 60 a drop between them, nearer the
    // second, is within reach of both.
    Definition(L"wok-fry")[L"tolerance"] = L"60";
    ASSERT_NE(OpenWith(1, 1), nullptr);
    const Point first = mWok->mWokSpots[0].point;
    const Point second = mWok->mWokSpots[1].point;
    ASSERT_TRUE(WaitUntilPlaying());
    // Three fifths of the 90 between the spots is 54 from the first and 36 from the second, so
    // both are within the reach of 60 and the second is nearer.
    const Point between{first.x + (second.x - first.x) * 3 / 5, first.y + (second.y - first.y) * 3 / 5};
    Heat().DragCentreTo(Piece(0), between);
    EXPECT_EQ(mWok->mWokSpots[0].occupant, Piece(0));
    EXPECT_EQ(HeatPlayer::CentreOf(Piece(0)), first);
}

TEST_F(WokFryTest, WithoutToleranceOnlyAnExactHitPlacesAPiece) {
    // The attribute is removed and not set to 0, so it is the missing value that is tested.
    Definition(L"wok-fry").erase(L"tolerance");
    ASSERT_NE(OpenWith(1, 1), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // The reach is kept in this field and is 0 without the attribute, so a drop 1 away misses and
    // a drop 0 away counts.
    EXPECT_EQ(mWok->mSpareInteger, 0);
    const Point spot = mWok->mWokSpots[0].point;
    const Point home{Piece(0)->mX, Piece(0)->mY};
    Heat().DragCentreTo(Piece(0), {spot.x + 1, spot.y});
    EXPECT_EQ(Point(Piece(0)->mX, Piece(0)->mY), home) << "one pixel off jumps back home";
    Heat().DragCentreTo(Piece(0), spot);
    EXPECT_EQ(mWok->mWokSpots[0].occupant, Piece(0));
}

TEST_F(WokFryTest, TheLastStageTakesTheFinalCookTimeOrElseTheCookTime) {
    // Without a final time, stage 4 falls back on the 50 that OpenWith gives as the cooking time.
    // With one, only that stage takes 120; the stage after the first toss has 50 in both cases.
    for (const auto& [changes, expected] :
         {std::pair{std::map<std::wstring, std::wstring>{}, 50},
          std::pair{std::map<std::wstring, std::wstring>{{L"final-cook-time", L"120"}}, 120}}) {
        ASSERT_NE(OpenWith(1, 1, changes), nullptr);
        ASSERT_TRUE(WaitUntilPlaying());
        PutInSpot(0, 0);
        EXPECT_EQ(Piece(0)->mCookTimer, 50 - 1) << "one update has passed since the drop";
        ASSERT_NO_FATAL_FAILURE(Toss(0));
        EXPECT_EQ(Piece(0)->mCookTimer, 50);
        ASSERT_NO_FATAL_FAILURE(Toss(0));
        EXPECT_EQ(Piece(0)->mStage, 4);
        EXPECT_EQ(Piece(0)->mCookTimer, expected);
    }
}

TEST_F(WokFryTest, HoldingAPiecePausesItsTimersAndItsSmoke) {
    ASSERT_NE(OpenWith(1, 1), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    PutInSpot(0, 0);
    ASSERT_NO_FATAL_FAILURE(Toss(0));
    WokFryableFood* piece = Piece(0);
    const Point grip = HeatPlayer::CentreOf(piece);
    MouseMove(*mGame, grip.x, grip.y);
    // The button goes down without moving the piece, so it is held right over its spot.
    MouseDown(*mGame, grip.x, grip.y);
    RunUpdates(*mGame);
    EXPECT_TRUE(mWok->mRackArrow->mVisible);
    const int cook = piece->mCookTimer;
    const int smoke = piece->mSmokeTimer;
    // 150 updates are three times the cooking time of 50. A timer that went on running would have
    // run out and brought up the next toss line, which is checked below.
    RunUpdates(*mGame, 150);
    EXPECT_EQ(piece->mCookTimer, cook);
    EXPECT_EQ(piece->mSmokeTimer, smoke);
    EXPECT_EQ(piece->mPath.Get(), nullptr);
    MouseUp(*mGame, grip.x, grip.y);
    RunUpdates(*mGame);
    EXPECT_EQ(HeatPlayer::CentreOf(piece), mWok->mWokSpots[0].point) << "back in its spot";
}

TEST_F(WokFryTest, MorePiecesThanRackPlacesStackOnTheLastPlace) {
    // The capture has to exist before the step is opened, because the warning comes while the step
    // is set up.
    LogCapture log;
    ASSERT_NE(OpenWith(2, 1), nullptr);
    EXPECT_THAT(log.Warnings(), testing::HasSubstr("2 pieces but only 1 rack places"));
    ASSERT_TRUE(WaitUntilPlaying());
    for (int i = 0; i < 2; ++i) {
        PutInSpot(i, i);
        // One toss is enough here: a piece taken out early is wrong but still takes a place on the
        // rack.
        ASSERT_NO_FATAL_FAILURE(Toss(i));
        Heat().DragCentreTo(Piece(i), HeatPlayer::RackCentre(mWok->mRack));
        EXPECT_TRUE(Piece(i)->mDone);
        EXPECT_EQ(Point(Piece(i)->mX, Piece(i)->mY), Point(605, 262));
    }
    EXPECT_TRUE(mWok->IsFinished());
}

TEST_F(WokFryTest, TheSizzleFollowsThePiecesInTheWokAndStopsAtTheEnd) {
    ASSERT_NE(OpenWith(2, 2), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    const auto playing = [&] {
        std::vector<int> counts;
        for (const wchar_t* name : {L"sizzle1", L"sizzle2"})
            counts.push_back(mGame->mSoundManager->CountPlaying(LookupSoundId(name)));
        return counts;
    };
    // The sounds are one thing, how many pieces fry is another: one piece plays the first sizzle
    // and two play the second in its place, not on top of it.
    EXPECT_EQ(mWok->mSizzleSounds.size(), 3u) << "read from \"items\" and \"name\"";
    PutInSpot(0, 0);
    EXPECT_THAT(playing(), testing::ElementsAre(1, 0));
    PutInSpot(1, 1);
    EXPECT_THAT(playing(), testing::ElementsAre(0, 1));
    // The prawn is taken out half cooked, as only the number of pieces in the wok matters for the
    // sound.
    ASSERT_NO_FATAL_FAILURE(Toss(0));
    Heat().DragCentreTo(Piece(0), HeatPlayer::RackCentre(mWok->mRack));
    EXPECT_THAT(playing(), testing::ElementsAre(1, 0));
    // One piece is still frying, so it is the end of the step that has to silence it.
    mWok->Finish();
    EXPECT_THAT(playing(), testing::ElementsAre(0, 0));
}

TEST_F(WokFryTest, AStepWithoutPiecesEndsAtOnceAndSaysSoOnce) {
    LogCapture log;
    // Without a clock of its own nothing else would end it.
    ASSERT_NE(OpenWith(0, 1, {{L"time", L"0"}}), nullptr);
    ASSERT_TRUE(WaitUntilFinished(5));
    // More updates after the end would bring out a warning that is repeated on each update.
    RunUpdates(*mGame, 5);
    const std::string warnings = log.Warnings();
    const std::string message = "no \"food\" elements; the step ends at once";
    ASSERT_THAT(warnings, testing::HasSubstr(message));
    // The first and the last place where the message is found are the same only if it occurs once.
    EXPECT_EQ(warnings.find(message), warnings.rfind(message));
}

} // namespace
} // namespace larkmead::test
