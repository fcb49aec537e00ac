/*
 * Drives a real application from a test, in steps that the test controls. Input helpers post a
 * window message and handle it before they return, while RunUpdates advances the application and
 * the manual clock. Screen helpers draw first and then capture. AppEnvironment is the first base
 * of TestApp, so it is set up before the application and restores the shared state after the
 * application has gone.
 */
#include "support/TestApp.h"

#include "platform/files/Files.h"
#include "platform/os/Environment.h"
#include "platform/os/Folders.h"
#include "render/D3DInterface.h"
#include "render/Image.h"
#include "support/Sandbox.h"
#include "widgets/WidgetManager.h"

namespace larkmead::test {

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

// Handling input may bring new messages, so pumping repeats until a dispatch returns false.
void HandleInput(AppBase& app) {
    do
        app.PumpMessages();
    while (app.DispatchDeferredInput(true));
}

// The first client pixel that shows the logical one.
int ToClient(int position, int logicalSize, int displayStart, int displaySize) {
    // Rounds up, since rounding down could hit a client pixel that still shows the previous
    // logical one. With 800 logical pixels on 1024, position 1 gives (1024 + 799) / 800 = 2, and 2
    // * 800 / 1024 leads back to 1. Negative positions need no addition, as integer division
    // already cuts towards zero.
    const int roundUp = position > 0 ? logicalSize - 1 : 0;
    return displayStart + (position * displaySize + roundUp) / logicalSize;
}

void SendMouse(AppBase& app, os::MessageId id, int x, int y) {
    const Rect& display = app.mD3DInterface->GetDisplayRect();
    Send(app, id, 0,
         os::PackWords(ToClient(x, app.mWidth, display.x, display.width),
                       ToClient(y, app.mHeight, display.y, display.height)));
}

} // namespace

AppEnvironment::AppEnvironment() {
    // Answers each box with 0 at once, so no test waits for a click. The handler keeps `this`, so
    // the destructor must remove it.
    os::SetMessageBoxHandler([this](const os::MessageBox& box) {
        mBoxes.push_back(box);
        return 0;
    });
}

AppEnvironment::~AppEnvironment() {
    os::SetMessageBoxHandler({});
    os::SetHeadlessDesktop({});
    os::SetCommandLine({});
    os::SetAppDataFolder({});
    os::SetCurrentFolder(SandboxDir());
    files::SetRoot({});
}

std::vector<std::string> AppEnvironment::Popups() {
    if (gApp)
        gApp->PumpMessages();
    std::vector<std::string> texts;
    for (const os::MessageBox& box : mBoxes)
        texts.push_back(box.text);
    return texts;
}

// During construction the call reaches this class's Initialize, not a subclass's override, which
// is why subclasses start from Uninitialized.
TestApp::TestApp() : TestApp(Uninitialized{}) {
    Initialize();
}

TestApp::TestApp(Uninitialized) : GameApp("Larkmead 2", "v1.3", 800, 600) {
    mWorkingFolder = SandboxDir();
    mIsWindowed = true;
    mAutoStartLoadingThread = false;
}

TestApp::~TestApp() {
    // Done here rather than left to the base destructors, so the widgets go while the whole
    // application still exists.
    DestroyWidgets();
}

void TestApp::Initialize() {
    GameApp::Initialize();
    if (mWindow)
        mWindow->Show();
    mRunning = true;
}

// Deferred deletions run after both kinds of update, so objects dropped by the first are gone
// before the second.
void RunUpdates(AppBase& app, int count) {
    for (int i = 0; i < count; ++i) {
        HandleInput(app);
        app.TickWithLoadCheck();
        app.ProcessDeferredDeletions();
        app.TickFraction(1.0f);
        app.ProcessDeferredDeletions();
        os::Sleep(app.mFrameTime);
    }
    // The clock has moved outside the main loop, so the frame timing starts afresh.
    app.ResetFrameTiming();
}

bool RunUntil(AppBase& app, const std::function<bool()>& condition, int maxUpdates) {
    for (int i = 0; i < maxUpdates; ++i) {
        if (condition())
            return true;
        RunUpdates(app);
    }
    // Checks once more after the last update, so a limit of 5 allows up to six checks. A condition
    // that holds at the start costs no update.
    return condition();
}

