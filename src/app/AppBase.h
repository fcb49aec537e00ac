#pragma once

#include "app/Cursor.h"
#include "platform/images/ImageFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Environment.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Messages.h"
#include "platform/os/Settings.h"
#include "render/Rect.h"
#include "render/SharedImageHandle.h"
#include "widgets/Listeners.h"
#include "widgets/WeakRef.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace larkmead {

namespace audio {
class MusicInterface;
class SoundManager;
} // namespace audio

namespace os {
class SingleInstance;
class Window;
} // namespace os

class D3DInterface;
class Dialog;
class FrameRateOverlay;
class Image;
class Widget;
class WidgetManager;
struct Color;

/// The developer's single-stepping of the main loop.
enum class StepMode { Normal, OneStep, Halted };

enum class OverlayKind { FrameRate, MousePosition };

/// The application base: identity and settings, the window and the device, the main loop, input, cursors,
/// dialogs, sound and images, start-up and shut-down. Calls belong to the main thread except where noted.
class AppBase : public ButtonListener, public DialogListener {
public:
    AppBase();
    ~AppBase() override;
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    // Life cycle (AppBase.cpp).

    /// Ends the process when the program cannot run.
    virtual void Initialize();
    /// Any thread, any number of times; for another thread the main thread does it at its next pacing step.
    virtual void RequestShutdown();
    /// Ends the process at once; nothing is saved.
    [[noreturn]] void DoExit(int code);
    /// Any thread.
    bool IsMainThread() const;
    /// Any thread. Reads a file from the archive or the working folder.
    bool ReadFileToBuffer(const std::string& path, std::string& buffer);

    /// For the crash handler: silences the music and takes the window off the screen.
    virtual void OnCrash();
    virtual std::string GetGameCrashInfo();
    virtual std::string GetCrashReportExtraText() { return {}; }
    virtual void AddCrashReportFields(std::map<std::string, std::string>& /*fields*/) {}

    std::string mCompanyName;
    std::string mProductName = "Product";
    std::string mProductVersion;
    std::wstring mTitle = L"App";
    std::string mModulePath;
    /// Where the game's data is; `Initialize` makes it the current folder.
    std::string mWorkingFolder;
    /// The folder came from "-changedir", so it is checked for game data.
    bool mWorkingFolderGiven = false;
    /// The logical screen.
    int mWidth = 640;
    int mHeight = 480;
    int mAspectWidth = 4;
    int mAspectHeight = 3;
    bool mOnlyOneInstance = true;

    bool mInitialized = false;
    std::atomic<bool> mShuttingDown = false;
    /// Another thread has asked for a shut-down.
    std::atomic<bool> mShutdownRequested = false;
    std::atomic<bool> mCrashed = false;

    std::unique_ptr<WidgetManager> mWidgetManager;
    /// These four are null until `Initialize` has made them.
    std::unique_ptr<os::Window> mWindow;
    std::unique_ptr<D3DInterface> mD3DInterface;
    std::unique_ptr<audio::SoundManager> mSoundManager;
    std::unique_ptr<audio::MusicInterface> mMusicInterface;

    // Main loop and loading (AppBaseLoop.cpp).

    /// Returns when the application shuts down.
    virtual void Run();
    virtual void RunMainLoop();
    /// Steps the loop until an update has happened; false when the application shuts down first.
    virtual bool PumpUntilUpdated();
    /// One step: an input event, an update, the catch-up updates, a draw or a sleep. False once shutting
    /// down.
    virtual bool StepMainLoop(bool* updated = nullptr);
    /// False when it would have to sleep and may not.
    virtual bool PaceFrame(bool allowSleep);
    /// One update, after the hand-over from a finished loading thread. False while suspended for idleness.
    virtual bool TickWithLoadCheck();
    /// One logical update; there are 100 a second.
    virtual void TickAll();
    /// Moves continuous motion on by that many updates.
    virtual void TickFraction(float step);
    /// Forgets the time that has passed, so that it is not caught up.
    void ResetFrameTiming();

    void StartLoadingThread();
    void WaitForLoadingThread();
    /// The loading thread's work.
    virtual void LoadInBackground() {}
    /// Called on the main thread once the loading thread has finished.
    virtual void OnLoadingFinished();
    /// From 0 to 1.
    virtual double GetLoadingProgress();

