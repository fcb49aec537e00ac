/*
 * Plays the grilling step with a HeatPlayer and checks items, spots, sounds and score. An item
 * travels from the back of the waiting row to a spot, cooks until a line asks for a turn, may be
 * basted after the first turn, and goes to the serving sheet when cooked. Left unturned too long
 * it burns. The helpers act on the step opened last, and dragging needs a step that is already
 * playing.
 */
#include "minigames/HeatPlayers.h"
#include "minigames/KindFixture.h"

#include "app/GameApp.h"
#include "minigames/heat/Grill.h"
#include "platform/audio/SoundManager.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class GrillTest : public KindTest {
protected:
    /// "Hillside Sausages": three sausages, basted after the first turn, on a grill of three places.
    Grill* OpenDemo() { return mGrill = Open<Grill>(L"hillside_sausages", 0); }

    // Opens three sausages without basting unless `changes` says otherwise. Entries there replace
    // defaults of the same name, so {{L"count", L"4"}} alters the number and keeps the interval of
    // 60 and the patience of 80.
    Grill* OpenWith(std::map<std::wstring, std::wstring> changes) {
        std::map<std::wstring, std::wstring> attributes = {
            {L"name", L"grill"},  {L"food", L"sausage"}, {L"time", L"9000"},       {L"count", L"3"},
            {L"interval", L"60"}, {L"patience", L"80"},  {L"marinate", L"false"},  {L"dx", L"20"},
            {L"dy", L"23"},       {L"spacing", L"80"},   {L"grill-food-dy", L"20"}};
        for (auto& [key, value] : changes)
            attributes[key] = value;
        return mGrill = OpenStep<Grill>({{.attributes = attributes}});
    }

    // Makes a fresh player for each call; tests may mix such temporaries with one they keep.
    HeatPlayer Heat() { return HeatPlayer(*mGame); }

    // The row is consumed from its back, the rightmost item. At least one item must still be
    // waiting, since back() on an empty row is undefined.
    GrillableFood* Next() const { return mGrill->mWaiting.back(); }

    /// Puts the next item from the start sheet onto spot i.
    void PutOnSpot(int i) {
        // Taken before the drag, because a successful drop removes the item from the waiting row
        // and Next() would then name another.
        GrillableFood* item = Next();
        Heat().DragCentreTo(item, HeatPlayer::SpotCentre(mGrill->mGrillSpots[i], item));
    }

    bool Playing(int soundId) const { return mGame->mSoundManager->CountPlaying(soundId) > 0; }

    // The flames are the children of the charcoal widget. A griddle has no such widget, so it
    // counts as 0.
    static int FlameCount(const Grill* grill) {
        return grill->mCharcoal ? static_cast<int>(grill->mCharcoal->GetChildren().size()) : 0;
    }

    Grill* mGrill = nullptr;
};

TEST_F(GrillTest, AGoodPlayerTurnsBastesAndServesEverySausageForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Heat().PlayWell(mGrill);
    ASSERT_TRUE(mGrill->IsFinished());
    EXPECT_FALSE(mGrill->mTimedOut);
    EXPECT_DOUBLE_EQ(mGrill->mProgress, 1);
    EXPECT_DOUBLE_EQ(mGrill->mMistakes, 0);
    EXPECT_EQ(mGrill->GetScore(), 100);
    for (const GrillableFood* item : mGrill->mFoods) {
        // A burnt sausage ends on stage 6 as well, so it is the full score above that shows these
        // were not burnt.
        EXPECT_EQ(item->mStage, 6) << "cooked, not burnt";
        EXPECT_TRUE(item->mDisabled);
    }
}

TEST_F(GrillTest, TheGrillShowsRawSearedBastedAndCookedSausages) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    HeatPlayer heat = Heat();
    PutOnSpot(0);
    GrillableFood* first = mGrill->mGrillSpots[0].occupant;
    // The second sausage goes on only after the first has its line. Its own cooking therefore lags
    // behind, and the line traced next belongs to the first.
    ASSERT_TRUE(RunUntil([&] { return HeatPlayer::FindLine(mGrill) != nullptr; }));
    PutOnSpot(1);
    ExpectScreen("grill_turning_line");
    heat.Trace(*HeatPlayer::FindLine(mGrill));
    ASSERT_TRUE(RunUntil([&] { return first->mRevealCount > 0 || HeatPlayer::FindLine(mGrill) != nullptr; }));
    ASSERT_EQ(first->mPathKind, GrillableFood::kBastingLine);
    heat.Trace(*HeatPlayer::FindLine(mGrill));
    // A fixed number of updates on the manual clock shows the same moment of the basting in each
    // run.
    RunUpdates(*mGame, 16);
    ExpectScreen("grill_basting");
}

