#include "minigames/HeatPlayers.h"
#include "minigames/KindFixture.h"

#include "minigames/heat/Grill.h"
#include "minigames/heat/WokFry.h"

namespace larkmead::test {
namespace {

/// The wok's and the grill's pieces side by side, each with its own gesture line, as the demo lays them out:
/// a line's strip reaches over its neighbour, yet only a press that starts the line's own gesture is its.
class NeighbouringLinesTest : public KindTest {
protected:
    HeatPlayer Heat() { return HeatPlayer(*mGame); }

    static bool Covers(const LinePath& line, Point point) {
        return Rect(line.mX, line.mY, line.mWidth, line.mHeight).Contains(point.x, point.y);
    }

    static Point StartOf(const LinePath& line) { return {line.mX + line.mStartX, line.mY + line.mStartY}; }
    static Point EndOf(const LinePath& line) { return {line.mX + line.mEndX, line.mY + line.mEndY}; }
};

TEST_F(NeighbouringLinesTest, TheOlderWokPieceIsTossedAndTakenOutWhileTheNewerOnesLineShows) {
    auto* wok = Open<WokFry>(L"lagoon_prawns", 0);
    ASSERT_NE(wok, nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    WokFryableFood* older = wok->mItems[0];
    WokFryableFood* newer = wok->mItems[1];
    Heat().DragCentreTo(older, wok->mWokSpots[1].point);
    Heat().DragCentreTo(newer, wok->mWokSpots[0].point);
    ASSERT_TRUE(RunUntil([&] { return older->mPath.Get() && newer->mPath.Get(); }));
    const LinePath& newerLine = *newer->mPath.Get();
    ASSERT_TRUE(Covers(newerLine, StartOf(*older->mPath.Get()))) << "the lines overlap";

    Heat().Trace(*older->mPath.Get());
    EXPECT_EQ(older->mPath.Get(), nullptr) << "the older line is traced";
    ASSERT_TRUE(RunUntil([&] { return older->mTossCountdown == 0; }, 40));
    ASSERT_EQ(older->mStage, 2);

    // Between its tosses it may be taken out, from under the newer line's strip.
    ASSERT_NE(newer->mPath.Get(), nullptr);
    ASSERT_TRUE(Covers(*newer->mPath.Get(), HeatPlayer::CentreOf(older)));
    Heat().DragCentreTo(older, HeatPlayer::RackCentre(wok->mRack));
    EXPECT_TRUE(older->mDone);
    EXPECT_NE(newer->mPath.Get(), nullptr) << "the newer line still waits";
}

TEST_F(NeighbouringLinesTest, AGrillItemsTurnStartsBesideItsNeighboursLine) {
    auto* grill = Open<Grill>(L"hillside_sausages", 0);
    ASSERT_NE(grill, nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    const auto putOn = [&](int spot) {
        GrillableFood* item = grill->mWaiting.back();
        Heat().DragCentreTo(item, HeatPlayer::SpotCentre(grill->mGrillSpots[spot], item));
        return grill->mGrillSpots[spot].occupant;
    };
    GrillableFood* right = putOn(1);
    GrillableFood* left = putOn(0);
    ASSERT_TRUE(right && left);
    ASSERT_TRUE(RunUntil([&] { return right->mPath.Get() && left->mPath.Get(); }));

    // A press a little short of the line's start, within its reach, where the left item's strip ends.
    const LinePath& line = *right->mPath.Get();
    const Point press{StartOf(line).x - 20, StartOf(line).y};
    ASSERT_TRUE(Covers(*left->mPath.Get(), press)) << "the strips overlap";
    Heat().Drag({press, EndOf(line)});
    EXPECT_EQ(right->mPath.Get(), nullptr) << "the right item's line is traced";
    EXPECT_GT(right->mTurnCountdown, 0) << "and the item turns";
    EXPECT_NE(left->mPath.Get(), nullptr);
}

} // namespace
} // namespace larkmead::test