void RunLoopFor(AppBase& app, int milliseconds) {
    const uint32_t start = os::GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The loop also ends early when a step returns false.
    while (os::GetTickCount() - start < static_cast<uint32_t>(milliseconds) && app.StepMainLoop()) {
    }
}

void FinishLoading(AppBase& app) {
    app.StartLoadingThread();
    app.WaitForLoadingThread();
    // The loading thread has ended by now; this update lets the main thread act on its results.
    RunUpdates(app);
}

bool Draw(AppBase& app) {
    return app.DrawDirtyWidgets();
}

std::vector<uint32_t> ScreenPixels(AppBase& app) {
    Draw(app);
    const std::unique_ptr<Image> screen = app.mD3DInterface->CaptureScreen();
    std::vector<uint32_t> pixels(static_cast<size_t>(app.mWidth) * app.mHeight);
    // Without a captured image the pixels stay 0, which differs from opaque black, 0xFF000000.
    if (const uint32_t* bits = screen ? screen->GetBits() : nullptr)
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = bits[i] | kOpaque;
    return pixels;
}

uint32_t ScreenPixel(AppBase& app, int x, int y) {
    // Captures the whole screen for one pixel, so many checks are cheaper on a single ScreenPixels
    // result. Only an index past the last pixel throws; an x of 800 on an 800 wide screen reads
    // the next row.
    return ScreenPixels(app).at(static_cast<size_t>(y) * app.mWidth + x);
}

void Send(AppBase& app, os::MessageId id, uint32_t wParam, uint32_t lParam) {
    app.mWindow->PostMessage(id, wParam, lParam);
    HandleInput(app);
}

void MouseMove(AppBase& app, int x, int y) {
    SendMouse(app, os::WM_MOUSEMOVE, x, y);
}

void MouseDown(AppBase& app, int x, int y, Button button) {
    // The order must follow the Button enumeration, whose value is the index; the same holds in
    // MouseUp.
    constexpr os::MessageId kIds[] = {os::WM_LBUTTONDOWN, os::WM_RBUTTONDOWN, os::WM_MBUTTONDOWN};
    SendMouse(app, kIds[static_cast<int>(button)], x, y);
}

void MouseUp(AppBase& app, int x, int y, Button button) {
    constexpr os::MessageId kIds[] = {os::WM_LBUTTONUP, os::WM_RBUTTONUP, os::WM_MBUTTONUP};
    SendMouse(app, kIds[static_cast<int>(button)], x, y);
}

void Click(AppBase& app, int x, int y, Button button) {
    MouseDown(app, x, y, button);
    MouseUp(app, x, y, button);
}

void DoubleClick(AppBase& app, int x, int y) {
    Click(app, x, y);
    // The double-click message takes the place of the second press, so the sequence is down, up,
    // double-click, up.
    SendMouse(app, os::WM_LBUTTONDBLCLK, x, y);
    MouseUp(app, x, y);
}

void Wheel(AppBase& app, int notches) {
    Send(app, os::WM_MOUSEWHEEL, os::PackWords(0, notches * os::kWheelDelta));
}

void KeyDown(AppBase& app, int key) {
    Send(app, os::WM_KEYDOWN, key);
}

void KeyUp(AppBase& app, int key) {
    Send(app, os::WM_KEYUP, key);
}

void PressKey(AppBase& app, int key) {
    KeyDown(app, key);
    // For these keys the key code is also the character code, so one value serves both messages.
    if (key == os::VK_BACK || key == os::VK_TAB || key == os::VK_RETURN || key == os::VK_ESCAPE ||
        key == os::VK_SPACE)
        Send(app, os::WM_CHAR, key);
    KeyUp(app, key);
}

void TypeText(AppBase& app, const std::wstring& text) {
    // Sends no key-down or key-up messages, so code that listens for those needs PressKey.
    for (const wchar_t character : text)
        Send(app, os::WM_CHAR, character);
}

void SetActive(AppBase& app, bool active) {
    Send(app, os::WM_ACTIVATEAPP, active);
}

} // namespace larkmead::test
