/*
 * Creates the main window with its Direct3D device, switches between windowed and full-screen
 * mode, and tracks focus and minimizing. CreateMainWindow is the core: it tears down the old
 * window, builds the new one, runs InitDevice and then brings focus, screen image, timer and
 * cursor up to date. SwitchScreenMode and ReapplyScreenMode both go through it. Focus changes also
 * drive the automatic mutes.
 */
#include "app/AppBase.h"

#include "platform/os/Environment.h"
#include "platform/os/Log.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/Window.h"
#include "platform/text/Utf8.h"
#include "render/D3DInterface.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr int kWorkAreaMargin = 4;
/// The part of the free height that lies above a window without a preferred position.
constexpr double kShareAbove = 0.382;

// An X of -1 means no preference, whatever Y holds. With a work area of 1920 x 1040 at the origin
// and an outer size of 806 x 632, 1114 x 408 pixels are free, and the window goes to (557, 155).
os::Position PlaceWindow(os::Size client, int preferredX, int preferredY) {
    const os::Area work = os::GetWorkArea();
    const os::Size outer = os::Window::GetOuterSize(client);
    const int freeWidth = work.width - outer.width;
    const int freeHeight = work.height - outer.height;
    if (preferredX == -1)
        return {work.x + freeWidth / 2, work.y + static_cast<int>(freeHeight * kShareAbove)};

    // With 1114 pixels free from 0, the limits are 4 and 1110: -50 becomes 4 and 3000 becomes
    // 1110. When fewer than 8 pixels are free the limits cross and the upper one wins; std::clamp
    // would not allow that.
    const auto keepInside = [](int wanted, int start, int free) {
        return std::min(std::max(wanted, start + kWorkAreaMargin), start + free - kWorkAreaMargin);
    };
    return {keepInside(preferredX, work.x, freeWidth), keepInside(preferredY, work.y, freeHeight)};
}

} // namespace

bool AppBase::WindowFitsDesktop() const {
    const os::Area work = os::GetWorkArea();
    return mWidth < work.width && os::Window::GetOuterSize({mWidth, mHeight}).height < work.height;
}

bool AppBase::IsMainWindow(os::WindowId window) const {
    return mWindow && mWindow->GetId() == window;
}

void AppBase::CreateMainWindow() {
    // The widget manager only borrows the screen image, so its pointer is cleared before the
    // device objects are released, and those go before their window does.
    mWidgetManager->mScreenImage = nullptr;
    if (mD3DInterface)
        mD3DInterface->ReleaseDeviceObjects();
    mWindow.reset();

    os::WindowOptions options{text::ToUtf8(mTitle), {mWidth, mHeight}, !mIsWindowed};
    if (mIsWindowed)
        options.position = PlaceWindow(options.size, mPreferredX, mPreferredY);
    mWindow = std::make_unique<os::Window>(options);
    if (!mWindow->GetError().empty()) {
        ShowPopupA("Failed to open a window: " + mWindow->GetError());
        ExitBeforeStart(1);
    }
    // InitDevice reads this, so it has to be set first. From here on it tells what the window is,
    // while mIsWindowed tells what is wanted.
    mIsPhysWindowed = mIsWindowed;

    // The interface is created once and survives later window changes; only its Init runs again.
    if (!mD3DInterface)
        mD3DInterface = std::make_unique<D3DInterface>(this);
    const int result = InitDevice();
    if (mIsWindowed && result == kInitInvalidColorDepth) {
        if (mForceWindowed) {
            ShowPopupA("Please set your desktop color depth to 16 bit.");
            ExitBeforeStart(1);
        }
        // Full screen is the fallback when the desktop's color depth does not suit.
        // SwitchScreenMode runs CreateMainWindow again, which does all the remaining setup, hence
        // the return. That second pass is not windowed and so cannot come back here.
        mForceFullScreen = true;
        SwitchScreenMode(false);
        return;
    }
    if (result != kInitOk) {
        ShowPopupA("Failed to initialize Direct3D: " + DescribeInitResult(result) + " " +
                   mD3DInterface->GetErrorText());
        ExitBeforeStart(1);
    }

    // RehupFocus works out the focus from mActive and mMinimized, so both are updated before it.
    mActive = mWindow->IsActive();
    SetMinimized(false);
    RehupFocus();
    AttachScreenImage();
    mWindow->SetTimer(mFrameTime);
    ApplyCursor();
    UpdateScreenSaverPermission();
}

