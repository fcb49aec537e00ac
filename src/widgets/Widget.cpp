/*
 * Carries the behaviour shared by widgets: geometry, visibility, colours, input, and joining or
 * leaving a parent and a manager. A null manager means that the widget is detached, so methods
 * test for it before using it. Changes of place or visibility mark areas for repainting and then
 * let the manager find out anew what is under the mouse. Hooks called while attaching or detaching
 * may remove widgets themselves, which is why the manager pointer is tested again after them.
 */
#include "widgets/Widget.h"

#include "app/AppBase.h"
#include "app/Cursor.h"
#include "platform/os/Keys.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>

namespace larkmead {

namespace {

// Incremented before use, so the first widget gets the id 1.
int gLastWidgetId = 0;

// The middle button has one code and no count, so it counts as a single click. Otherwise the size
// is the count and the sign the button: -2 is two clicks of the right one.
int CountOfClickCode(int clickCode) {
    return clickCode == kClickMiddle ? 1 : std::abs(clickCode);
}

} // namespace

MouseButton ButtonOfClickCode(int clickCode) {
    if (clickCode == kClickMiddle)
        return kMouseMiddle;
    return clickCode < 0 ? kMouseRight : kMouseLeft;
}

Widget::Widget() : mId(++gLastWidgetId) {}

Widget::~Widget() {
    if (mWidgetManager) {
        // Done while the manager and parent pointers still stand, as both are cleared below.
        MarkDirtyFull();
        mWidgetManager->DropReferences(this);
    }
    if (mParent)
        mParent->EraseChild(this);
    mParent = nullptr;
    mWidgetManager = nullptr;
    // Before the children leave: they must not find their way back to a half-destroyed screen.
    mLifetime.reset();
}

void Widget::SetVisible(bool visible) {
    if (visible == mVisible)
        return;
    mVisible = visible;
    if (visible) {
        // Still set from being hidden, the flag would keep the neighbours from being repainted.
        mDirty = false;
        MarkDirty();
    } else {
        MarkDirtyFull();
    }
    if (mWidgetManager)
        mWidgetManager->RefreshMouseOver();
}

void Widget::SetDisabled(bool disabled) {
    if (disabled == mDisabled)
        return;
    mDisabled = disabled;
    if (disabled && mWidgetManager)
        mWidgetManager->ForgetWidget(this);
    MarkDirty();
    if (disabled || !mWidgetManager)
        return;

    // No mouse event comes when a widget is enabled under a resting mouse, so the last position is
    // replayed. It is absolute, while Contains expects the parent's coordinates: mouse (120, 80)
    // with the parent at (100, 50) is tested as (20, 30).
    const Point mouse{mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY};
    const Point origin = mParent ? mParent->GetAbsolutePosition() : Point{};
    if (Contains(mouse.x - origin.x, mouse.y - origin.y))
        mWidgetManager->TrackMousePosition(mouse.x, mouse.y);
}

void Widget::ShowHandCursor(bool show) {
    if (mWidgetManager && mWidgetManager->mApp)
        mWidgetManager->mApp->SetCursor(show ? kCursorHand : kCursorPointer);
}

void Widget::ResizeToRect(const Rect& rect) {
    Resize(rect.x, rect.y, rect.width, rect.height);
}

void Widget::Resize(int x, int y, int width, int height) {
    if (x == mX && y == mY && width == mWidth && height == mHeight)
        return;
    // Marks the old place, so it must come before the new numbers are stored.
    MarkDirtyFull();
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    // Marked afresh, for the neighbours at the new place.
    mDirty = false;
    MarkDirty();
    if (mWidgetManager)
        mWidgetManager->RefreshMouseOver();
}

void Widget::Move(int x, int y) {
    Resize(x, y, mWidth, mHeight);
}

bool Widget::Contains(int x, int y) const {
    return Rect(mX, mY, mWidth, mHeight).Contains(x, y);
}

Rect Widget::GetInsetRect() const {
    const auto& [left, top, right, bottom] = mMouseInsets;
    // Insets of 10 on the left and 5 on the right turn a width of 100 into 85, starting at mX +
    // 10.
    return {mX + left, mY + top, mWidth - left - right, mHeight - top - bottom};
}

void Widget::SetColorsRGBA(const int rows[][4], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(rows[i][0], rows[i][1], rows[i][2], rows[i][3]));
    MarkDirty();
}

void Widget::SetColorsRGB(const int rows[][3], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(rows[i][0], rows[i][1], rows[i][2]));
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color) {
    if (index < 0)
        return;
    // Grows the list just far enough: index 3 in an empty list makes four entries, the first three
    // default-made.
    if (index >= std::ssize(mColors))
        mColors.resize(index + 1);
    mColors[index] = color;
    MarkDirty();
}

Color Widget::GetColorOr(int index, const Color& fallback) const {
    return index >= 0 && index < std::ssize(mColors) ? mColors[index] : fallback;
}

Color Widget::GetColor(int index) const {
    return GetColorOr(index, kBlack);
}

void Widget::DeferOverlay(int priority) {
    if (mWidgetManager)
        mWidgetManager->QueueOverlay(this, priority);
}

void Widget::DrawOverlayLayer(Graphics* g, int /*priority*/) {
    DrawOverlay(g);
}

void Widget::OnGotFocus() {
    mHasFocus = true;
}

void Widget::OnLostFocus() {
    mHasFocus = false;
}

void Widget::OnKeyDown(int key) {
    if (key != os::VK_TAB || !mWidgetManager)
        return;
    // With no neighbour set in that direction, the focus stays where it is.
    if (Widget* target = mWidgetManager->IsKeyDown(os::VK_SHIFT) ? mTabPrevious : mTabNext)
        mWidgetManager->SetFocus(target);
}

