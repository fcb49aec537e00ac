/*
 * Plays the butter-spreading step by dragging the knob of butter around the pan while it melts.
 * The tests cover the ways the step can end: on release once enough is spread, by a countdown when
 * the button stays down, and by the butter melting away. Time is read from mTicks, which is
 * compared with the melting time, kMeltFrames times mMeltSpeed. Each test opens the step and waits
 * until it is playing before pressing, as mButter and its pan centre are needed to aim.
 */
#include "minigames/KindFixture.h"
#include "minigames/StampPlayers.h"

#include "minigames/cutting/SpreadButter.h"

#include <utility>
#include <vector>

namespace larkmead::test {
namespace {

class SpreadButterTest : public KindTest {
protected:
    /// The butter step of "Golden Mango".
    SpreadButter* OpenDemo() { return mButter = Open<SpreadButter>(L"golden_mango", 1); }

    StampPlayer Stamper() { return StampPlayer(*mGame); }
    // Works back from the knob's stored corner to its middle, with the same offset of 3 on both
    // axes. Half a frame is added, not half the image, as the picture holds several frames.
    Point ButterCentre() const {
        return {mButter->mButterX + 3 + mButter->mButterImage->GetFrameWidth() / 2,
                mButter->mButterY + 3 + mButter->mButterImage->GetFrameHeight() / 2};
    }

    SpreadButter* mButter = nullptr;
};

TEST_F(SpreadButterTest, AGoodPlayerSpreadsThePanBeforeTheButterMeltsForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Stamper().PlayWell(mButter);
    ASSERT_TRUE(mButter->IsFinished());
    EXPECT_FALSE(mButter->mTimedOut);
    EXPECT_LT(mButter->mTicks, SpreadButter::kMeltFrames * mButter->mMeltSpeed) << "ended on the release";
    EXPECT_GE(mButter->mProgress, 0.8);
    EXPECT_EQ(mButter->GetScore(), 100);
}

TEST_F(SpreadButterTest, APressBesideThePanHoldsNothingAndTheButterMeltsAway) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mButter));
    // 250 pixels right of the centre is beside the pan. The drag then crosses the pan with the
    // button down, so the test shows that only the place of the press decides whether the butter
    // is held.
    const Point start{mButter->mPanCenterX + 250, mButter->mPanCenterY};
    std::vector<Point> rows = StampPlayer::PanRows(mButter, 24);
    rows.insert(rows.begin(), start);
    player.Drag(rows, 12);
    EXPECT_FALSE(mButter->mDragging);
    EXPECT_EQ(ButterCentre(), (Point{mButter->mPanCenterX, mButter->mPanCenterY}))
        << "the butter never moved";
    const int melted = SpreadButter::kMeltFrames * mButter->mMeltSpeed;
    // The 10 spare updates only bound the wait; the tick count checked next must match exactly.
    ASSERT_TRUE(WaitUntilFinished(melted + 10));
    EXPECT_EQ(mButter->mTicks, melted);
    EXPECT_LT(mButter->mProgress, 0.1);
    EXPECT_EQ(mButter->GetScore(), 0);
}

TEST_F(SpreadButterTest, DraggedOutOfThePanTheButterRunsAlongTheRim) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mButter));
    const Point centre{mButter->mPanCenterX, mButter->mPanCenterY};
    MouseMove(*mGame, centre.x, centre.y);
    MouseDown(*mGame, centre.x, centre.y);
    RunUpdates(*mGame);
    for (const Point far : {Point{centre.x + 300, centre.y}, Point{centre.x, centre.y - 300},
                            Point{centre.x - 200, centre.y + 200}}) {
        MouseMove(*mGame, far.x, far.y);
        RunUpdates(*mGame);
        const Point at = ButterCentre();
        // Each target lies beyond the pan, the last about 283 pixels from its centre, yet the
        // butter stays mReach away in the pointer's direction. The tolerance of 2 covers rounding
        // to whole pixels.
        EXPECT_NEAR(std::hypot(at.x - centre.x, at.y - centre.y), mButter->mReach, 2);
    }
    RunUpdates(*mGame, SpreadButter::kEvaluationPeriod);
    ExpectScreen("spread_butter");
    MouseUp(*mGame, centre.x, centre.y);
    RunUpdates(*mGame);
}

TEST_F(SpreadButterTest, HoldingOnAfterTheTargetGivesSeventyFiveTicksMore) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mButter));
    std::vector<Point> rows = StampPlayer::PanRows(mButter, 24);
    MouseMove(*mGame, mButter->mPanCenterX, mButter->mPanCenterY);
    MouseDown(*mGame, mButter->mPanCenterX, mButter->mPanCenterY);
    RunUpdates(*mGame);
    for (const Point& point : rows) {
        MouseMove(*mGame, point.x, point.y);
        RunUpdates(*mGame);
    }
    // The button is still down here. Letting go now would end the step at once and the countdown
    // could not be measured.
    ASSERT_TRUE(RunUntil([&] { return mButter->mFinishCountdown > 0; }, 20));
    // The tick on which the target was reached; every tick since has counted down.
    const int reached = mButter->mTicks - (SpreadButter::kFinishDelay - mButter->mFinishCountdown);
    ASSERT_TRUE(WaitUntilFinished(200));
    EXPECT_EQ(mButter->mTicks - reached, SpreadButter::kFinishDelay);
    MouseUp(*mGame, mButter->mPanCenterX, mButter->mPanCenterY);
    RunUpdates(*mGame);
}

TEST_F(SpreadButterTest, NoMeltSpeedMeltsAtOnceInsteadOfDividingByNothing) {
    // The definition has to be changed before the step is opened, since it is read then. A speed
    // of 0 is raised to 1, which makes the melting time exactly kMeltFrames ticks.
    Definition(L"spread-butter")[L"melt-speed"] = L"0";
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mButter->mMeltSpeed, 1);
    // Whether the knob shows: taking its picture away changes the screen.
    const auto knobDrawn = [&] {
        const std::vector<uint32_t> shown = ScreenPixels(*mGame);
        // The image is only borrowed: it is put back before returning, and the widget is marked
        // dirty both times so that each change is really painted.
        Image* knob = std::exchange(mButter->mButterImage, nullptr);
        mButter->MarkDirty();
        const bool drawn = ScreenPixels(*mGame) != shown;
        mButter->mButterImage = knob;
        mButter->MarkDirty();
        return drawn;
    };
    EXPECT_TRUE(knobDrawn()) << "whole at first";
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(WaitUntilFinished(SpreadButter::kMeltFrames + 2));
    EXPECT_EQ(mButter->mTicks, SpreadButter::kMeltFrames) << "a frame of melting each update";
    EXPECT_FALSE(knobDrawn()) << "melted away, it is no longer drawn";
    EXPECT_EQ(mButter->GetScore(), 0);
}

} // namespace
} // namespace larkmead::test