    /// Milliseconds to an update.
    int mFrameTime = 10;
    double mUpdateMultiplier = 1.0;
    int mRefreshRate = 100;
    /// Group the updates into frames at the refresh rate, each with one fractional update.
    bool mVSyncUpdates = false;
    bool mWaitForVSync = false;
    StepMode mStepMode = StepMode::Normal;
    int mUpdateCount = 0;
    int mSleepCount = 0;
    bool mRunning = false;

    bool mAutoStartLoadingThread = true;
    std::atomic<bool> mLoaded = false;
    std::atomic<int> mTotalLoadingTasks = 0;
    std::atomic<int> mFinishedLoadingTasks = 0;

    // Drawing (AppBaseDraw.cpp).

    /// True when a frame was presented.
    virtual bool DrawDirtyWidgets();
    /// Presents the screen image, or tries to recover a lost device.
    virtual void PresentFrame();
    /// Starts the overlay's frame-rate measurement afresh.
    void ResetFpsOverlay();

    bool mShowOverlay = false;
    OverlayKind mOverlayKind = OverlayKind::FrameRate;
    int mDrawCount = 0;
    uint32_t mLastDrawTick = os::GetTickCount();

    // Window and focus (AppBaseWindow.cpp).

    virtual void SwitchScreenMode(bool windowed, bool force = false);
    virtual void ReapplyScreenMode();
    virtual void OnGotFocus() {}
    virtual void OnLostFocus() {}
    virtual bool OpenUrl(const std::string& url, bool shutdownAfterwards = false);

    /// The mode asked for, and the mode the present window was made in.
    bool mIsWindowed = true;
    std::atomic<bool> mIsPhysWindowed = true;
    /// Set when the other mode cannot be used; a forced mode is never left.
    bool mForceFullScreen = false;
    bool mForceWindowed = false;
    bool mActive = false;
    std::atomic<bool> mMinimized = false;
    /// Active and not minimised.
    bool mHasFocus = true;
    bool mMuteOnLostFocus = true;
    /// The window's last normal position; -1 for none.
    int mPreferredX = -1;
    int mPreferredY = -1;

    // Input (AppBaseInput.cpp).

    /// Passes every waiting window message to `MainWindowProc` and shows the boxes other threads asked for.
    void PumpMessages();
    /// Queues input, so that widgets only ever see it between updates.
    void MainWindowProc(const os::Message& message);
    /// Hands queued events to the widget manager. True when some are left.
    bool DispatchDeferredInput(bool oneOnly);
    void ClearKeyStates();

    std::deque<os::Message> mDeferredInput;
    bool mMouseIn = false;
    /// What the last single press went to; the second press of a double click goes there or nowhere.
    WeakRef<Widget> mLastPressTarget;
    bool mCtrlDown = false;
    bool mAltDown = false;
    /// Toggled by Ctrl+Alt+D.
    bool mDebugKeysEnabled = false;

    // Cursors (AppBaseCursor.cpp). Kinds are `CursorKind` values.

    void SetCursor(int kind);
    int GetCursor() const { return mCursorKind; }
    void EnableCustomCursors(bool enable);
    bool AreCustomCursorsEnabled() const { return mCustomCursorsEnabled; }
    /// The image stays its owner's.
    void SetCursorImage(int kind, Image* image);
    virtual void ApplyCursor();

    // Settings and command line (AppBaseSettings.cpp). The Registry calls work on any thread.

    virtual void LoadSettings();
    virtual void SaveSettings();
    /// The desktop went away and the process is about to end without a shut-down: writes what a normal
    /// quit writes. Any thread; nothing here may touch the window.
    virtual void KeepOnAbnormalEnd();
    /// Stores the value for good. False without a registry key, or when the file cannot be written.
    virtual bool RegistryWrite(const std::string& name, const os::SettingValue& value);
    bool RegistryWriteString(const std::string& name, const std::string& value);
    bool RegistryWriteInteger(const std::string& name, int value);
    bool RegistryWriteBool(const std::string& name, bool value);
    virtual std::optional<os::SettingValue> RegistryRead(const std::string& name);
    /// False, leaving the value alone, when the setting is missing or not a number.
    bool RegistryReadInteger(const std::string& name, int& value);
    bool RegistryReadBool(const std::string& name, bool& value);

