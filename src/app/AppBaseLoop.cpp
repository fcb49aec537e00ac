/*
 * Runs the game from start to exit and paces its updates by measured time. Each StepMainLoop moves
 * mUpdateState on: input is handled until none is waiting, then an update falls due, its fraction
 * follows, and the cycle begins again. mFrameTimeAccumulator holds the real time not yet turned
 * into updates; when it is too short for one, the loop draws or sleeps. A loading thread works
 * alongside, and its end is taken up on the main thread just before an update.
 */
#include "app/AppBase.h"

#include "platform/audio/MusicInterface.h"
#include "platform/crash/Crash.h"
#include "platform/os/Log.h"
#include "platform/os/Window.h"
#include "platform/text/Format.h"
#include "render/D3DInterface.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

namespace {

/// After a longer stall the game slows down instead of jumping.
constexpr double kMaxCatchUpMilliseconds = 200;
constexpr int kMaxUpdatesWithoutDraw = 10;
constexpr int kMaxYieldMilliseconds = 250;

} // namespace

void AppBase::Run() {
    if (mShuttingDown)
        return;

    StartCursorThread();
    if (mAutoStartLoadingThread)
        StartLoadingThread();
    mWindow->Show();
    mWindow->Raise();

    const uint32_t start = os::GetTickCount();
    mRunning = true;
    mLastInputTick = start;
    RunMainLoop();

    ProcessDeferredDeletions();
    mRunning = false;
    // The game may be left while loading still runs. The thread is joined first, so it cannot work
    // on during the final steps, and a std::thread destroyed unjoined would end the program.
    WaitForLoadingThread();
    PrintStatistics(os::GetTickCount() - start);
    OnPreTerminate();
    SaveSettings();
}

void AppBase::PrintStatistics(uint32_t elapsed) const {
    os::DebugPrint(text::Format("Seconds       = %g\r\n", elapsed / 1000.0));
    os::DebugPrint(text::Format("Sleep Count   = %d\r\n", mSleepCount));
    os::DebugPrint(text::Format("Update Count  = %d\r\n", mUpdateCount));
    os::DebugPrint(text::Format("Draw Count    = %d\r\n", mDrawCount));
    os::DebugPrint(text::Format("Draw Time     = %d\r\n", mTotalDrawTime));
    os::DebugPrint(text::Format("Screen Blt    = %d\r\n", mLastPresentTime));
    // A rate over busy time, not over the whole run: 300 draws in 6000 ms give 50. The product is
    // 64 bits wide so that long runs do not overflow.
    if (const uint32_t busy = mTotalDrawTime + mLastPresentTime; busy > 0)
        os::DebugPrint(text::Format("Avg FPS       = %d\r\n", mDrawCount * int64_t{1000} / busy));
}

void AppBase::RunMainLoop() {
    while (!mShuttingDown) {
        // Cleared only here, so that a set flag ends each nested loop on the way out before the
        // outermost one goes on.
        mExitToTop = false;
        PumpUntilUpdated();
    }
}

// Returns true once an update has run, and false if mExitToTop ended the loop first.
bool AppBase::PumpUntilUpdated() {
    bool updated = false;
    while (!updated)
        if (!StepMainLoop(&updated))
            return false;
    return true;
}

