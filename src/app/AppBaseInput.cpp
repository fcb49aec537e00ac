/*
 * Takes messages from the window, queues them, and later hands them to the widgets one at a time.
 * PumpMessages feeds MainWindowProc, which acts at once on what cannot wait and queues the rest
 * through QueueInput. The main loop then calls DispatchDeferredInput, and DispatchInput sorts the
 * messages out to the mouse, key and size handlers. State set on arrival, such as mActive and
 * mCtrlDown, can therefore run ahead of the input the widgets have seen.
 */
#include "app/AppBase.h"

#include "platform/os/Keys.h"
#include "platform/os/SingleInstance.h"
#include "platform/os/Window.h"
#include "render/D3DInterface.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

namespace {

struct ButtonMessage {
    os::MessageId id;
    int clickCode;
    bool down;
};

// A mouse message without a row here, such as a double click of the middle button, counts only as
// a move.
constexpr ButtonMessage kButtonMessages[] = {
    {os::WM_LBUTTONDOWN, kClickLeft, true},   {os::WM_LBUTTONDBLCLK, kClickLeftDouble, true},
    {os::WM_RBUTTONDOWN, kClickRight, true},  {os::WM_RBUTTONDBLCLK, kClickRightDouble, true},
    {os::WM_MBUTTONDOWN, kClickMiddle, true}, {os::WM_LBUTTONUP, kClickLeft, false},
    {os::WM_RBUTTONUP, kClickRight, false},   {os::WM_MBUTTONUP, kClickMiddle, false},
};

// Windows sends the SYS forms for keys pressed while Alt is held, so both must be tested.
bool IsKeyDown(os::MessageId id) {
    return id == os::WM_KEYDOWN || id == os::WM_SYSKEYDOWN;
}

bool IsKeyUp(os::MessageId id) {
    return id == os::WM_KEYUP || id == os::WM_SYSKEYUP;
}

bool IsDisplayChange(const os::Message& message) {
    return message.id == os::WM_SYSCOLORCHANGE || message.id == os::WM_DISPLAYCHANGE;
}

} // namespace

void AppBase::PumpMessages() {
    ShowPendingBoxes();
    if (!mWindow)
        return;
    if (mSingleInstance && mSingleInstance->TakeNotification())
        OnNotifyMessage();
    // A message may itself begin the shutdown, so the flag is tested before each one.
    while (!mShuttingDown) {
        const std::optional<os::Message> message = mWindow->PeekMessage();
        if (!message)
            break;
        MainWindowProc(*message);
    }
}

void AppBase::MainWindowProc(const os::Message& message) {
    if (mIsScreensaver && ScreensaverWindowProc(message))
        return;
    // Not queued, as Windows may end the process soon after this message.
    if (message.id == os::WM_ENDSESSION) {
        RequestShutdown();
        return;
    }

    if (message.id == os::WM_ACTIVATEAPP && IsMainWindow(message.window))
        mActive = message.wParam != 0;
    // Input that arrives while a popup shows is dropped for the game, but the close handling below
    // still applies.
    if (!mPopupShowing)
        QueueInput(message);

    if (message.id == os::WM_CLOSE)
        OnCloseRequest();
    else if (message.id == os::WM_SYSKEYDOWN && message.wParam == os::VK_F4)
        mWindow->PostMessage(os::WM_CLOSE);
}

void AppBase::QueueInput(const os::Message& message) {
    if (IsKeyDown(message.id) || IsKeyUp(message.id)) {
        if (message.wParam == os::VK_CONTROL)
            mCtrlDown = IsKeyDown(message.id);
        else if (message.wParam == os::VK_MENU)
            mAltDown = IsKeyDown(message.id);
    }

    // Nothing is queued behind a close. A timer directly after a timer is dropped, while one that
    // follows a move is kept. One waiting display change is enough, since handling it refreshes
    // everything.
    if (!mDeferredInput.empty()) {
        const os::MessageId last = mDeferredInput.back().id;
        if (last == os::WM_CLOSE || (last == os::WM_TIMER && message.id == os::WM_TIMER))
            return;
        if (IsDisplayChange(message) && std::ranges::any_of(mDeferredInput, IsDisplayChange))
            return;
    }
    mDeferredInput.push_back(message);
}

// Returns whether messages are still waiting, which keeps StepMainLoop in its message state.
bool AppBase::DispatchDeferredInput(bool oneOnly) {
    while (!mDeferredInput.empty()) {
        const os::Message message = mDeferredInput.front();
        // Removed before it is handled, because a handler may run a nested loop that works on this
        // same queue.
        mDeferredInput.pop_front();
        DispatchInput(message);
        if (oneOnly)
            break;
    }
    return !mDeferredInput.empty();
}