    virtual void ReadCommandLine();
    /// Splits each argument into a name and a value at its first "=" or ":".
    virtual void SplitCommandLine(const std::vector<std::string>& arguments);
    virtual void HandleCommandOption(const std::string& name, const std::string& value);

    /// Names the settings' folder, with "\" between its levels. Set it before the first Registry call.
    std::string mRegistryKey;

    // Screensaver mode (AppBaseScreensaver.cpp).

    bool IsScreensaver() const { return mIsScreensaver; }
    bool HasScreensaverPreview() const { return mHasScreensaverPreview; }
    /// Any thread. Takes the place of message boxes.
    virtual void LogScreensaverError(const std::string& text);

    // Dialogs and deferred deletion (AppBaseDialogs.cpp).

    virtual Dialog* GetDialog(int id);
    /// Shows the dialog and files it under its widget id; the application deletes it when it is removed.
    virtual void AddDialog(Dialog* dialog);
    virtual void AddDialogById(int id, Dialog* dialog);
    virtual bool RemoveDialog(Dialog* dialog);
    virtual bool RemoveDialogById(int id);
    virtual bool RemoveDialogByIdEx(int id, bool removeWidget, bool deleteWidget);
    virtual int GetDialogCount();
    void OnDialogButtonPress(int dialogId, int buttonId) override;
    void OnDialogButtonClick(int dialogId, int buttonId) override;

    /// Deletes the widget after the running update; asking twice does no harm.
    virtual void DeleteWidgetLater(Widget* widget);
    void ProcessDeferredDeletions();

    std::map<int, Dialog*> mDialogMap;
    /// In the order they were added.
    std::list<Dialog*> mDialogList;

    // Message boxes (AppBasePopups.cpp). Narrow texts are UTF-8. Called on another thread, these return at
    // once with `IDOK` and the main thread shows the box at its next loop step.

    /// Takes an `os::MessageBoxType` and returns an `os::MessageBoxResult`.
    virtual int ShowMessageBoxW(const std::wstring& text, const std::wstring& caption,
                                unsigned type = os::MB_OK);
    virtual int ShowMessageBoxA(const std::string& text, const std::string& caption,
                                unsigned type = os::MB_OK);
    /// An error box. It does not end the program.
    virtual void ShowPopupW(const std::wstring& text);
    virtual void ShowPopupA(const std::string& text);
    /// The same box for a fault that the game goes on after; it is not captioned as fatal.
    void ShowErrorW(const std::wstring& text);
    void ShowErrorA(const std::string& text);
    /// Bracket a system box, so that the pointer shows over it and no input or time is left over from it.
    virtual void BeginPopup(int& cursorKind, bool& customCursors);
    virtual void EndPopup(int cursorKind, bool customCursors);

    /// A system box is up in full screen.
    std::atomic<bool> mPopupShowing = false;

    // Sound and music (AppBaseSound.cpp). Volumes run from 0 to 1.

    virtual void PlaySample(int soundId);
    virtual void PlaySampleAtPan(int soundId, int pan);
    virtual double GetMasterVolume();
    virtual double GetMusicVolume();
    virtual double GetSfxVolume();
    virtual void SetMasterVolume(double volume);
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual bool IsMuted();
    /// Mutes are counted. Automatic ones come from losing the focus and are not saved.
    virtual void Mute(bool automatic = false);
    virtual void Unmute(bool automatic = false);

    std::atomic<double> mMusicVolume = 0.85;
    std::atomic<double> mSfxVolume = 0.85;
    std::atomic<int> mMuteCount = 0;
    std::atomic<int> mAutoMuteCount = 0;
    /// Keeps the loading thread from applying a volume over a mute that has just begun.
    std::mutex mVolumeLock;

    // Images and clipboard (AppBaseImages.cpp). New images belong to the caller.