bool AppBase::StepMainLoop(bool* updated) {
    if (updated)
        *updated = false;
    // Leaves before the depth is raised, which keeps the count balanced.
    if (mExitToTop)
        return false;

    if (mUpdateState == UpdateState::Done)
        mUpdateState = UpdateState::Messages;
    ++mUpdateDepth;
    if (mUpdateState == UpdateState::Messages) {
        PumpMessages();
        // Takes one message per step and stays in this state while others wait, so input is used
        // up before the next update.
        if (!DispatchDeferredInput(true))
            mUpdateState = UpdateState::UpdateDue;
    } else if (mStepMode == StepMode::Normal) {
        // PaceFrame can also return true after only drawing or sleeping, so the count shows
        // whether an update ran.
        const int countBefore = mUpdateCount;
        PaceFrame(true);
        if (updated)
            *updated = mUpdateCount != countBefore;
    } else if (mStepMode == StepMode::Halted) {
        SleepInLoop(mFrameTime);
        mUpdateState = UpdateState::Done;
    } else {
        // Halted again before the work starts, so one request runs exactly one update. Drawing is
        // called directly because PaceFrame is not used here.
        mStepMode = StepMode::Halted;
        TickWithLoadCheck();
        TickFraction(1.0f);
        ProcessDeferredDeletions();
        DrawDirtyWidgets();
    }
    --mUpdateDepth;
    return true;
}

// Frames are paced by measured time in every screen mode, so the game's speed does not depend on the display.
bool AppBase::PaceFrame(bool allowSleep) {
    if (mShutdownRequested) {
        // The thread that gave up may have said why.
        ShowPendingBoxes();
        RequestShutdown();
        return true;
    }

    const double baseFramePeriod = mVSyncUpdates ? 1000.0 / mRefreshRate : mFrameTime;
    // A frame time of 10 ms with a multiplier of 2 gives 5 ms. A multiplier of 0 or less stops
    // updates below, before the period is used.
    const double framePeriod = baseFramePeriod / mUpdateMultiplier;
    const uint32_t start = os::GetTickCount();
    int slept = 0;
    UpdateFrameTimeAccumulator();

    if (mUpdateMultiplier <= 0) {
        mUpdateState = UpdateState::Done;
    } else if (mUpdateState == UpdateState::Fraction) {
        // With updates of 10 ms on a 60 Hz display a frame is worth about 1.67 updates.
        FinishFrame(framePeriod, static_cast<float>(baseFramePeriod / mFrameTime));
    } else if (!RunDueUpdate(framePeriod)) {
        mUpdateState = UpdateState::Done;
        mNonDrawCount = 0;
        if (mHasPendingDraw) {
            DrawDirtyWidgets();
        } else if (mFrameTimeAccumulator < framePeriod) {
            if (!allowSleep)
                return false;
            // Rounded up, or the loop would spin through the last fraction of a millisecond. The accumulator
            // takes the excess off the next frame.
            slept = static_cast<int>(std::ceil(framePeriod - mFrameTimeAccumulator));
            ++mSleepCount;
            SleepInLoop(slept);
        }
    }

    if (mYieldToLoading) {
        // Leaves the loading thread about twice the time this thread has just worked.
        const int busy = static_cast<int>(os::GetTickCount() - start) - slept;
        // With 20 ms of work and 10 ms already slept, 30 ms more are left to loading. An extra of
        // exactly 0 still gives up the rest of the time slice.
        const int extra = std::min(2 * busy - slept, kMaxYieldMilliseconds);
        if (extra >= 0) {
            if (!allowSleep)
                return false;
            SleepInLoop(extra);
        }
    }
    ProcessDeferredDeletions();
    return true;
}

// Returns true only if an update ran. At a multiplier of 1 the tenth count without a draw is
// refused, so a slow machine still shows frames; at 2 it is the twentieth. Before loading is done
// there is no such limit.
bool AppBase::RunDueUpdate(double framePeriod) {
    if (mUpdateState != UpdateState::UpdateDue)
        return false;
    const bool drawOverdue =
        ++mNonDrawCount >= std::ceil(kMaxUpdatesWithoutDraw * mUpdateMultiplier) && mLoaded;
    if (drawOverdue || mFrameTimeAccumulator < framePeriod)
        return false;

    const bool ticked = TickWithLoadCheck();
    mHasPendingDraw = true;
    if (ticked)
        mUpdateState = UpdateState::Fraction;
    else
        mFrameTimeAccumulator = 0; // Suspended time is not owed; the loop sleeps through it.
    return ticked;
}