void AppBase::DispatchInput(const os::Message& message) {
    // Positions from a window that a change of screen mode has replaced would be mapped wrongly.
    const bool live = IsMainWindow(message.window) && !mCrashed;
    switch (message.id) {
    case os::WM_ACTIVATEAPP:
        if (live && !mShuttingDown) {
            RehupFocus();
            // Uses the present state, not the one in the message, as the game may have lost or
            // gained focus since.
            if (mActive && !mIsPhysWindowed)
                mWidgetManager->MarkAllDirty();
        }
        break;
    case os::WM_MOUSEWHEEL:
        if (!mCrashed)
            mWidgetManager->HandleMouseWheel(
                static_cast<int8_t>(os::HighWord(message.wParam) / os::kWheelDelta));
        break;
    case os::WM_KEYDOWN:
    case os::WM_SYSKEYDOWN:
        mLastInputTick = os::GetTickCount();
        DispatchKeyDown(message);
        break;
    case os::WM_KEYUP:
    case os::WM_SYSKEYUP:
        mLastInputTick = os::GetTickCount();
        mWidgetManager->HandleKeyUp(static_cast<int>(message.wParam));
        break;
    case os::WM_CHAR:
        mLastInputTick = os::GetTickCount();
        mWidgetManager->HandleKeyChar(static_cast<wchar_t>(message.wParam));
        break;
    case os::WM_MOVE:
        if (const auto position = live ? mWindow->GetNormalPosition() : std::nullopt) {
            mPreferredX = position->x;
            mPreferredY = position->y;
        }
        break;
    case os::WM_SIZE:
        DispatchSize(message);
        break;
    case os::WM_TIMER:
        // Leaving the window need not bring a mouse message, so the timer is what notices it.
        if (live && mRunning)
            CheckMouseIn();
        break;
    case os::WM_SYSCOLORCHANGE:
    case os::WM_DISPLAYCHANGE:
        mWidgetManager->SystemColorsChangedAll();
        mWidgetManager->MarkAllDirty();
        break;
    case os::WM_CLOSE:
        RequestShutdown();
        break;
    default:
        if (live && os::IsMouseMessage(message.id))
            DispatchMouse(message);
    }
}

void AppBase::DispatchMouse(const os::Message& message) {
    int x = os::LowWord(message.lParam);
    int y = os::HighWord(message.lParam);
    mWidgetManager->MapMouseCoords(x, y);
    mLastInputTick = os::GetTickCount();
    // The move goes first, so the widget under the cursor is up to date before the button acts on
    // it.
    mWidgetManager->HandleMouseMove(x, y);
    if (!mMouseIn) {
        mMouseIn = true;
        ApplyCursor();
    }

    const auto button = std::ranges::find(kButtonMessages, message.id, &ButtonMessage::id);
    if (button == std::end(kButtonMessages))
        return;
    if (button->down) {
        const bool isDouble = button->clickCode == kClickLeftDouble || button->clickCode == kClickRightDouble;
        // When the first click closed a dialog, the second would land on whatever lay beneath it.
        if (isDouble && mWidgetManager->mHeldButtons == 0 &&
            mWidgetManager->FindEnabledWidgetAt(x, y) != mLastPressTarget.Get())
            return;
        // Capture keeps mouse messages coming when a drag leaves the window, so the release is not
        // missed.
        mWindow->SetCapture(true);
        mWidgetManager->HandleMouseDown(x, y, button->clickCode);
        // Only single presses are remembered; a double click is compared with the press that began
        // it.
        if (!isDouble)
            mLastPressTarget = mWidgetManager->mPressedWidget.Get();
    } else {
        const int ownBit = 1 << ButtonOfClickCode(button->clickCode);
        // With left and right held, releasing right leaves the left bit, so capture stays until
        // the last button is up. Masking out the button's own bit makes this hold before
        // HandleMouseUp has run.
        if ((mWidgetManager->mHeldButtons & ~ownBit) == 0)
            mWindow->SetCapture(false);
        mWidgetManager->HandleMouseUp(x, y, button->clickCode);
    }
}

void AppBase::DispatchKeyDown(const os::Message& message) {
    const int key = static_cast<int>(message.wParam);
    if (key == os::VK_RETURN && message.id == os::WM_SYSKEYDOWN && !mForceFullScreen && !mForceWindowed) {
        SwitchScreenMode(!mIsWindowed);
        // The matching key-up messages may not arrive after the switch, and Alt would then seem to
        // be held down.
        ClearKeyStates();
        return;
    }
    // The press that turns debug keys on is itself offered to HandleDebugKey; the one that turns
    // them off goes to the widgets.
    if (key == 'D' && mWidgetManager->IsKeyDown(os::VK_CONTROL) && mWidgetManager->IsKeyDown(os::VK_MENU))
        mDebugKeysEnabled = !mDebugKeysEnabled;
    if (!mDebugKeysEnabled || !HandleDebugKey(key))
        mWidgetManager->HandleKeyDown(key);
}

void AppBase::DispatchSize(const os::Message& message) {
    if (!IsMainWindow(message.window) || mShuttingDown)
        return;
    SetMinimized(message.wParam == os::SIZE_MINIMIZED);
    RehupFocus();
    // Maximizing the window means full screen here.
    if (message.wParam == os::SIZE_MAXIMIZED)
        SwitchScreenMode(false);
}

void AppBase::CheckMouseIn() {
    const os::Position cursor = os::Window::GetCursorPos();
    const Rect display(0, 0, mD3DInterface->GetDisplayWidth(), mD3DInterface->GetDisplayHeight());
    const bool inside = mWindow->IsUnderCursor() && display.Contains(cursor.x, cursor.y);
    // Without a change nothing is sent, so the widgets hear of one exit only once.
    if (inside == mMouseIn)
        return;
    if (!inside)
        mWidgetManager->HandleMouseExit();
    mMouseIn = inside;
    ApplyCursor();
}

// Clears the widget manager's key table and the flags kept by QueueInput together, so that the two
// agree. No key-up is sent to widgets.
void AppBase::ClearKeyStates() {
    mWidgetManager->mKeyDown.fill(false);
    mCtrlDown = false;
    mAltDown = false;
}

} // namespace larkmead