    /// Null when the file cannot be loaded.
    virtual Image* GetImage(const std::string& path, bool commitBits = true, bool premultiply = true);
    /// The same for one of the player's own files, by its path on disk; `GetImage` only reaches the game's
    /// data.
    Image* GetImageFromDisk(const std::string& path, bool commitBits = true, bool premultiply = true);
    /// The same for a file that has been decoded already; null when that failed.
    Image* MakeLoadedImage(const std::optional<images::Bitmap>& bitmap, const std::string& path,
                           bool commitBits = true, bool premultiply = true);
    virtual SharedImageHandle GetSharedImage(const std::string& name, const std::string& variant = {},
                                             bool* isNew = nullptr);
    void RegisterImage(Image* image);
    void UnregisterImage(Image* image);
    void ReleaseUnusedSharedImages();
    void TintImage(Image* image, const Color& color);
    Image* CopyImageRect(Image* image, const Rect& rect);
    Image* CopyImage(Image* image);
    void MirrorImage(Image* image);
    static uint32_t RgbToHsl(int red, int green, int blue);
    static uint32_t HslToRgb(int hue, int saturation, int lightness);
    bool CopyToClipboard(const std::string& text);
    std::string GetClipboardText();

    /// Guards the live and the shared images.
    std::recursive_mutex mImageLock;
    std::set<Image*> mLiveImages;
    /// By upper-cased name and variant.
    std::map<std::pair<std::string, std::string>, SharedImageEntry> mSharedImages;
    /// A shared image has lost its last handle.
    std::atomic<bool> mCleanupSharedImages = false;

    // Developer tools (AppBaseDeveloper.cpp).

    /// True when the key must not reach the widgets.
    virtual bool HandleDebugKey(int key);
    void TakeScreenshot();
    void DumpImages();
    void ShowVideoStats();

    /// Without it the debug keys do nothing, so that a player cannot stumble on them.
    bool mDeveloperMode = !os::GetEnvironment("LARKMEAD_DEVELOPER").empty();

protected:
    /// Shuts down, waits for the loading thread, then removes and deletes every widget. The most derived
    /// destructor calls it first, so that widgets die while everything they use still exists.
    void DestroyWidgets();

    virtual std::unique_ptr<audio::MusicInterface> CreateMusicInterface();
    /// Makes the window, or makes it anew, in the mode asked for, and sets the device up for it.
    virtual void CreateMainWindow();
    /// Another copy of the program runs already.
    virtual void OnSecondInstance();
    /// Another copy of the program has been started.
    virtual void OnNotifyMessage();
    virtual void OnOpenUrlSucceeded(const std::string& /*url*/) {}
    virtual void OnOpenUrlFailed(const std::string& url);

    // Hooks, in the order of their calls.
    virtual void LoadPropertiesHook() {}
    /// True keeps the current folder as it is.
    virtual bool ChangeDirectoryHook(const std::string& /*folder*/) { return false; }
    virtual void OnBeforeWindowShown() {}
    virtual void OnBeforeDeviceInit() {}
    virtual void OnAfterDeviceInit() {}
    virtual void OnInit() {}
    virtual void OnModalOpen() {}
    virtual void OnModalClose() {}
    virtual void OnCloseRequest() {}
    virtual void OnShutdown() {}
    virtual void OnPreTerminate() {}

    bool mCommandLineRead = false;
    bool mCustomCursorsEnabled = false;

private:
    enum class UpdateState { Messages, UpdateDue, Fraction, Done };

    struct DeferredDeletion {
        int updateDepth;
        Widget* widget;
        /// Expired when the widget was queued twice, or has been deleted with its parent.
        std::weak_ptr<const void> lifetime;
    };

    struct ProfileSample {
        uint32_t tick;
        std::clock_t processorTime;
        int updates;
        int draws;
        uint32_t drawTime;
    };

    /// Starts a measurement, or ends it and shows the result.
    void ToggleProfiler();

    void EnterScreensaverMode();
    void EnterWorkingFolder();
    /// `DoExit` for a start that cannot go on; "InProgress" goes back to what it was.
    [[noreturn]] void ExitBeforeStart(int code);

    void LoadingThreadProc();
    bool IsLoadingThreadRunning() const { return mLoadingThreadStarted && !mLoadingThreadFinished; }
    void UpdateFrameTimeAccumulator();
    bool RunDueUpdate(double framePeriod);
    void FinishFrame(double framePeriod, float step);
    void SleepInLoop(int milliseconds);
    void PrintStatistics(uint32_t elapsed) const;

