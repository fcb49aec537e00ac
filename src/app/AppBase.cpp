/*
 * Carries the application from start to end: the constructor publishes gApp, Initialize loads
 * settings, enters the data folder and opens window, sound and music, and the destructor takes
 * them down again. Shutdown runs on the main thread; requests from other threads just leave a
 * flag. DestroyWidgets goes through the same shutdown before it removes the screens, while the
 * services they may use still exist. A start that fails for want of data ends the process through
 * ExitBeforeStart.
 */
#include "app/AppBase.h"

#include "app/FrameRateOverlay.h"
#include "platform/audio/MusicInterface.h"
#include "platform/audio/SoundManager.h"
#include "platform/crash/Crash.h"
#include "platform/files/Files.h"
#include "platform/os/DesktopLoss.h"
#include "platform/os/Environment.h"
#include "platform/os/Folders.h"
#include "platform/os/Random.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/Window.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "render/D3DInterface.h"
#include "widgets/WidgetManager.h"

namespace larkmead {

// Set by the constructor and cleared as the destructor's last step, so code that may run outside
// that span has to test it.
AppBase* gApp = nullptr;

namespace {

/// Every data set has this file, in main.pak or loose.
constexpr const char* kGameDataProbe = "properties/assets.xml";

} // namespace

AppBase::AppBase() : mModulePath(os::GetProgramPath()), mWorkingFolder(os::GetProgramFolder()) {
    // Set before the widget manager is made, so that code called from there can already find the
    // application.
    gApp = this;
    mWidgetManager = std::make_unique<WidgetManager>(this);
    // Lower case first, so that a file ending in ".SCR" counts too.
    mIsScreensaver = text::ToLower(mModulePath).ends_with(".scr");
}

// The order matters: widgets go while the services still stand, shared images before the render
// interface, and the window after those that may depend on it.
AppBase::~AppBase() {
    DestroyWidgets();
    mWidgetManager.reset();
    mOverlay.reset();
    mSharedImages.clear();
    mD3DInterface.reset();
    mMusicInterface.reset();
    mSoundManager.reset();
    mWindow.reset();
    gApp = nullptr;
}

void AppBase::DestroyWidgets() {
    // The loading thread must have finished before the screens go, or it could still be working on
    // what is deleted below.
    RequestShutdown();
    WaitForLoadingThread();
    ShowPendingBoxes();

    // A screen that goes may open the next one, which has to go as well.
    do {
        // Takes the dialog with the highest id first. The loop ends because removal takes the
        // entry out of the map.
        while (!mDialogMap.empty())
            RemoveDialogById(mDialogMap.rbegin()->first);
        mWidgetManager->RemoveAllWidgets();
        ProcessDeferredDeletions();
    } while (!mDialogMap.empty() || !mWidgetManager->GetChildren().empty());

    // Their owner is about to free the cursor images.
    mCursorImages.fill(nullptr);
    ApplyCursor();
}

void AppBase::Initialize() {
    // Comes first because IsMainThread answers yes to every thread while the id is 0.
    mPrimaryThreadId = os::GetCurrentThreadId();
    if (mShuttingDown)
        return;

    LoadPropertiesHook();
    LoadSettings();
    // The path is made of the company and product names, so these must be set by now.
    os::SetAppDataFolder(os::GetUserDataFolder() + mCompanyName + '/' + mProductName);
    crash::SetReportFolder(os::GetAppDataFolder()); // beside the profiles, where the user may write
    if (!mCommandLineRead)
        ReadCommandLine();
    // Asked again because the steps since the first test may have requested a shutdown.
    if (mShuttingDown)
        return;
    if (mIsScreensaver)
        EnterScreensaverMode();
    EnterWorkingFolder();

    mSingleInstance = std::make_unique<os::SingleInstance>(mProductName);
    if (mSingleInstance->IsAnotherRunning())
        OnSecondInstance();
    SeedRandom(os::GetTickCount());

    OnBeforeWindowShown();
    const Rect screen(0, 0, mWidth, mHeight);
    mWidgetManager->SetMouseMapping(screen, screen);
    // A window larger than the desktop is given up for full screen before the main window is made.
    if (mIsWindowed && !WindowFitsDesktop()) {
        mIsWindowed = false;
        mForceFullScreen = true;
    }
    CreateMainWindow();
    // The handler goes through gApp instead of holding `this`, so a call after the application is
    // gone does nothing.
    os::SetDesktopLossHandler([] {
        if (gApp)
            gApp->KeepOnAbnormalEnd();
    });
    os::WatchDesktopConnection();

    if (!mSoundManager)
        mSoundManager = std::make_unique<audio::SoundManager>();
    // The volumes were known before there was a device to take them, so they are applied now.
    SetSfxVolume(mSfxVolume);
    mMusicInterface = CreateMusicInterface();
    SetMusicVolume(mMusicVolume);

    if (mIsScreensaver && !mHasScreensaverPreview)
        SetCursor(kCursorNone);
    OnInit();
    mInitialized = true;
}

void AppBase::EnterWorkingFolder() {
    // Without its data the game could only show an empty window, so a wrong folder ends it at once.
    const std::string named = "\"" + mWorkingFolder + "\"";
    // The hook gets the first try, and the system is asked just when it declines.
    if (!ChangeDirectoryHook(mWorkingFolder) && !os::SetCurrentFolder(mWorkingFolder)) {
        ShowPopupA("Cannot open the game's folder " + named +
                   (os::PathExists(mWorkingFolder) ? ": it is not a folder that can be read."
                                                   : ": there is no such folder."));
        ExitBeforeStart(1);
    }
    files::SetRoot({});
    files::AddArchive("main.pak");
    // Runs after main.pak is added, so the probe finds the file in the archive or loose. A default
    // folder is not probed.
    if (mWorkingFolderGiven && !files::Exists(kGameDataProbe)) {
        ShowPopupA("The folder " + named + " holds no game data: neither main.pak nor " + kGameDataProbe +
                   " is in it.");
        ExitBeforeStart(1);
    }
}

std::unique_ptr<audio::MusicInterface> AppBase::CreateMusicInterface() {
    return std::make_unique<audio::MusicInterface>();
}

void AppBase::RequestShutdown() {
    // Another thread leaves a flag and returns, as the steps below belong to the main thread.
    if (!IsMainThread()) {
        mShutdownRequested = true;
        return;
    }
    if (mShuttingDown)
        return;

    mExitToTop = true;
    // Set before OnShutdown, so a request made from there returns at once instead of starting
    // over.
    mShuttingDown = true;
    OnShutdown();
    mCursorThread = {}; // Stops the thread and waits for it.
    if (mMusicInterface)
        mMusicInterface->StopAllMusic();
    if (mWindow)
        mWindow->Hide();
    // Settings that were not read are not written, or defaults would replace the stored ones.
    if (mSettingsRead)
        SaveSettings();
}

void AppBase::DoExit(int code) {
    os::ExitProcess(code);
}

// Puts back the mark found at the start, or 0 if there was none.
void AppBase::ExitBeforeStart(int code) {
    // The game never ran, so it leaves no mark of a game in progress.
    if (mSettingsRead && !mIsScreensaver)
        RegistryWriteInteger("InProgress", mInProgressBefore.value_or(0));
    DoExit(code);
}

bool AppBase::IsMainThread() const {
    return mPrimaryThreadId == 0 || mPrimaryThreadId == os::GetCurrentThreadId();
}

// When the read fails, `buffer` keeps its old content.
bool AppBase::ReadFileToBuffer(const std::string& path, std::string& buffer) {
    std::optional<std::string> bytes = files::Read(path);
    if (bytes)
        buffer = std::move(*bytes);
    return bytes.has_value();
}

void AppBase::OnCrash() {
    mCrashed = true;
    SetMusicVolume(0);
    // The window and cursor are touched just on the main thread; a crash elsewhere still silences
    // the music.
    if (mWindow && IsMainThread()) {
        mWindow->Hide();
        ApplyCursor();
    }
}

std::string AppBase::GetGameCrashInfo() {
    // Whole seconds since the start, split below: 3725 becomes 01:02:05.
    const uint32_t seconds = (os::GetTickCount() - mStartTick) / 1000;
    return text::Format("Product: %s\r\nVersion: %s\r\nTime Loaded: %02d:%02d:%02d\r\nFullscreen: %s\r\n"
                        "Primary ThreadId: %X\r\n",
                        mProductName, mProductVersion, seconds / 3600, seconds / 60 % 60, seconds % 60,
                        mIsWindowed ? "No" : "Yes", mPrimaryThreadId.load());
}

} // namespace larkmead
