/*
 * Holds the squeeze bag over the cases of a tray with simulated mouse input and checks what
 * letting go in each zone of the meter does. A case is filled right in zone 1, too little in zone
 * 0 and too much in zone 2, and each release moves on to the next case. Trays slide in, are worked
 * on and slide away, so tests wait for the ready state before pressing. Results are read from the
 * step's progress, mistakes and score, and from the images it gives for every case.
 */
#include "minigames/KindFixture.h"

#include "cooking/SqueezeBag.h"
#include "cooking/VerticalMeter.h"
#include "minigames/LeafPlayers.h"
#include "minigames/ingredients/Fill.h"
#include "support/RenderFixture.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class FillTest : public KindTest {
protected:
    /// The second step of "Mango Cupcakes": one tray of 3 by 2 cases.
    Fill* OpenDemo() { return mFill = Open<Fill>(L"mango_cupcakes", 1); }

    // Neither count, rows nor cols is set here, so a test that leaves one out sees the step's own
    // default. What is passed in replaces a value of the same name.
    Fill* OpenTrays(AttributeMap extra) {
        AttributeMap step = {{L"name", L"fill"},     {L"tray", L"cupcake_tray"}, {L"tray-x", L"150"},
                             {L"tray-y", L"240"},    {L"food", L"batter_case"},  {L"food-x", L"100"},
                             {L"food-y", L"70"},     {L"food-dx", L"150"},       {L"food-dy", L"110"},
                             {L"good-min", L"0.55"}, {L"good-max", L"0.8"},      {L"time", L"3000"}};
        for (auto& [key, value] : extra)
            step[key] = value;
        return mFill = OpenStep<Fill>({{.attributes = step}});
    }

    LeafPlayer Bags() { return LeafPlayer(*mGame); }

    Fill* mFill = nullptr;
};

TEST_F(FillTest, LettingGoInTheGreenFillsEveryCaseForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    // The player returns how many cases it did: 3 by 2 on one tray.
    EXPECT_EQ(Bags().PlayFill(mFill, 1), 6);
    EXPECT_FALSE(mFill->mTimedOut);
    EXPECT_DOUBLE_EQ(mFill->mProgress, 1);
    EXPECT_EQ(mFill->mMistakes, 0);
    EXPECT_EQ(mFill->GetScore(), 100);
}

TEST_F(FillTest, TooEarlyOrTooLateSpoilsEveryCase) {
    // A new step for each zone, so the mistakes of the first round do not carry over.
    for (const int zone : {0, 2}) {
        SCOPED_TRACE(zone);
        ASSERT_NE(OpenDemo(), nullptr);
        EXPECT_EQ(Bags().PlayFill(mFill, zone), 6);
        EXPECT_EQ(mFill->mProgress, 0);
        // Mistakes are a share of all cases, like the progress: six spoiled out of six give 1, not
        // 6.
        EXPECT_DOUBLE_EQ(mFill->mMistakes, 1);
        EXPECT_EQ(mFill->GetScore(), 0);
    }
}

TEST_F(FillTest, TheCaseFollowsTheMeterAndTheMeterStopsAtTheTop) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(RunUntil([&] { return mFill->mState == Fill::kReady; }));
    // Kept from the start, so the same case is watched throughout.
    DynamicWidget* cell = mFill->mCells[0];
    const Point corner = mFill->mBag->GetAbsolutePosition();
    const Point grip{corner.x + mFill->mBag->mWidth / 2, corner.y + mFill->mBag->mHeight / 3};
    MouseMove(*mGame, grip.x, grip.y);
    RunUpdates(*mGame);
    MouseDown(*mGame, grip.x, grip.y);
    std::vector<int> frames;
    // The button stays down for all 150 updates, long enough for the meter to reach its top and be
    // held there.
    for (int tick = 0; tick < 150; ++tick) {
        RunUpdates(*mGame);
        if (frames.empty() || frames.back() != cell->GetFrame())
            frames.push_back(cell->GetFrame());
        if (tick == 55)
            ExpectScreen("fill_green");
    }
    // Frames are noted only on a change, so this also shows that none is skipped or comes back.
    EXPECT_THAT(frames, testing::ElementsAre(0, 1, 2));
    EXPECT_DOUBLE_EQ(mFill->mMeter->mValue, 1);
    EXPECT_EQ(mFill->mBag->mSqueezeFrame, 2);
    MouseUp(*mGame, grip.x, grip.y);
    RunUpdates(*mGame);
    // The release ends the first case even with the meter full, and the next one is up.
    EXPECT_EQ(mFill->mCell, 1);
}

TEST_F(FillTest, AMissingColsCountsAsOne) {
    ASSERT_NE(OpenTrays({{L"count", L"2"}, {L"rows", L"3"}}), nullptr);
    // Three rows of one column make 3 cases a tray; two trays make the 6 below.
    EXPECT_EQ(mFill->mCells.size(), 3u);
    EXPECT_EQ(mFill->mItemCount, 6);
    EXPECT_EQ(Bags().PlayFill(mFill, 1), 6);
    EXPECT_EQ(mFill->GetScore(), 100);
}

