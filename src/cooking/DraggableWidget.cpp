/*
 * Moves a widget with the mouse inside a rectangle of allowed top-left positions and hands its
 * release to the listener. The press stores the grab point, each drag adds it to the present
 * position, and the release only reports, so the owner decides what the drop means. A caller that
 * wants its own range must set bounds of height 0 or more before the widget joins a manager, or
 * they are replaced there.
 */
#include "cooking/DraggableWidget.h"

#include "app/AppBase.h"
#include "app/Cursor.h"
#include "cooking/CookMenu.h"
#include "cooking/Minigame.h"
#include "render/Image.h"
#include "widgets/Menu.h"
#include "widgets/WeakRef.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

namespace {

void SetCursorKind(int kind) {
    if (gApp)
        gApp->SetCursor(kind);
}

} // namespace

DraggableWidget::DraggableWidget(int x, int y, Image* image, int align)
    : Icon(x, y, image, align), mBounds(0, PlayAreaTop, GetScreenRect().width - mWidth, -1) {}

void DraggableWidget::AddedToManager(WidgetManager* manager) {
    Icon::AddedToManager(manager);
    if (mBounds.height >= 0)
        return;
    const Minigame* minigame = CurrentMinigame;
    const int areaHeight = minigame ? minigame->mHeight : GetScreenRect().height;
    const int bottomHud = minigame && minigame->mBottomHudImage ? minigame->mBottomHudImage->GetHeight() : 0;
    // With a play area top of 50, an area 600 high, a widget 100 high and a bottom display of 80,
    // the height is 370. The lowest top is then 50 + 370 - 1 = 419.
    mBounds =
        Rect(0, PlayAreaTop, GetScreenRect().width - mWidth, areaHeight - mHeight - bottomHud - PlayAreaTop);
}

void DraggableWidget::OnMouseDown(int x, int y, int clickCode) {
    Icon::OnMouseDown(x, y, clickCode);
    mGrabX = -x;
    mGrabY = -y;
}

void DraggableWidget::OnMouseDrag(int x, int y) {
    if (!mDragEnabled)
        return;
    // Never below the first allowed position, even when the range is empty.
    const auto clampTo = [](int value, int low, int size) {
        // The outer max decides when the range is empty: low 0 and size 0 give an upper end of -1,
        // yet the result is 0.
        return std::max(low, std::min(value, low + size - 1));
    };
    // The mouse position is relative to the widget, so mX is added back: grabbed at 15 with mX
    // 200, a drag to x 40 gives 200 + 40 - 15 = 225.
    const int left = clampTo(mX + x + mGrabX, mBounds.x, mBounds.width);
    const int top = clampTo(mY + y + mGrabY, mBounds.y, mBounds.height);
    SetExactPosition(left, top);
    MarkDirty();
}

void DraggableWidget::OnMouseButtonUp(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) {
    if (mDragEnabled && !mIsOver)
        SetCursorKind(kCursorPointer);
    // The owner judges the drop, and may remove this widget while it does.
    const WeakRef<Widget> self = this;
    const bool click = mIsOver && mWidgetManager && mWidgetManager->mHasFocus;
    if (mListener && (mDragEnabled || click))
        mListener->OnButtonClick(mId);
    if (self)
        MarkDirty();
}

void DraggableWidget::OnMouseUp(int x, int y) {
    Icon::OnMouseUp(x, y);
}

void DraggableWidget::OnMouseEnter() {
    if (mDragEnabled)
        SetCursorKind(kCursorDragging);
    Icon::OnMouseEnter();
}

void DraggableWidget::OnMouseLeave() {
    Icon::OnMouseLeave();
    // While the button is held the hand cursor stays, even if the mouse runs ahead of the widget;
    // the release then restores the pointer.
    if (mDragEnabled && !mIsDown)
        SetCursorKind(kCursorPointer);
}

FoodIcon::FoodIcon(int x, int y, Image* image, const std::wstring& action, const std::wstring& food)
    : Icon(x, y, image, 0), mAction(action), mFood(food) {}

} // namespace larkmead
