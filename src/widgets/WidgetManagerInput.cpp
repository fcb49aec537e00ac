// Mouse and keyboard routing. Any call to a widget may change the tree, so links are read again after it.
#include "widgets/WidgetManager.h"

#include "app/AppBase.h"
#include "app/Cursor.h"
#include "platform/os/Keys.h"

#include <utility>

namespace larkmead {

namespace {

// Needs ButtonOfClickCode to give 0, 1 and 2 for left, right and middle, which makes the bits 1, 2
// and 4 that the held-button sets use.
int ButtonBit(int clickCode) {
    return 1 << ButtonOfClickCode(clickCode);
}

Point ToWidget(const Widget& widget, int x, int y) {
    const Point origin = widget.GetAbsolutePosition();
    return {x - origin.x, y - origin.y};
}

// `mIsDown` is cleared first, so the handler sees the widget already up. Nothing touches the
// widget after the call, since the handler may destroy it.
void SendMouseUp(Widget& widget, int x, int y, int clickCode) {
    const Point point = ToWidget(widget, x, y);
    widget.mIsDown = false;
    widget.OnMouseUpCount(point.x, point.y, clickCode);
}

} // namespace

void WidgetManager::SetMouseMapping(const Rect& screenRect, const Rect& windowRect) {
    mScreenRect = screenRect;
    mWindowRect = windowRect;
    // Counts the margin on both sides: x 80 and width 640 give 800.
    mWidth = screenRect.width + 2 * screenRect.x;
    mHeight = screenRect.height + 2 * screenRect.y;
}

void WidgetManager::MapMouseCoords(int& x, int& y) const {
    if (mWindowRect.IsEmpty())
        return;
    // Multiplies before dividing to keep precision in integers: with both rectangles at 0, a
    // window 400 wide and a screen 800 wide, 101 becomes 202.
    x = (x - mWindowRect.x) * mScreenRect.width / mWindowRect.width + mScreenRect.x;
    y = (y - mWindowRect.y) * mScreenRect.height / mWindowRect.height + mScreenRect.y;
}

Widget* WidgetManager::FindAnyWidgetAt(int x, int y, int* widgetX, int* widgetY) {
    return FindWidgetAt(x, y, GetPassFlags(), widgetX, widgetY);
}

Widget* WidgetManager::FindEnabledWidgetAt(int x, int y, int* widgetX, int* widgetY) {
    Widget* widget = FindAnyWidgetAt(x, y, widgetX, widgetY);
    return widget && !widget->mDisabled ? widget : nullptr;
}

void WidgetManager::MouseEnters(Widget* widget) {
    mOverWidget = widget;
    widget->mIsOver = true;
    if (widget->mHandCursor)
        widget->ShowHandCursor(true);
    widget->OnMouseEnter();
}

// Does not touch `mOverWidget`; the caller must have emptied it already, as ClearMouseOver does.
void WidgetManager::MouseLeaves(Widget* widget) {
    widget->mIsOver = false;
    if (widget->mHandCursor && !(mApp && mApp->GetCursor() == kCursorNone))
        widget->ShowHandCursor(false);
    widget->OnMouseLeave();
}

void WidgetManager::ClearMouseOver() {
    // The member is emptied before the widget is told, so a handler that comes back here cannot
    // cause a second leave, and one that places the mouse on another widget is not overwritten
    // afterwards.
    if (Widget* widget = std::exchange(mOverWidget, nullptr))
        MouseLeaves(widget);
}

void WidgetManager::ClearPressed() {
    Widget* widget = std::exchange(mPressedWidget, nullptr);
    SendMouseUps(widget, std::exchange(mHeldButtons, 0));
}

void WidgetManager::SendMouseUps(Widget* widget, int buttons) {
    // Held weakly and tested again for each button, because the handler for one release may
    // destroy the widget before the next. The set 5 sends left, then middle.
    const WeakRef<Widget> target = widget;
    for (const int clickCode : {kClickLeft, kClickRight, kClickMiddle}) {
        if (target && (buttons & ButtonBit(clickCode)))
            SendMouseUp(*target, mLastMouseX, mLastMouseY, clickCode);
    }
}

void WidgetManager::ReleaseMouseButtons() {
    if (mPressedWidget && mHeldButtons != 0)
        ClearPressed();
}

void WidgetManager::TrackMousePosition(int x, int y) {
    // Compared before the old position is overwritten. RefreshMouseOver passes the old position
    // again, so a widget that stays under a still mouse gets no move.
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;

    Point point;
    Widget* widget = FindEnabledWidgetAt(x, y, &point.x, &point.y);
    if (widget == mOverWidget) {
        if (widget && moved)
            widget->OnMouseMove(point.x, point.y);
        return;
    }

    if (mOverWidget) {
        ClearMouseOver();
        if (mOverWidget)
            return; // The widget that was left changed the tree, and the mouse has been placed already.
        // The first result may be stale, because OnMouseLeave could have removed that widget.
        widget = FindEnabledWidgetAt(x, y, &point.x, &point.y);
    }
    if (!widget)
        return;
    MouseEnters(widget);
    if (widget == mOverWidget)
        widget->OnMouseMove(point.x, point.y);
}

void WidgetManager::RefreshMouseOver() {
    // During a press only the pressed widget may count as under the mouse, so this can take the
    // mouse off it but never enters another one.
    if (mPressedWidget) {
        if (mOverWidget && FindEnabledWidgetAt(mLastMouseX, mLastMouseY) != mPressedWidget)
            ClearMouseOver();
    } else if (mMouseInWindow) {
        TrackMousePosition(mLastMouseX, mLastMouseY);
    }
}

bool WidgetManager::HandleMouseDown(int x, int y, int clickCode) {
    if (IsIgnored(clickCode))
        return true;
    mActualHeldButtons |= ButtonBit(clickCode);
    TrackMousePosition(x, y);

    // A second button joins the press in progress, even if the mouse is now over a different
    // widget.
    if (!mPressedWidget)
        mPressedWidget = FindEnabledWidgetAt(x, y);
    // Set even when nothing was hit, so that moves until the release count as drags and enter no
    // widget.
    mHeldButtons |= ButtonBit(clickCode);
    if (mPressedWidget && mPressedWidget->WantsFocus())
        SetFocus(mPressedWidget);
    // Read again because SetFocus may have ended the press.
    if (Widget* widget = mPressedWidget) {
        const Point point = ToWidget(*widget, x, y);
        widget->mIsDown = true;
        widget->OnMouseDown(point.x, point.y, clickCode);
    }
    return true;
}

bool WidgetManager::HandleMouseUp(int x, int y, int clickCode) {
    if (IsIgnored(clickCode))
        return true;
    const int bit = ButtonBit(clickCode);
    // A release whose bit is already clear, as after ReleaseMouseButtons, reaches no widget.
    Widget* widget = (mHeldButtons & bit) ? mPressedWidget.Get() : nullptr;
    mActualHeldButtons &= ~bit;
    mHeldButtons &= ~bit;
    if (widget) {
        // With left and right held (3), releasing left leaves 2 and the widget keeps the mouse.
        if (mHeldButtons == 0)
            mPressedWidget = nullptr;
        SendMouseUp(*widget, x, y, clickCode);
    }
    TrackMousePosition(x, y);
    return true;
}

bool WidgetManager::HandleMouseMove(int x, int y) {
    if (mHeldButtons != 0)
        return HandleMouseDrag(x, y);
    mMouseInWindow = true;
    TrackMousePosition(x, y);
    return true;
}

bool WidgetManager::HandleMouseDrag(int x, int y) {
    mMouseInWindow = true;
    mLastMouseX = x;
    mLastMouseY = y;
    if (mOverWidget != mPressedWidget)
        ClearMouseOver();
    if (!mPressedWidget)
        return true;

    const Point point = ToWidget(*mPressedWidget, x, y);
    mPressedWidget->OnMouseDrag(point.x, point.y);
    // A drag that crosses the edge of the pressed widget makes it leave and enter; other widgets
    // notice nothing.
    if (!mPressedWidget || FindEnabledWidgetAt(x, y) != mPressedWidget)
        ClearMouseOver();
    else if (!mOverWidget)
        MouseEnters(mPressedWidget);
    return true;
}

bool WidgetManager::HandleMouseExit() {
    mMouseInWindow = false;
    ClearMouseOver();
    return true;
}

bool WidgetManager::HandleMouseWheel(int delta) {
    if (mFocusWidget)
        mFocusWidget->OnMouseWheel(delta);
    return true;
}

bool WidgetManager::HandleKeyChar(wchar_t character) {
    const bool ctrlTab = character == L'\t' && IsKeyDown(os::VK_CONTROL);
    // A Tab typed with Ctrl never falls back to the focus widget, even when `mCtrlTabWidget` is
    // null.
    if (Widget* widget = ctrlTab ? mCtrlTabWidget : mFocusWidget)
        widget->OnKeyChar(character);
    return true;
}

bool WidgetManager::HandleKeyDown(int key) {
    // Recorded before the widget is called, so IsKeyDown is already true inside OnKeyDown. Keys
    // outside the table are passed on without being recorded.
    if (key >= 0 && key < kKeyCount)
        mKeyDown[key] = true;
    if (mFocusWidget)
        mFocusWidget->OnKeyDown(key);
    return true;
}

bool WidgetManager::HandleKeyUp(int key) {
    if (IsKeyDown(key))
        mKeyDown[key] = false;
    const bool ctrlTab = key == os::VK_TAB && IsKeyDown(os::VK_CONTROL);
    if (mFocusWidget && !ctrlTab)
        mFocusWidget->OnKeyUp(key);
    return true;
}

} // namespace larkmead