void Widget::OnMouseDown(int x, int y, int clickCode) {
    OnMouseButtonDown(x, y, ButtonOfClickCode(clickCode), CountOfClickCode(clickCode));
}

void Widget::OnMouseUpCount(int x, int y, int clickCode) {
    // The plain hook runs first, then the one that gets the button and the click count.
    OnMouseUp(x, y);
    OnMouseButtonUp(x, y, ButtonOfClickCode(clickCode), CountOfClickCode(clickCode));
}

void Widget::AddedToManager(WidgetManager* manager) {
    for (ChildWalk walk(*this); Widget* child = walk.Next();) {
        // A child's hook may have closed this widget.
        if (!mWidgetManager)
            return;
        // Must be set before the hook runs, since the child's own walk stops as soon as it finds
        // its manager null.
        child->mWidgetManager = manager;
        child->AddedToManager(manager);
        MarkDirty();
    }
}

void Widget::RemovedFromManager(WidgetManager* /*manager*/) {
    for (ChildWalk walk(*this); Widget* child = walk.Next();)
        child->DetachFromManager();
}

void Widget::DetachFromManager() {
    // Kept in a local, because the hooks below may clear the member.
    WidgetManager* manager = mWidgetManager;
    if (!manager)
        return;
    // Children leave first, while this widget is still attached. The walk in RemovedFromManager
    // then finds them detached, and for them DetachFromManager returns at once.
    for (ChildWalk walk(*this); Widget* child = walk.Next();)
        child->DetachFromManager();

    manager->ForgetWidget(this);
    manager->DropFromModalStack(this);
    // A hook called so far may have removed the widget itself, which has then finished the job.
    if (!mWidgetManager)
        return;
    RemovedFromManager(manager);
    // The hooks may have handed it the focus again.
    manager->DropReferences(this);
    mDirty = true;
    mWidgetManager = nullptr;
}

void Widget::OnAddedToParent(WidgetContainer* parent) {
    // Carries out a removal that was requested before there was a parent.
    if (mPendingRemoval)
        parent->RemoveWidget(this);
}

void Widget::OnRemovedFromParent(WidgetContainer* /*parent*/) {
    // Deletion is left to the app for later, because this object's own method is still running.
    if (mDeleteOnRemoval && gApp)
        gApp->DeleteWidgetLater(this);
}

void Widget::RemoveFromParent() {
    mPendingRemoval = true;
    if (mParent)
        mParent->RemoveWidget(this);
}

Rect Widget::DrawCenteredText(Graphics* g, int y, const std::wstring& text) {
    Font* font = g->GetFont();
    if (!font)
        return {};
    const int width = font->GetStringWidth(text);
    const int x = (mWidth - width) / 2;
    g->DrawString(text, x, y);
    // y is the baseline, so the box begins one ascent higher: y 50 with an ascent of 12 gives a
    // top of 38.
    return {x, y - font->GetAscent(), width, font->GetHeight()};
}

Rect Widget::DrawCenteredTextShadowed(Graphics* g, int y, const std::wstring& text, const Color& color,
                                      const Color& shadowColor, int dx, int dy) {
    Font* font = g->GetFont();
    if (!font)
        return {};
    const int width = font->GetStringWidth(text);
    const int x = (mWidth - width) / 2;
    // The shadow goes first, so that the text lies over it.
    g->SetColor(shadowColor);
    g->DrawString(text, x + dx, y + dy);
    g->SetColor(color);
    g->DrawString(text, x, y);
    // The box covers text and shadow: a dx of -2 starts it 2 further left and makes it 2 wider,
    // while a dx of 3 only widens it by 3.
    return {x + std::min(dx, 0), y + std::min(dy, 0) - font->GetAscent(), width + std::abs(dx),
            font->GetHeight() + std::abs(dy)};
}

int Widget::WriteText(Graphics* g, const std::wstring& text, int x, int y, int width, int justification,
                      bool draw, int first, int length) {
    return g->WriteText(text, x, y, width, justification, draw, first, length);
}

int Widget::WriteWrappedText(Graphics* g, const Rect& box, const std::wstring& text, int lineSpacing,
                             int justification) {
    return g->WriteWrappedText(box, text, lineSpacing, justification);
}

int Widget::GetWrappedTextHeight(Graphics* g, int width, const std::wstring& text, int lineSpacing) {
    return g->GetWrappedTextHeight(width, text, lineSpacing);
}

int Widget::CountDigits(int number) const {
    int count = 1;
    // Dropping a digit per round takes 250 to 25 to 2, which gives 3. Zero and negative numbers
    // count as one digit.
    for (; number >= 10; number /= 10)
        ++count;
    return count;
}

void Widget::DrawNumberFromStrip(Graphics* g, int number, int x, int y, Image* strip, int spacing) {
    if (!strip)
        return;
    // The strip holds the digits 0 to 9 side by side in equal cels.
    const int celWidth = strip->GetWidth() / 10;
    // A negative number is drawn as 0, so no minus sign reaches the digit arithmetic.
    for (const char digit : std::to_string(std::max(number, 0))) {
        // A fresh copy for each digit, since clips intersect and the previous digit's clip would
        // cut off the next.
        Graphics cel(*g);
        cel.IntersectClip(x, y, celWidth, strip->GetHeight());
        // Shifts the whole strip left until the wanted cel lies in the clip: digit 3 with cels of
        // 12 moves it by 36.
        cel.DrawImage(strip, x - celWidth * (digit - '0'), y);
        x += celWidth + spacing;
    }
}

} // namespace larkmead
