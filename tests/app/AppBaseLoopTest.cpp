#include "app/ProbeWidget.h"
#include "platform/d3d9/TestHooks.h"
#include "support/TestApp.h"

#include <gmock/gmock.h>

#include <semaphore>

namespace larkmead::test {
namespace {

class LoadingApp : public TestApp {
public:
    LoadingApp() : TestApp(Uninitialized{}) { Initialize(); }

    void LoadInBackground() override { mMayFinish.acquire(); }
    void OnLoadingFinished() override {
        EXPECT_TRUE(IsMainThread());
        ++mHandOvers;
    }
    void LetLoadingFinish() {
        mMayFinish.release();
        FinishLoading(*this);
    }

    std::binary_semaphore mMayFinish{0};
    int mHandOvers = 0;
};

class AppBaseLoop : public testing::Test {
protected:
    /// How much a counter grows while the loop runs.
    int Growth(const int& counter, int milliseconds) {
        const int before = counter;
        RunLoopFor(mApp, milliseconds);
        return counter - before;
    }
    void DrawEveryUpdate() {
        mProbe.mOnUpdate = [this] { mProbe.MarkDirty(); };
    }

    LoadingApp mApp;
    ProbeWidget& mProbe = ProbeWidget::AddTo(mApp);
};

TEST_F(AppBaseLoop, RunsAHundredUpdatesAndSixtyFramesASecondInEitherScreenMode) {
    mApp.LetLoadingFinish();
    DrawEveryUpdate();
    for (const bool windowed : {true, false}) {
        mApp.SwitchScreenMode(windowed);
        mProbe.mFractions.clear();
        const int drawsBefore = mApp.mDrawCount;
        EXPECT_NEAR(Growth(mProbe.mUpdateCount, 2000), 200, 2);
        EXPECT_NEAR(mApp.mDrawCount - drawsBefore, 120, 2);
        EXPECT_NEAR(mProbe.mFractions.size(), 120, 2);
        EXPECT_THAT(mProbe.mFractions, testing::Each(testing::FloatEq(1000 / 600.0f)));
    }
}

TEST_F(AppBaseLoop, TheSpeedHoldsWhenUpdatesTakeTimeAndFollowsTheMultiplier) {
    mApp.LetLoadingFinish();
    mProbe.mOnUpdate = [this] { mApp.mClock.Advance(7); };
    EXPECT_NEAR(Growth(mApp.mUpdateCount, 10'000), 1000, 3);
    mApp.mUpdateMultiplier = 0.25;
    EXPECT_NEAR(Growth(mApp.mUpdateCount, 10'000), 250, 3);
}

TEST_F(AppBaseLoop, AStallIsCaughtUpFor200MillisecondsWithDrawsInBetween) {
    mApp.mVSyncUpdates = false;
    mApp.LetLoadingFinish();
    DrawEveryUpdate();
    const int updatesBefore = mApp.mUpdateCount;
    mApp.mClock.Advance(1000);
    while (mApp.mSleepCount == 0)
        mApp.StepMainLoop();
    EXPECT_EQ(mApp.mUpdateCount - updatesBefore, 20);
    EXPECT_EQ(mApp.mDrawCount, 3);
}

TEST_F(AppBaseLoop, WhileLoadingFramesAreSpacedAndTheEndIsHandedOverOnce) {
    mApp.mTotalLoadingTasks = 4;
    mApp.mFinishedLoadingTasks = 1;
    EXPECT_EQ(mApp.GetLoadingProgress(), 0.0);
    mApp.StartLoadingThread();
    DrawEveryUpdate();
    EXPECT_NEAR(Growth(mApp.mDrawCount, 1000), 20, 1);
    EXPECT_NEAR(mApp.mUpdateCount, 100, 2);
    EXPECT_EQ(mApp.GetLoadingProgress(), 0.25);
    EXPECT_EQ(mApp.mHandOvers, 0);

    mApp.LetLoadingFinish();
    EXPECT_NEAR(Growth(mApp.mDrawCount, 500), 30, 2);
    EXPECT_EQ(mApp.GetLoadingProgress(), 1.0);
    EXPECT_EQ(mApp.mHandOvers, 1);
}

TEST_F(AppBaseLoop, TheLoadingThreadIsLeftTwiceTheWorkingTimeUpToALimit) {
    mApp.StartLoadingThread();
    for (const auto& [work, pause] : {std::pair{4, 8}, {400, 250}}) {
        uint32_t workDone = 0;
        mProbe.mOnUpdate = [&, work = work] {
            mApp.mClock.Advance(work);
            workDone = os::GetTickCount();
        };
        mApp.PumpUntilUpdated();
        EXPECT_EQ(os::GetTickCount() - workDone, static_cast<uint32_t>(pause));
    }
    mProbe.mOnUpdate = {};
    mApp.LetLoadingFinish();
}

TEST_F(AppBaseLoop, AStillScreenIsRedrawnOnceASecondAndAMinimisedOneNever) {
    EXPECT_EQ(Growth(mProbe.mDraws, 2500), 3);
    Send(mApp, os::WM_SIZE, os::SIZE_MINIMIZED);
    const int widgetUpdates = mProbe.mUpdateCount;
    EXPECT_NEAR(Growth(mApp.mUpdateCount, 2000), 200, 2);
    EXPECT_EQ(mProbe.mUpdateCount, widgetUpdates);
    EXPECT_EQ(mProbe.mDraws, 3);
}

TEST_F(AppBaseLoop, OneStepRunsOneUpdateAndHalts) {
    mApp.mStepMode = StepMode::OneStep;
    EXPECT_EQ(Growth(mApp.mUpdateCount, 1000), 1);
    EXPECT_THAT(mProbe.mFractions, testing::ElementsAre(1.0f));
    EXPECT_EQ(mProbe.mDraws, 1);
}

TEST_F(AppBaseLoop, AnIdleWindowSleepsUntilTheNextInput) {
    os::SetHeadlessDesktop({.screenSaver = {.timeoutSeconds = 10}});
    EXPECT_NEAR(Growth(mApp.mUpdateCount, 8000), 800, 2);
    RunLoopFor(mApp, 1100);
    EXPECT_EQ(Growth(mApp.mUpdateCount, 5000), 0);
    EXPECT_EQ(Growth(mProbe.mDraws, 5000), 0);

    MouseMove(mApp, 5, 5);
    EXPECT_GT(Growth(mProbe.mDraws, 1100), 0);
    EXPECT_NEAR(Growth(mApp.mUpdateCount, 1000), 100, 2);
}

TEST_F(AppBaseLoop, ALostDeviceIsMadeAnewEvenAfterAFailedTry) {
    const d3d9::ScopedAdapterProfile resetHooks;
    d3d9::FailNextCall(d3d9::Call::Present);
    d3d9::FailNextCall(d3d9::Call::CreateDevice);
    RunLoopFor(mApp, 200);
    EXPECT_EQ(mProbe.mDraws, 2);
    EXPECT_EQ(mApp.mWindow->GetFrame().pixels.at(0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(mApp.Popups().empty());
}

TEST_F(AppBaseLoop, TheOverlayFollowsTheMouseOverAStillScreen) {
    mApp.mShowOverlay = true;
    mApp.mOverlayKind = OverlayKind::MousePosition;
    const std::vector<uint32_t> before = ScreenPixels(mApp);
    EXPECT_EQ(ScreenPixel(mApp, 789, 589), 0xFF000000);
    EXPECT_EQ(ScreenPixel(mApp, 790, 590), 0xFFFF0000);
    MouseMove(mApp, 123, 456);
    EXPECT_TRUE(ScreenPixels(mApp) != before);
}

} // namespace
} // namespace larkmead::test