// A frame is worth `step` updates, of which one has run.
void AppBase::FinishFrame(double framePeriod, float step) {
    mUpdateState = UpdateState::Done;
    mFrameTimeAccumulator -= framePeriod;
    // At 1.67 updates a frame, 0.67 is carried over. The next frame makes that 1.33, so one extra
    // update runs and 0.33 remains.
    mPendingUpdates += step - 1.0;
    ProcessDeferredDeletions();
    while (mPendingUpdates >= 1.0) {
        mPendingUpdates -= 1.0;
        ++mNonDrawCount;
        if (!TickWithLoadCheck())
            break;
        ProcessDeferredDeletions();
    }
    TickFraction(step);
    ProcessDeferredDeletions();
}

void AppBase::SleepInLoop(int milliseconds) {
    if (mWindow && milliseconds > 0)
        mWindow->Wait(milliseconds);
    else
        os::Sleep(milliseconds);
}

void AppBase::UpdateFrameTimeAccumulator() {
    const uint32_t now = os::GetTickCount();
    // The first call has nothing to measure from and only notes the time. With 180 ms owed and 50
    // more passed, the result is held at 200.
    if (mLastTimeCheck)
        mFrameTimeAccumulator =
            std::min(mFrameTimeAccumulator + (now - *mLastTimeCheck), kMaxCatchUpMilliseconds);
    mLastTimeCheck = now;
}

// Forgets the time owed, so that a long pause is not made up for with a burst of updates.
void AppBase::ResetFrameTiming() {
    mLastTimeCheck = os::GetTickCount();
    mFrameTimeAccumulator = 0;
}

bool AppBase::TickWithLoadCheck() {
    if (mIdleSuspended)
        return false;
    // Taken up here so that OnLoadingFinished runs on the main thread; mLoaded makes it happen
    // once.
    if (mLoadingThreadFinished && !mLoaded) {
        mLoaded = true;
        mYieldToLoading = false;
        UpdateScreenSaverPermission();
        OnLoadingFinished();
    }
    TickAll();
    return true;
}

void AppBase::TickAll() {
    ++mUpdateCount;
    // Minimized, the widgets stand still, but music and the release of shared images carry on.
    if (!mMinimized)
        mWidgetManager->UpdateFrame();
    if (mMusicInterface)
        mMusicInterface->Update();
    ReleaseUnusedSharedImages();
}

void AppBase::TickFraction(float step) {
    if (mVSyncUpdates && !mMinimized)
        mWidgetManager->UpdateFrameFraction(step);
}

void AppBase::StartLoadingThread() {
    if (mLoadingThreadStarted)
        return;
    mYieldToLoading = true;
    mLoadingThreadStarted = true;
    mLoadingThread = std::thread(&AppBase::LoadingThreadProc, this);
}

void AppBase::LoadingThreadProc() {
    crash::PrepareThread();
    LoadInBackground();
    os::DebugPrint(text::Format("Resource Loading Time: %d\r\n", os::GetTickCount() - mStartTick));
    // Set last, as the main thread takes it to mean that loading is complete.
    mLoadingThreadFinished = true;
}

void AppBase::WaitForLoadingThread() {
    if (mLoadingThread.joinable())
        mLoadingThread.join();
}

void AppBase::OnLoadingFinished() {
    FlushQuadCache();
}

double AppBase::GetLoadingProgress() {
    if (mLoaded)
        return 1.0;
    // Read once, so that the zero test and the division see the same value while loading goes on.
    const int total = mTotalLoadingTasks;
    if (!mLoadingThreadStarted || total == 0)
        return 0.0;
    // Held at 1.0 in case more tasks finish than were announced: 30 of 40 gives 0.75, 50 of 40
    // gives 1.0.
    return std::min(static_cast<double>(mFinishedLoadingTasks) / total, 1.0);
}

} // namespace larkmead