int AppBase::InitDevice() {
    OnBeforeDeviceInit();
    const int result = mD3DInterface->Init(mWindow.get(), mIsPhysWindowed);
    mRefreshRate = static_cast<int>(mD3DInterface->GetRefreshRate());
    if (result == kInitOk) {
        mWidgetManager->SetMouseMapping(mD3DInterface->GetAppRect(), mD3DInterface->GetDisplayRect());
        OnAfterDeviceInit();
    }
    return result;
}

void AppBase::AttachScreenImage() {
    mWidgetManager->mScreenImage = mD3DInterface->GetScreenImage();
    mWidgetManager->MarkAllDirty();
}

void AppBase::SwitchScreenMode(bool windowed, bool force) {
    // When full screen is forced, a request for a window turns into one for full screen, which
    // does nothing if that is already the mode.
    windowed = windowed && !mForceFullScreen;
    if (windowed == mIsWindowed && !force)
        return;
    mIsWindowed = windowed;
    CreateMainWindow();
    mWindow->Show();
    mWindow->Raise();
}

void AppBase::ReapplyScreenMode() {
    SwitchScreenMode(mIsWindowed, true);
}

void AppBase::UpdateScreenSaverPermission() {
    os::AllowScreenSaver(mLoaded && mIsPhysWindowed);
}

void AppBase::SetMinimized(bool minimized) {
    // Leaving early when nothing changes keeps Mute and Unmute in pairs. RehupFocus does the same
    // with a mute of its own, so a minimized window without focus can hold two automatic mutes.
    if (minimized == mMinimized)
        return;
    mMinimized = minimized;
    if (mMuteOnLostFocus)
        minimized ? Mute(true) : Unmute(true);
    if (!minimized)
        mWidgetManager->MarkAllDirty();
}

void AppBase::RehupFocus() {
    const bool hasFocus = mActive && !mMinimized;
    if (hasFocus == mHasFocus)
        return;
    mHasFocus = hasFocus;

    if (mMuteOnLostFocus)
        hasFocus ? Unmute(true) : Mute(true);
    if (hasFocus) {
        mWidgetManager->OnAppGotFocus();
        OnGotFocus();
    } else {
        mWidgetManager->OnAppLostFocus();
        OnLostFocus();
        // The button releases may go to another window, so a drag must not outlast the focus.
        mWindow->SetCapture(false);
        mWidgetManager->ReleaseMouseButtons();
    }
}

void AppBase::OnSecondInstance() {
    if (!mOnlyOneInstance)
        return;
    // The first instance answers in OnNotifyMessage by coming to the front, and this one ends.
    mSingleInstance->NotifyFirst();
    DoExit(0);
}

void AppBase::OnNotifyMessage() {
    if (mWindow->IsMinimized())
        mWindow->Restore();
    mWindow->Raise();
}

bool AppBase::OpenUrl(const std::string& url, bool shutdownAfterwards) {
    if (!os::OpenUrl(url)) {
        OnOpenUrlFailed(url);
        return false;
    }
    OnOpenUrlSucceeded(url);
    // Shutdown is requested only after the address has opened; a failure leaves the application
    // running.
    if (shutdownAfterwards)
        RequestShutdown();
    return true;
}

void AppBase::OnOpenUrlFailed(const std::string& url) {
    os::LogWarning("Cannot open " + url + " (is xdg-open installed?)");
}

} // namespace larkmead
