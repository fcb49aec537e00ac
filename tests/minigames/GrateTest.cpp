/*
 * Plays the grating step with scripted mouse input and compares the widgets' state with what the
 * player should see. A test opens a step through one of the fixture's helpers, waits until it is
 * playing, then rubs. Rubbing shrinks the food and fills a heap; a full heap locks the food and
 * shows a tap line, and tracing that line drops the heap into the bowl. The remaining tests feed
 * strokes or odd data straight in and check the resulting counts, warnings and score.
 */
#include "minigames/KindFixture.h"

#include "minigames/cutting/Grate.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace larkmead::test {
namespace {

class GrateTest : public KindTest {
protected:
    /// "Terrace Salad" grates 60 percent of its cheese.
    Grate* OpenDemo() { return mGrate = Open<Grate>(L"terrace_salad", 1); }

    // Opens a step built from defaults, with the entries of `step` laid over them. Passing
    // {{L"percent", L"0"}} replaces the 60 and keeps the time of 4000 and the cheese.
    Grate* OpenOwn(AttributeMap step = {}) {
        AttributeMap attributes{
            {L"name", L"grate"}, {L"time", L"4000"}, {L"food", L"cheese"}, {L"percent", L"60"}};
        // Assigning through the index overwrites a default; an insert would leave the old value in
        // place.
        for (auto& [key, value] : step)
            attributes[key] = value;
        return mGrate = OpenStep<Grate>({{.attributes = std::move(attributes)}});
    }

    // Refers to the step opened last. A test that opens steps in a loop must read it again after
    // each opening, along with the food widget it leads to.
    Grate* mGrate = nullptr;
};

TEST_F(GrateTest, AGoodPlayerRubsFastTapsEachHeapDownAndGratesWhatWasAsked) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    GrateableFood* food = mGrate->mFoodWidget;
    // Both measures are taken before the rub, because the widget itself changes while it is
    // grated.
    const int fullHeight = food->mHeight;
    const int bottom = food->mY + food->mHeight;
    Player().Rub(mGrate, 8);
    ASSERT_NE(mGrate->mTapPath.Get(), nullptr) << "a full heap asks for a tap";
    EXPECT_TRUE(food->mDisabled);
    EXPECT_EQ(mGrate->mBuildup->mAmount, 1);
    EXPECT_EQ(mGrate->mShreds, mGrate->mBowlQuantity) << "a full heap's shreds lie in the bowl";
    EXPECT_LT(food->mHeight, fullHeight);
    // y grows downward, so the sum stays put when the top moves down by what the height loses: a
    // height going from 100 to 90 needs mY to rise by 10.
    EXPECT_EQ(food->mY + food->mHeight, bottom) << "the food shrinks from the top";
    ExpectScreen("grate_heap_full");

    // While the tap line is shown the food cannot be moved and nothing is grated.
    const double progress = mGrate->mProgress;
    const int x = food->mX;
    // The same speed that filled the heap before, so the disabled food is what stops the progress
    // here, not a stroke that is too slow.
    Player().Rub(mGrate, 8, 30);
    EXPECT_EQ(food->mX, x);
    EXPECT_EQ(mGrate->mProgress, progress);

    Player().TapHeap(mGrate);
    EXPECT_EQ(mGrate->mBuildup->mAmount, 0);
    EXPECT_EQ(mGrate->mBuildup->mFallState, GraterBuildup::kResting);
    Player().PlayWell(mGrate);
    ASSERT_TRUE(mGrate->IsFinished());
    EXPECT_FALSE(mGrate->mTimedOut);
    // Grating goes in whole steps, so the last one may carry the remainder past the target.
    // Progress must still read exactly 1.
    EXPECT_LE(food->mRemainder, food->mTarget);
    EXPECT_EQ(mGrate->mProgress, 1);
    EXPECT_EQ(mGrate->GetScore(), 100);
}

TEST_F(GrateTest, AFullHeapTappedDownIsSeenFallingIntoTheBowl) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Player().Rub(mGrate, 8);
    ASSERT_NE(mGrate->mTapPath.Get(), nullptr);
    // Traces the line directly instead of calling TapHeap, which comes back with the heap already
    // resting. Here the shreds must still be in the air.
    Drag(TracePoints(*mGrate->mTapPath.Get()));
    ASSERT_EQ(mGrate->mTapPath.Get(), nullptr) << "the tap was traced";

    const Image* particleImage = LookupImage(L"grate_cheese_fall_particle");
    std::vector<DynamicWidget*> particles;
    for (Widget* child : mGrate->GetChildren()) {
        auto* widget = dynamic_cast<DynamicWidget*>(child);
        // Shreds are recognised by sharing the looked-up image. One already marked for removal can
        // still be among the children and is left out.
        if (widget && widget->mImage == particleImage && !widget->mPendingRemoval)
            particles.push_back(widget);
    }
    // Each one between the grater's bottom edge and where it lands shows on the screen: hiding it changes
    // what is drawn there.
    ASSERT_FALSE(mGrate->mBuildup->GetChildren().empty());
    const Widget* grater = mGrate->mBuildup->GetChildren().front();
    const int graterBottom = grater->GetAbsolutePosition().y + grater->mHeight;
    int checked = 0;
    for (DynamicWidget* particle : particles) {
        // Skips shreds still above the grater's lower edge and those within 2 pixels of landing.
        // With an edge at 300 and a landing height of 400, a shred at 397 is checked, while 299
        // and 398 are not.
        if (particle->mY < graterBottom || particle->mY + 2 >= mGrate->mFallingY)
            continue;
        ++checked;
        // No update is run between the two captures, so a difference comes from hiding this shred
        // and not from others moving on.
        const std::vector<uint32_t> shown = ScreenPixels(*mGame);
        particle->SetVisible(false);
        mGrate->MarkDirty();
        const std::vector<uint32_t> hidden = ScreenPixels(*mGame);
        particle->SetVisible(true);
        mGrate->MarkDirty();
        int differing = 0;
        // The bounds are cut to the 800 by 600 screen, since a shred partly outside would index
        // beyond the pixels. They lie row by row: x 5, y 2 is entry 1605.
        for (int y = std::max(particle->mY, 0); y < std::min(particle->mY + particle->mHeight, 600); ++y) {
            for (int x = std::max(particle->mX, 0); x < std::min(particle->mX + particle->mWidth, 800); ++x)
                differing += shown[y * 800 + x] != hidden[y * 800 + x] ? 1 : 0;
        }
        EXPECT_GT(differing, 0) << "the shred falling at " << particle->mX << "," << particle->mY;
    }
    // Without this the test would pass with nothing checked if the loop skipped all the shreds.
    EXPECT_GE(checked, mGrate->mBuildupParticles / 2);
}

