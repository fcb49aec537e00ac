/*
 * Plays the grinding step, where a pestle strikes one heap after another with a force read from a
 * swinging meter. The zone the meter is in at the blow decides whether the heap stays as it is, is
 * ground or is splattered. During a blow the pestle is hidden and the meter stands still; when the
 * pestle returns, the next blow can be struck. The tests strike through the scripted player or set
 * the meter directly to check its zones.
 */
#include "minigames/KindFixture.h"

#include "cooking/VerticalMeter.h"
#include "minigames/cutting/Grind.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class GrindTest : public KindTest {
protected:
    /// "Red Dip" grinds two heaps of peppercorns.
    Grind* OpenDemo() { return mGrind = Open<Grind>(L"red_dip", 2); }

    // Builds the step element first and then one child element for each heap, 100 pixels apart:
    // two heaps lie at x 300 and 400. With `foods` 0 the step has no children at all.
    Grind* OpenOwn(int foods, AttributeMap step = {}) {
        AttributeMap attributes{{L"name", L"grind"},        {L"time", L"6000"}, {L"food", L"pepper"},
                                {L"meter-speed", L"0.025"}, {L"good", L"0.5"},  {L"bad", L"0.8"}};
        for (auto& [key, value] : step)
            attributes[key] = value;
        ScriptElements elements{{.attributes = std::move(attributes)}};
        for (int i = 0; i < foods; ++i)
            elements.push_back(
                {.attributes = {{kTagKey, L"f"}, {L"x", std::to_wstring(300 + 100 * i)}, {L"y", L"315"}}});
        return mGrind = OpenStep<Grind>(std::move(elements));
    }

    // Strikes while the meter is in the given zone: 0 too weak, 1 right, 2 too strong. False means
    // that no blow was struck, which callers use to stop.
    bool Pound(int zone) { return Player().Pound(mGrind, zone); }

    Grind* mGrind = nullptr;
};

TEST_F(GrindTest, AGoodPlayerGrindsEveryHeapInTheGreenForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_EQ(mGrind->mFoods.size(), 2u);
    EXPECT_EQ(mGrind->mItemCount, 2);
    ASSERT_TRUE(WaitUntilPlaying());
    // The pestle hovers over the current heap, the meter beside it.
    const DynamicWidget* first = mGrind->mFoods[0];
    // The offset counts from the heap's centre: a heap at 300 with a width of 60 and an offset of
    // -20 puts the pestle at 310.
    EXPECT_EQ(mGrind->mPestle->mX, first->mX + first->mWidth / 2 + mGrind->mPestleDx);
    EXPECT_EQ(mGrind->mMeter->mX, mGrind->mPestle->mX + mGrind->mPestle->mWidth + mGrind->mMeterDx);
    ExpectScreen("grind_swinging");
    EXPECT_EQ(Player().PlayWell(mGrind), 2);
    ASSERT_TRUE(mGrind->IsFinished());
    EXPECT_FALSE(mGrind->mTimedOut);
    EXPECT_EQ(mGrind->mProgress, 1);
    EXPECT_EQ(mGrind->mMistakes, 0);
    for (const DynamicWidget* food : mGrind->mFoods)
        EXPECT_EQ(food->GetFrame(), 1) << "ground";
    EXPECT_EQ(mGrind->GetScore(), 100);
}