TEST_F(GrillTest, APlayerWhoNeverTurnsServesThreeBurntSausagesForNothing) {
    ASSERT_NE(OpenWith({}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    for (int i = 0; i < 3; ++i)
        PutOnSpot(i);
    EXPECT_TRUE(mGrill->mWaiting.empty());
    EXPECT_EQ(mGrill->mOnGrill, 3);
    for (GrillableFood* item : mGrill->mFoods) {
        // The three cook side by side, so waiting for the first also brings the others on. An
        // interval of 60 and a patience of 80 fit well within the 400 updates.
        ASSERT_TRUE(RunUntil([&] { return item->IsBurnt(); }, 400));
        EXPECT_EQ(item->mStage, 6) << "burnt at once, the last frame";
        // A burnt item has to stay movable: the step finishes when all have been taken to the
        // sheet, burnt ones included.
        EXPECT_FALSE(item->mDisabled);
    }
    EXPECT_EQ(HeatPlayer::FindLine(mGrill), nullptr) << "the unturned lines went with the burn";
    for (GrillableFood* item : mGrill->mFoods)
        Heat().DragCentreTo(item, HeatPlayer::SheetCentre(mGrill));
    ASSERT_TRUE(mGrill->IsFinished());
    // Each of the three adds a third, so the sum is compared with a tolerance for rounding.
    EXPECT_DOUBLE_EQ(mGrill->mMistakes, 1);
    EXPECT_EQ(mGrill->GetScore(), 0);
}

TEST_F(GrillTest, TheSheetShowsWhichSausageIsTakenNextAndOnlyThatOneMoves) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // A copy of the row from left to right, because mWaiting shrinks with each sausage put on the
    // grill. row[2] is the first to be taken.
    const std::vector<GrillableFood*> row(mGrill->mWaiting.begin(), mGrill->mWaiting.end());
    ASSERT_EQ(row.size(), 3u);
    // Reads the arrows anew at each call, in the order of the copied row, so a sausage that has
    // left the sheet is still reported.
    const auto marked = [&] {
        std::vector<bool> shown;
        for (const GrillableFood* item : row)
            shown.push_back(item->mArrow->mVisible);
        return shown;
    };
    // The rightmost is next: it alone carries the arrow, and the leftmost stays where it lies.
    EXPECT_THAT(marked(), testing::ElementsAre(false, false, true));
    const Point leftHome{row[0]->mX, row[0]->mY};
    Heat().DragCentreTo(row[0], HeatPlayer::SpotCentre(mGrill->mGrillSpots[0], row[0]));
    EXPECT_EQ(Point(row[0]->mX, row[0]->mY), leftHome);
    EXPECT_EQ(mGrill->mOnGrill, 0);

    // Taken and put back beside the grill, it is still the next one and says so again.
    const Point home{row[2]->mX, row[2]->mY};
    // 120 pixels above its place is off the sheet but not on a spot, so the drop is refused.
    Heat().DragCentreTo(row[2], {home.x, home.y - 120});
    EXPECT_EQ(Point(row[2]->mX, row[2]->mY), home);
    EXPECT_THAT(marked(), testing::ElementsAre(false, false, true));

    // On the grill, the arrow moves on to the middle one.
    PutOnSpot(0);
    EXPECT_EQ(mGrill->mGrillSpots[0].occupant, row[2]);
    EXPECT_THAT(marked(), testing::ElementsAre(false, true, false));
    RunUpdates(*mGame, 30);
    ExpectScreen("grill_next_sausage");
    PutOnSpot(1);
    EXPECT_THAT(marked(), testing::ElementsAre(true, false, false));
    PutOnSpot(2);
    EXPECT_THAT(marked(), testing::ElementsAre(false, false, false));
}

TEST_F(GrillTest, AFullGrillSendsAFurtherItemBackToTheSheet) {
    ASSERT_NE(OpenWith({{L"count", L"4"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    for (int i = 0; i < 3; ++i)
        PutOnSpot(i);
    GrillableFood* fourth = Next();
    const Point home{fourth->mX, fourth->mY};
    // Aims at the middle spot, which is taken. The item must neither replace the occupant nor stay
    // where it was dropped.
    Heat().DragCentreTo(fourth, HeatPlayer::SpotCentre(mGrill->mGrillSpots[1], fourth));
    EXPECT_EQ(Point(fourth->mX, fourth->mY), home);
    EXPECT_EQ(mGrill->mWaiting.size(), 1u);
    EXPECT_EQ(mGrill->mOnGrill, 3);
}

TEST_F(GrillTest, AnItemOnTwoSpotsGoesToTheFirst) {
    // Spots 50 apart and 108 wide overlap.
    Definition(L"grill")[L"grill-dx"] = L"50";
    ASSERT_NE(OpenWith({}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    const Grill::GrillSpot& second = mGrill->mGrillSpots[1];
    GrillableFood* item = Next();
    // The drop point is 10 pixels into the second spot, which starts 50 after the first. That is
    // 60 into the first, still inside its width of 108, so both spots contain it.
    Heat().DragCentreTo(item, {second.area.x + 10, second.area.y + second.area.height / 2});
    EXPECT_EQ(mGrill->mGrillSpots[0].occupant, item);
    EXPECT_EQ(mGrill->mGrillSpots[1].occupant, nullptr);
    // The item snaps to the left edge of its spot instead of staying where it was released.
    EXPECT_EQ(item->mX, mGrill->mGrillSpots[0].area.x);
}

TEST_F(GrillTest, ATurnJumpsThreeTimesAndShowsTheOtherSide) {
    ASSERT_NE(OpenWith({}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    PutOnSpot(0);
    GrillableFood* item = mGrill->mGrillSpots[0].occupant;
    ASSERT_TRUE(RunUntil([&] { return HeatPlayer::FindLine(mGrill) != nullptr; }));
    const int startX = item->mX;
    Heat().Trace(*HeatPlayer::FindLine(mGrill));
    // The release came one update after the trace; the turn runs on.
    ASSERT_TRUE(RunUntil([&] { return item->mTurnCountdown == 0; }, 40));
    // Each jump is half the width, rounded down before multiplying: a width of 101 gives 3 * 50 =
    // 150, not 151.
    EXPECT_EQ(item->mX, startX + 3 * (item->mWidth / 2));
    EXPECT_EQ(item->mStage, 2);
    EXPECT_FALSE(item->mFacing);
    EXPECT_EQ(item->mTurnFrame, 0);
    // The full interval of 60 can be expected exactly because the wait stops on the update that
    // ends the turn.
    EXPECT_EQ(item->mCookTimer, 60) << "without basting it cooks again at once";
}

TEST_F(GrillTest, TheBastingLineFollowsTheFirstTurnAtOnce) {
    ASSERT_NE(OpenWith({{L"marinate", L"true"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    PutOnSpot(0);
    GrillableFood* item = mGrill->mGrillSpots[0].occupant;
    ASSERT_TRUE(RunUntil([&] { return HeatPlayer::FindLine(mGrill) != nullptr; }));
    Heat().Trace(*HeatPlayer::FindLine(mGrill));
    ASSERT_TRUE(RunUntil([&] { return item->mTurnCountdown == 0; }, 40));
    // Looked up without running another update, which is what proves that the line comes with the
    // end of the turn.
    const LinePath* line = HeatPlayer::FindLine(mGrill);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(item->mPathKind, GrillableFood::kBastingLine);
    // The unrounded sign matters too: a positive difference means the line ends lower than it
    // starts.
    EXPECT_EQ(line->mEndY - line->mStartY, item->mHeight / 2) << "downward, half its height";
    Heat().Trace(*line);
    ASSERT_TRUE(RunUntil([&] { return item->mRevealCount == 0; }, 100));
    EXPECT_EQ(item->mStage, 4) << "basted";
    EXPECT_EQ(item->GetFrameCount(), 9);
}

TEST_F(GrillTest, HoldingAnItemPausesItsTimers) {
    ASSERT_NE(OpenWith({{L"count", L"1"}, {L"interval", L"40"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    PutOnSpot(0);
    GrillableFood* item = mGrill->mGrillSpots[0].occupant;
    // Two turns, and it is cooked and may be picked up.
    for (int turn = 0; turn < 2; ++turn) {
        // Each turn has its own line, and the old one is gone once traced, so the second pass
        // waits for a new line.
        ASSERT_TRUE(RunUntil([&] { return HeatPlayer::FindLine(mGrill) != nullptr; }));
        Heat().Trace(*HeatPlayer::FindLine(mGrill));
    }
    // Being cooked is not enough: the item is locked while it lies on the grill and must be
    // released before it can be gripped.
    ASSERT_TRUE(RunUntil([&] { return item->IsCooked() && !item->mDisabled; }));
    EXPECT_TRUE(item->mArrow->mVisible);
    const Point grip = HeatPlayer::CentreOf(item);
    MouseMove(*mGame, grip.x, grip.y);
    MouseDown(*mGame, grip.x, grip.y);
    RunUpdates(*mGame);
    EXPECT_TRUE(mGrill->mUpArrow->mVisible) << "the serving sheet's arrow flashes";
    const int patience = item->mPatienceTimer;
    // 200 updates outlast the patience of 80, so the item would burn here if holding it did not
    // stop the timer.
    RunUpdates(*mGame, 200);
    EXPECT_EQ(item->mPatienceTimer, patience);
    EXPECT_FALSE(item->IsBurnt());
    // Copied before the release, so that the comparison below uses the place the item had while it
    // was held.
    const Point spot{item->mHomePosition};
    MouseUp(*mGame, grip.x, grip.y);
    RunUpdates(*mGame);
    EXPECT_EQ(Point(item->mX, item->mY), spot) << "released off the sheet it goes back to its place";
}

TEST_F(GrillTest, AnUncookedItemCannotBeServed) {
    ASSERT_NE(OpenWith({{L"count", L"1"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    PutOnSpot(0);
    GrillableFood* item = mGrill->mGrillSpots[0].occupant;
    EXPECT_TRUE(item->mDisabled);
    const Point before{item->mX, item->mY};
    // The drag takes a few updates, far fewer than the interval of 60, so no turn can move the
    // item in the meantime.
    Heat().DragCentreTo(item, HeatPlayer::SheetCentre(mGrill));
    EXPECT_EQ(Point(item->mX, item->mY), before);
    EXPECT_EQ(mGrill->mOnGrill, 1);
}

TEST_F(GrillTest, TheGriddleHasNoCoalsGrillTopOrFlames) {
    ASSERT_NE(OpenWith({{L"version", L"griddle"}}), nullptr);
    EXPECT_EQ(mGrill->mCharcoal, nullptr);
    // The timer stands at -1 when there is no fire to feed.
    EXPECT_EQ(mGrill->mFireTimer, -1);
    RunUpdates(*mGame, 30);
    EXPECT_EQ(FlameCount(mGrill), 0);
    ASSERT_NE(OpenWith({}), nullptr);
    ASSERT_NE(mGrill->mCharcoal, nullptr);
    RunUpdates(*mGame, 30);
    // 30 updates bring about 10 to 15 flames; the low bound leaves room for some to have gone
    // again.
    EXPECT_GT(FlameCount(mGrill), 3) << "a new flame every 2 or 3 updates";
}

TEST_F(GrillTest, TheSizzleFollowsTheItemsOnTheGrillAndEveryLoopStopsAtTheEnd) {
    ASSERT_NE(OpenWith({{L"count", L"2"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    const int sizzle1 = LookupSoundId(L"sizzle1");
    const int sizzle2 = LookupSoundId(L"sizzle2");
    // Rules out an id of 0 first, since the checks below need a sound that exists.
    ASSERT_NE(sizzle1, 0);
    PutOnSpot(0);
    EXPECT_TRUE(Playing(sizzle1));
    PutOnSpot(1);
    EXPECT_FALSE(Playing(sizzle1));
    EXPECT_TRUE(Playing(sizzle2));
    // The second sausage silenced this loop. Starting it by hand gives Finish() two loops to stop,
    // including one that does not match the number of items.
    gGameApp->StartLoopingSound(sizzle1);
    mGrill->Finish();
    EXPECT_FALSE(Playing(sizzle1));
    EXPECT_FALSE(Playing(sizzle2));
}

} // namespace
} // namespace larkmead::test