TEST_F(GrateTest, APlayerWhoRubsSlowlyGratesNothingBeforeTheClockRunsOut) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // One pixel an update stays below a step length over ten positions.
    Player().Rub(mGrate, 1, 1000);
    EXPECT_EQ(mGrate->mTapPath.Get(), nullptr);
    EXPECT_EQ(mGrate->mProgress, 0);
    EXPECT_EQ(mGrate->mFoodWidget->mRemainder, 1);
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_TRUE(mGrate->mTimedOut);
    EXPECT_EQ(mGrate->GetScore(), 0);
}

// Compares the oldest with the newest position, in either direction, and divides by the step
// length. From 300 to 339 is 39 pixels, so 3 steps; 300 to 420 would be 12 and is held at 4; going
// to 360 and back nets 0. At one pixel an update, ten positions span 9 pixels, which is no step.
TEST_F(GrateTest, StrokeStepsCountTheTravelOfTheLastTenPositionsUpToFour) {
    ASSERT_NE(OpenOwn(), nullptr);
    GrateableFood* food = mGrate->mFoodWidget;
    struct Case {
        std::deque<int> recent;
        int steps;
    };
    // "grate-speed" is 10.
    const Case cases[] = {{{}, 0},         {{300}, 0},      {{300, 309}, 0},
                          {{300, 310}, 1}, {{330, 300}, 3}, {{300, 339}, 3},
                          {{300, 340}, 4}, {{300, 420}, 4}, {{300, 360, 300}, 0}};
    for (const Case& c : cases) {
        food->mRecent = c.recent;
        EXPECT_EQ(food->CountStrokeSteps(), c.steps) << testing::PrintToString(c.recent);
    }
}

TEST_F(GrateTest, BadNumbersInTheDataNeitherDivideByZeroNorHang) {
    struct Case {
        const wchar_t* grateSpeed;
        const wchar_t* percent;
        bool endsAtOnce;
        const char* warning;
    };
    const Case cases[] = {
        {L"0", L"60", false, "\"grate-speed\" is 0"},
        {L"-5", L"60", false, "\"grate-speed\" is -5"},
        {L"10", L"0", true, nullptr},
        {L"10", L"150", false, "asks for 150 percent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.grateSpeed) + L" " + c.percent));
        // Must be set before the step is opened, as the food takes its step length from it. The
        // change outlives the round, which is why the later rows state 10 again.
        Definition(L"grate")[L"grate-speed"] = c.grateSpeed;
        ASSERT_NE(OpenOwn({{L"percent", c.percent}}), nullptr);
        // A row without a warning holds null, which must not reach HasSubstr.
        if (c.warning) {
            EXPECT_THAT(mLog.Warnings(), testing::HasSubstr(c.warning));
        }
        EXPECT_GE(mGrate->mFoodWidget->mStepLength, 1);
        ASSERT_TRUE(WaitUntilPlaying());
        RunUpdates(*mGame, 2);
        EXPECT_EQ(mGrate->IsFinished(), c.endsAtOnce);
        // Catches a progress worked out as a share of nothing, where 0 / 0 gives NaN.
        EXPECT_TRUE(std::isfinite(mGrate->mProgress));
        if (c.endsAtOnce) {
            EXPECT_EQ(mGrate->GetScore(), 100) << "nothing to grate is done at once";
        }
    }
}

TEST_F(GrateTest, APercentOfAHundredGratesTheWholeFood) {
    ASSERT_NE(OpenOwn({{L"percent", L"100"}, {L"time", L"0"}}), nullptr);
    EXPECT_EQ(mGrate->mFoodWidget->mTarget, 0);
    Player().PlayWell(mGrate);
    ASSERT_TRUE(mGrate->IsFinished());
    // The remainder may end below 0, but the height must stop at 0.
    EXPECT_LE(mGrate->mFoodWidget->mRemainder, 0);
    EXPECT_EQ(mGrate->mFoodWidget->mHeight, 0);
}

TEST_F(GrateTest, AMissingFoodPictureIsLoggedAndTheStepStillPlays) {
    ASSERT_NE(OpenOwn({{L"food", L"soap"}}), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("\"chunk_soap\" is missing"));
    RunUpdates(*mGame, 5);
    EXPECT_FALSE(mGrate->IsFinished());
}

} // namespace
} // namespace larkmead::test
