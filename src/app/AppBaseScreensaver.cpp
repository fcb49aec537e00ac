/*
 * Sets the application up as a screen saver, decides which input ends it, and writes errors to a
 * file. ScreensaverWindowProc returns true for input that it swallows and false for the rest, even
 * when it has just posted the close.
 */
#include "app/AppBase.h"

#include "platform/os/Folders.h"
#include "platform/os/Window.h"
#include "platform/text/Format.h"

namespace larkmead {

namespace {

constexpr const char* kErrorFile = "ScrError.txt";
/// A mouse that is only nudged does not end the screen saver.
constexpr int kMouseMovesIgnored = 3;

} // namespace

// The desktop offers no window to draw a preview into, so a preview runs in an ordinary one.
void AppBase::EnterScreensaverMode() {
    mOnlyOneInstance = false;
    mIsWindowed = mHasScreensaverPreview;
    mForceFullScreen = !mHasScreensaverPreview;
    if (mHasScreensaverPreview)
        mCustomCursorsEnabled = false;
}

void AppBase::LogScreensaverError(const std::string& text) {
    // The first error of a run deletes the file of an earlier run, and the exchange lets only one
    // thread do so.
    if (!mScreensaverLogStarted.exchange(true))
        os::RemoveFile(kErrorFile);
    os::AppendToFile(kErrorFile,
                     text::Format("%s %s %u\n", text, os::FormatLocalTime("%H:%M:%S"), os::GetTickCount()));
}

bool AppBase::ScreensaverWindowProc(const os::Message& message) {
    if (mScreensaverClosing)
        return false;

    switch (message.id) {
    case os::WM_MOUSEMOVE:
        if (mHasScreensaverPreview || message.lParam == mScreensaverMousePosition)
            return true;
        mScreensaverMousePosition = message.lParam;
        // Only messages with a new position count: the first three are swallowed, and the fourth
        // goes on to close the window.
        if (++mScreensaverMouseMoves <= kMouseMovesIgnored)
            return true;
        break;
    case os::WM_LBUTTONDOWN:
    case os::WM_RBUTTONDOWN:
    case os::WM_MBUTTONDOWN:
    case os::WM_KEYDOWN:
    case os::WM_SYSKEYDOWN:
        if (mHasScreensaverPreview)
            return true;
        break;
    case os::WM_ACTIVATEAPP:
        // Gaining activation is harmless; losing it ends the screen saver.
        if (message.wParam != 0)
            return false;
        break;
    default:
        return false;
    }

    if (IsMainWindow(message.window)) {
        mScreensaverClosing = true;
        mWindow->PostMessage(os::WM_CLOSE);
    }
    return false;
}

} // namespace larkmead