TEST_F(GrindTest, EachZoneOfTheMeterPlaysItsOwnBlow) {
    struct Case {
        int zone;
        bool movesOn;
        int frame;
        double progress;
        double mistakes;
    };
    // Too weak: the pestle rises again over the same heap. Right: ground. Too strong: splattered.
    const Case cases[] = {{0, false, 0, 0, 0}, {1, true, 1, 0.5, 0}, {2, true, 2, 0, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ASSERT_NE(OpenOwn(2), nullptr);
        ASSERT_TRUE(WaitUntilPlaying());
        // Kept from before the blow, because mCurrent may move on to the next heap.
        DynamicWidget* food = mGrind->mFoods[0];
        ASSERT_TRUE(Pound(c.zone));
        EXPECT_FALSE(mGrind->mPestle->mVisible) << "no second blow while one plays";
        EXPECT_EQ(mGrind->mMeterVelocity, 0) << "the meter stands still";
        // The pestle's return marks the end of the blow, when its result has been booked.
        ASSERT_TRUE(RunUntil([&] { return mGrind->mPestle->mVisible; }, 300));
        EXPECT_EQ(mGrind->mCurrent, c.movesOn ? 1 : 0);
        EXPECT_EQ(food->GetFrame(), c.frame);
        EXPECT_DOUBLE_EQ(mGrind->mProgress, c.progress);
        EXPECT_DOUBLE_EQ(mGrind->mMistakes, c.mistakes);
        EXPECT_NE(mGrind->mMeterVelocity, 0) << "and swings again";
    }
}

TEST_F(GrindTest, APlayerWhoPoundsTooHardSplattersEverythingForNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    // The blow is the loop's condition; the loop ends once there is nothing left to strike.
    while (Pound(2)) {
    }
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mGrind->mMistakes, 1);
    EXPECT_EQ(mGrind->mProgress, 0);
    EXPECT_EQ(mGrind->GetScore(), 0);
    ExpectScreen("grind_splattered");
}

TEST_F(GrindTest, TheMeterSwingsBetweenEmptyAndFull) {
    // From 0 the meter goes 0.3, 0.6, 0.9 and is then held at 1, and comes back the same way. A
    // full swing takes about 8 updates, so 40 cover several.
    ASSERT_NE(OpenOwn(1, {{L"meter-speed", L"0.3"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    bool reachedTop = false;
    bool cameBack = false;
    for (int i = 0; i < 40; ++i) {
        RunUpdates(*mGame);
        const double value = mGrind->mMeter->mValue;
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 1);
        reachedTop |= value == 1;
        // An empty meter counts only after the top was reached, since it may also be empty at the
        // start.
        cameBack |= reachedTop && value == 0;
    }
    EXPECT_TRUE(reachedTop);
    EXPECT_TRUE(cameBack);
}

TEST_F(GrindTest, TheZoneBoundsBelongToTheStrongerBlow) {
    ASSERT_NE(OpenOwn(1), nullptr);
    struct Case {
        double value;
        int zone;
    };
    // The data's values are read in single precision; the bounds are what the meter holds.
    const double good = mGrind->mMeter->mZoneBounds.at(0);
    const double bad = mGrind->mMeter->mZoneBounds.at(1);
    EXPECT_NEAR(good, 0.5, 1e-6);
    EXPECT_NEAR(bad, 0.8, 1e-6);
    const Case cases[] = {{0, 0}, {good - 1e-4, 0}, {good, 1}, {bad - 1e-4, 1}, {bad, 2}, {1, 2}};
    for (const Case& c : cases) {
        // Set directly with no update in between, so the swing cannot shift the value before the
        // zone is read.
        mGrind->mMeter->SetValue(c.value);
        EXPECT_EQ(mGrind->mMeter->GetZoneIndex(), c.zone) << c.value;
    }
}

TEST_F(GrindTest, AStepWithoutFoodEndsAtOnce) {
    ASSERT_NE(OpenOwn(0), nullptr);
    // One update is enough; no blow or running clock is needed to finish.
    RunUpdates(*mGame);
    EXPECT_TRUE(mGrind->IsFinished());
}

TEST_F(GrindTest, AMissingFoodPictureIsLoggedAndTheStepStillPlays) {
    ASSERT_NE(OpenOwn(1, {{L"food", L"gravel"}}), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("\"grind_gravel\" is missing"));
    // One blow in the right zone completes the single heap, even without its picture.
    EXPECT_EQ(Player().PlayWell(mGrind), 1);
    EXPECT_EQ(mGrind->GetScore(), 100);
}

} // namespace
} // namespace larkmead::test