TEST_F(FillTest, APressWhileTheTrayComesInDoesNothing) {
    // Slow enough that the tray is still on its way when play begins; set before the step opens.
    Definition(L"fill")[L"tray-speed"] = L"1";
    ASSERT_NE(OpenTrays({{L"count", L"1"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_TRUE(mFill->mTray->IsMoving());
    EXPECT_FALSE(mFill->mBag->mVisible);
    const Point mid = mFill->mTray->GetAbsolutePosition();
    ClickAt({mid.x + 100, mid.y + 70});
    EXPECT_EQ(mFill->mState, Fill::kWaitingForTray);
    // Neither a good nor a spoiled case may be counted.
    EXPECT_EQ(mFill->mProgress + mFill->mMistakes, 0);
}

TEST_F(FillTest, TheResultHoldsEveryCellAsItEndedAndEmptyOnesForTraysNeverShown) {
    ASSERT_NE(OpenTrays({{L"count", L"3"}, {L"cols", L"2"}}), nullptr);
    // The first tray: one case filled right, one over-filled; it then slides away.
    for (const int zone : {1, 2}) {
        ASSERT_TRUE(RunUntil([&] { return mFill->IsPlaying() && mFill->mState == Fill::kReady; }));
        // Holds while the zone is below the wanted one and lets go on reaching it, with 500 as the
        // limit.
        Bags().HoldBagOf(
            mFill, mFill->mBag, [&] { return mFill->mMeter->GetZoneIndex() < zone; }, 500);
    }
    // The second tray: its first case filled right, the other still empty.
    ASSERT_TRUE(RunUntil([&] { return mFill->mState == Fill::kReady && mFill->mAllCells.size() == 4; }));
    Bags().HoldBagOf(
        mFill, mFill->mBag, [&] { return mFill->mMeter->GetZoneIndex() < 1; }, 500);
    // The index starts again with each tray, so 1 means one case of the second tray is done.
    ASSERT_EQ(mFill->mCell, 1);
    // The list keeps its entry after the widget is gone, so the result has to come from what was
    // recorded and not from the widget.
    ASSERT_EQ(mFill->mAllCells[0].Get(), nullptr) << "the first tray has gone";

    std::vector<Image*> images;
    mFill->GetResultImages(images);
    // The third tray never came in: two more empty cases.
    const std::vector<int> frames = {Fill::kFilled, Fill::kOverfilled, Fill::kFilled,
                                     Fill::kEmpty,  Fill::kEmpty,      Fill::kEmpty};
    ASSERT_EQ(images.size(), frames.size());
    Image& food = *LookupImage(L"batter_case");
    const int width = food.GetFrameWidth();
    const int height = food.GetFrameHeight();
    // Reads one frame out of the strip: with a width of 100, frame 2 begins at x 200.
    const auto frameBits = [&](int frame) {
        std::vector<uint32_t> bits;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bits.push_back(PixelAt(food, frame * width + x, y));
        return bits;
    };
    // Were the frames alike, the comparison below would pass for the wrong one too.
    ASSERT_NE(frameBits(Fill::kEmpty), frameBits(Fill::kFilled))
        << "the frames must differ for the test to tell";
    ASSERT_NE(frameBits(Fill::kFilled), frameBits(Fill::kOverfilled));
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(images[i], nullptr);
        ASSERT_EQ(images[i]->GetWidth(), width);
        ASSERT_EQ(images[i]->GetHeight(), height);
        EXPECT_EQ(PixelsOf(*images[i]), frameBits(frames[i])) << "frame " << frames[i];
    }
}

TEST_F(FillTest, TheStepEndsOnlyOnceTheLastTrayHasSlidAway) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(Bags().PlayFill(mFill, 1), 6);
    // The player stops at the first update the step is finished.
    for (const WeakRef<DynamicWidget>& cell : mFill->mAllCells) {
        // A case that is gone, or whose tray has been taken off the screen, needs no check.
        const auto* tray = cell.Get() ? dynamic_cast<const Widget*>(cell.Get()->mParent) : nullptr;
        if (tray && tray->mParent) {
            // The right edge decides: a tray 300 wide has to be at x -300 or further left.
            EXPECT_LE(tray->mX + tray->mWidth, 0) << "its tray is still on the screen, at " << tray->mX;
        }
    }
}

TEST_F(FillTest, CellsWithoutAPictureStillPlayToTheEnd) {
    ASSERT_NE(OpenTrays({{L"count", L"1"}, {L"food", L"no_such_case"}}), nullptr);
    // One tray with rows and cols both left out holds a single case.
    EXPECT_EQ(Bags().PlayFill(mFill, 1), 1);
    std::vector<Image*> images;
    mFill->GetResultImages(images);
    // Without a picture the list stays empty and gets no null entries.
    EXPECT_TRUE(images.empty());
}

TEST_F(FillTest, NoTraysEndsAtTheFirstUpdate) {
    ASSERT_NE(OpenTrays({{L"count", L"0"}}), nullptr);
    // A single update is enough; there is no wait for play to begin.
    RunUpdates(*mGame);
    EXPECT_TRUE(mFill->IsFinished());
}

} // namespace
} // namespace larkmead::test