    void DrawFpsOverlay();
    void DrawMousePositionOverlay();
    FrameRateOverlay& GetOverlay();
    void PresentDrawnFrame(uint32_t drawStart);
    void RecoverDevice();
    void CheckIdleSuspend(uint32_t now);

    int InitDevice();
    void AttachScreenImage();
    void SetMinimized(bool minimized);
    bool WindowFitsDesktop() const;
    bool IsMainWindow(os::WindowId window) const;
    void RehupFocus();
    void UpdateScreenSaverPermission();

    void QueueInput(const os::Message& message);
    void DispatchInput(const os::Message& message);
    void DispatchMouse(const os::Message& message);
    void DispatchKeyDown(const os::Message& message);
    void DispatchSize(const os::Message& message);
    void CheckMouseIn();

    void StartCursorThread();
    void CursorThreadProc(std::stop_token stop);

    os::Settings* GetSettings();
    /// True when the message is used up.
    bool ScreensaverWindowProc(const os::Message& message);
    void ShowOnMainThread(std::function<void()> show);
    void ShowErrorBox(const std::string& text, const std::string& caption);
    void ShowPendingBoxes();
    void ForwardDialogButton(int dialogId, int buttonId, void (ButtonListener::*handler)(int));
    void Unfile(const Widget* widget);

    const uint32_t mStartTick = os::GetTickCount();
    std::atomic<uint32_t> mPrimaryThreadId = 0;
    std::unique_ptr<os::SingleInstance> mSingleInstance;
    /// Makes every running loop step return at once.
    bool mExitToTop = false;

    UpdateState mUpdateState = UpdateState::Messages;
    /// How many loop steps are running inside each other.
    int mUpdateDepth = 0;
    int mNonDrawCount = 0;
    /// Fractions of an update carried over to the next frame.
    double mPendingUpdates = 0;
    /// Milliseconds of real time that no update has covered yet.
    double mFrameTimeAccumulator = 0;
    std::optional<uint32_t> mLastTimeCheck;

    std::thread mLoadingThread;
    std::atomic<bool> mLoadingThreadStarted = false;
    std::atomic<bool> mLoadingThreadFinished = false;
    bool mYieldToLoading = false;

    bool mHasPendingDraw = true;
    /// The picture has changed although no widget is dirty: a new cursor image, or a draw not yet presented.
    bool mPresentOwed = false;
    bool mIsDrawing = false;
    uint32_t mNextDrawTick = os::GetTickCount();
    uint32_t mTotalDrawTime = 0;
    uint32_t mLastPresentTime = 0;
    bool mDeviceLost = false;
    std::optional<uint32_t> mLastRecoveryTick;
    std::unique_ptr<FrameRateOverlay> mOverlay;
    std::optional<ProfileSample> mProfileStart;

    bool mIdleSuspended = false;
    uint32_t mLastIdleCheckTick = os::GetTickCount();
    uint32_t mLastInputTick = os::GetTickCount();

    int mCursorKind = kCursorPointer;
    std::array<Image*, kCursorKindCount> mCursorImages{};
    std::jthread mCursorThread;

    std::recursive_mutex mSettingsLock;
    std::unique_ptr<os::Settings> mSettings;
    bool mSettingsRead = false;
    /// "InProgress" as it was before this run marked itself; a screensaver puts it back.
    std::optional<int> mInProgressBefore;
    /// Holds the file back while several values are written.
    bool mBatchingSettings = false;

    bool mIsScreensaver = false;
    bool mHasScreensaverPreview = false;
    bool mScreensaverClosing = false;
    std::optional<uint32_t> mScreensaverMousePosition;
    int mScreensaverMouseMoves = 0;
    std::atomic<bool> mScreensaverLogStarted = false;

    std::list<DeferredDeletion> mDeferredDeletions;
    std::mutex mPendingBoxesLock;
    std::vector<std::function<void()>> mPendingBoxes;
};

/// The application; null while there is none.
extern AppBase* gApp;

} // namespace larkmead
