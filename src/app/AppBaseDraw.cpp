/*
 * Draws the widgets, decides whether the result is shown now, and recovers the graphics device
 * when showing fails. DrawDirtyWidgets leads through PresentDrawnFrame to PresentFrame, where a
 * failed present starts RecoverDevice. A drawn frame that may not be shown yet stays noted in
 * mPresentOwed for a later call. The same path checks once in a while whether the game should
 * suspend itself ahead of the screen saver.
 */
#include "app/AppBase.h"

#include "app/FrameRateOverlay.h"
#include "platform/os/Window.h"
#include "platform/text/Format.h"
#include "render/D3DInterface.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

namespace {

// All in milliseconds.
constexpr uint32_t kFullRedrawInterval = 1000;
constexpr uint32_t kIdleCheckInterval = 1000;
constexpr uint32_t kInactiveRecoveryInterval = 1000;
/// While loading, a frame counts as taking at least the first, and is followed by a pause of the second.
constexpr uint32_t kLoadingMinDrawTime = 15;
constexpr uint32_t kLoadingDrawPause = 35;

/// The game stops this long before the screen saver starts.
constexpr int kIdleLeadSeconds = 2;

// The signed difference survives the wrap of the tick counter: 0xFFFFFFF0 counts as 32 ms before
// 0x10. The two ticks must lie less than 2^31 ms apart.
bool IsBefore(uint32_t tick, uint32_t other) {
    return static_cast<int32_t>(tick - other) < 0;
}

} // namespace

bool AppBase::DrawDirtyWidgets() {
    mHasPendingDraw = false;
    if (mDeviceLost) {
        PresentFrame();
        return false;
    }

    if (mShowOverlay && mOverlayKind == OverlayKind::FrameRate)
        DrawFpsOverlay();
    else if (mShowOverlay)
        DrawMousePositionOverlay();

    const uint32_t now = os::GetTickCount();
    if (now - mLastIdleCheckTick > kIdleCheckInterval)
        CheckIdleSuspend(now);
    // Tested after the idle check, which may have changed mIdleSuspended just now.
    if (mIdleSuspended || mMinimized)
        return false;

    if (now - mLastDrawTick >= kFullRedrawInterval)
        mWidgetManager->MarkAllDirty();
    // While this is set PresentFrame does nothing, so code called from DrawScreen cannot show a
    // half-drawn frame.
    mIsDrawing = true;
    // Most of a frame is drawn as the last one was; the device draws only where that can change anything.
    mD3DInterface->BeginScreenFrame();
    mPresentOwed |= mWidgetManager->DrawScreen();
    mD3DInterface->EndScreenFrame();
    mIsDrawing = false;
    mPresentOwed |= mShowOverlay && GetOverlay().IsDirty();

    // While loading, frames are held back until mNextDrawTick. The debt stays set, so the frame is
    // shown later even if nothing new is drawn.
    if (!mPresentOwed || (IsLoadingThreadRunning() && IsBefore(now, mNextDrawTick)))
        return false;
    PresentDrawnFrame(now);
    return true;
}

void AppBase::PresentDrawnFrame(uint32_t drawStart) {
    mPresentOwed = false;
    ++mDrawCount;
    mTotalDrawTime += os::GetTickCount() - drawStart;
    if (mShowOverlay && mWidgetManager->mScreenImage)
        GetOverlay().DrawOnto(mWidgetManager->mScreenImage);

    // With a frame of 16 ms and the last one shown 10 ms ago, this waits 6 ms. The test also keeps
    // the unsigned subtraction from wrapping.
    if (mWaitForVSync && mIsPhysWindowed) {
        const uint32_t sinceLastFrame = os::GetTickCount() - mLastDrawTick;
        if (sinceLastFrame < mD3DInterface->GetFrameMillis())
            SleepInLoop(static_cast<int>(mD3DInterface->GetFrameMillis() - sinceLastFrame));
    }

    mLastDrawTick = os::GetTickCount();
    PresentFrame();
    UpdateFrameTimeAccumulator();
    const uint32_t end = os::GetTickCount();
    mLastPresentTime = end - mLastDrawTick;

    // A frame that took 10 ms counts as 15 and moves the next draw on by 50 ms; one of 40 ms moves
    // it by 75. Without loading, or when the schedule has fallen behind, the next draw is due at
    // once.
    mNextDrawTick += std::max(end - drawStart, kLoadingMinDrawTime) + kLoadingDrawPause;
    if (!IsLoadingThreadRunning() || IsBefore(mNextDrawTick, end))
        mNextDrawTick = end;
}

void AppBase::PresentFrame() {
    if (mIsDrawing || mShuttingDown || mIdleSuspended || !mD3DInterface)
        return;
    mDeviceLost = !mD3DInterface->Present();
    if (mDeviceLost)
        RecoverDevice();
    else
        mLastRecoveryTick.reset();
}

void AppBase::RecoverDevice() {
    const uint32_t now = os::GetTickCount();
    // An active game tries at each failed present. An inactive one tries only in a window and more
    // than a second after the last attempt, and a minimized one not at all.
    const bool retryDue = !mLastRecoveryTick || now - *mLastRecoveryTick > kInactiveRecoveryInterval;
    if (!(mActive || (mIsPhysWindowed && retryDue)) || mMinimized || mWindow->IsMinimized())
        return;
    mLastRecoveryTick = now;
    mWidgetManager->mScreenImage = nullptr;

    if (!mIsWindowed || WindowFitsDesktop()) {
        mD3DInterface->ReleaseDeviceObjects();
        if (InitDevice() == kInitOk)
            AttachScreenImage();
    } else if (mForceWindowed) {
        ShowPopupW(L"The desktop is too small for the game's window.");
        RequestShutdown();
    } else {
        // Also keeps DispatchKeyDown from switching back to a window that would not fit.
        mForceFullScreen = true;
        SwitchScreenMode(false);
    }
}

void AppBase::CheckIdleSuspend(uint32_t now) {
    mLastIdleCheckTick = now;
    const bool applies = mIsPhysWindowed && !mIsScreensaver;
    const os::ScreenSaverState saver = applies ? os::GetScreenSaverState() : os::ScreenSaverState{};

    bool suspend = false;
    if (saver.timeoutSeconds > 0) {
        const uint32_t idle = saver.idleMilliseconds.value_or(now - mLastInputTick);
        // A timeout of 60 seconds suspends after 58000 ms without input; very short ones are held
        // at 1000 ms.
        const uint32_t timeout = std::max(saver.timeoutSeconds - kIdleLeadSeconds, 1) * 1000u;
        // Once suspended, the game stays so while the saver runs, even if the idle time has
        // started again from zero.
        suspend = idle > timeout || (mIdleSuspended && saver.running);
    }
    if (mIdleSuspended && !suspend)
        mWidgetManager->MarkAllDirty();
    mIdleSuspended = suspend;
}

FrameRateOverlay& AppBase::GetOverlay() {
    if (!mOverlay)
        mOverlay = std::make_unique<FrameRateOverlay>(this);
    return *mOverlay;
}

void AppBase::ResetFpsOverlay() {
    if (mOverlay)
        mOverlay->Reset();
}

void AppBase::DrawFpsOverlay() {
    GetOverlay().CountFrame();
}

void AppBase::DrawMousePositionOverlay() {
    GetOverlay().SetText(text::Format(L"%d,%d", mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY));
}

} // namespace larkmead
