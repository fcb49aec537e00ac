/*
 * Shows message boxes and errors from any thread and puts the cursor and input state back in order
 * afterwards. The wide-string variants convert to UTF-8 and call their narrow twins, and the error
 * variants meet in ShowErrorBox. Off the main thread a box is queued by ShowOnMainThread until
 * ShowPendingBoxes runs it; in a screensaver the text goes to a file instead.
 */
#include "app/AppBase.h"

#include "platform/os/Log.h"
#include "platform/os/Window.h"
#include "platform/text/Utf8.h"
#include "render/D3DInterface.h"
#include "widgets/WidgetManager.h"

namespace larkmead {

int AppBase::ShowMessageBoxW(const std::wstring& text, const std::wstring& caption, unsigned type) {
    return ShowMessageBoxA(text::ToUtf8(text), text::ToUtf8(caption), type);
}

int AppBase::ShowMessageBoxA(const std::string& text, const std::string& caption, unsigned type) {
    if (mIsScreensaver) {
        LogScreensaverError(text);
        return os::IDOK;
    }
    // A caller on another thread gets IDOK before anyone has seen the box, so the result is a real
    // answer only on the main thread.
    if (!IsMainThread()) {
        ShowOnMainThread([=, this] { AppBase::ShowMessageBoxA(text, caption, type); });
        return os::IDOK;
    }

    int cursorKind = mCursorKind;
    bool customCursors = mCustomCursorsEnabled;
    BeginPopup(cursorKind, customCursors);
    const int result = os::ShowMessageBox(text, caption, type);
    EndPopup(cursorKind, customCursors);
    return result;
}

void AppBase::ShowPopupW(const std::wstring& text) {
    ShowPopupA(text::ToUtf8(text));
}

void AppBase::ShowPopupA(const std::string& text) {
    ShowErrorBox(text, "FATAL ERROR");
}

void AppBase::ShowErrorW(const std::wstring& text) {
    ShowErrorA(text::ToUtf8(text));
}

void AppBase::ShowErrorA(const std::string& text) {
    ShowErrorBox(text, "Error");
}

void AppBase::ShowErrorBox(const std::string& text, const std::string& caption) {
    if (!mIsScreensaver && !IsMainThread())
        ShowOnMainThread([=, this] { ShowErrorBox(text, caption); });
    else if (!mIsScreensaver && mShuttingDown)
        os::LogWarning(text);
    else
        ShowMessageBoxA(text, caption, os::MB_ICONERROR);
}

// The caller does not wait for the box: it may hold a lock that the main thread needs to get that far.
void AppBase::ShowOnMainThread(std::function<void()> show) {
    const std::lock_guard lock(mPendingBoxesLock);
    mPendingBoxes.push_back(std::move(show));
}

void AppBase::ShowPendingBoxes() {
    // The queue is swapped out under the lock and run without it, because a box blocks until it is
    // closed and other threads must still be able to queue. Boxes queued meanwhile wait for the
    // next call.
    std::vector<std::function<void()>> boxes;
    {
        const std::lock_guard lock(mPendingBoxesLock);
        boxes.swap(mPendingBoxes);
    }
    for (const auto& show : boxes)
        show();
}

void AppBase::BeginPopup(int& cursorKind, bool& customCursors) {
    if (mIsPhysWindowed || !mD3DInterface || !mD3DInterface->IsReady())
        return;
    mPopupShowing = true;
    cursorKind = mCursorKind;
    if (cursorKind == kCursorNone)
        SetCursor(kCursorPointer);
    customCursors = mCustomCursorsEnabled;
    EnableCustomCursors(false);
}

void AppBase::EndPopup(int cursorKind, bool customCursors) {
    // The exchange restores the cursor once, and not at all if BeginPopup returned early. The
    // resets below run in windowed mode too, since key and button releases may have gone to the
    // box.
    if (mPopupShowing.exchange(false)) {
        SetCursor(cursorKind);
        EnableCustomCursors(customCursors);
    }
    ResetFrameTiming();
    ClearKeyStates();
    if (mWidgetManager->mHeldButtons != 0)
        mWidgetManager->ReleaseMouseButtons();
    if (mWindow)
        mWindow->SetCapture(false);
}

} // namespace larkmead
