/*
 * Draws one image frame, keeps an exact position beside the whole-pixel one and can forward mouse
 * events to its parent. Companions wait in an owning queue until this widget has a parent, which
 * then takes them over. Weak references to them stay here, so that the destructor can clear the
 * listener pointers that still lead to this widget.
 */
#include "widgets/PassiveWidget.h"

#include "anim/Animator.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Motion.h"

#include <utility>

namespace larkmead {

namespace {

/// Where the widget's listener is `from`, it becomes `to`.
void ReplaceListener(Widget* widget, PassiveWidget* from, PassiveWidget* to) {
    // With a null `from` only an empty listener is filled; with a widget as `from` only a pointer
    // to that widget changes. A listener set elsewhere therefore stays.
    if (auto* button = dynamic_cast<ButtonWidget*>(widget); button && button->mListener == from)
        button->mListener = to;
    if (auto* animator = dynamic_cast<Animator*>(widget); animator && animator->mAnimationListener == from)
        animator->mAnimationListener = to;
}

} // namespace

PassiveWidget::PassiveWidget(int x, int y, Image* image, bool mouseVisible) : mImage(image) {
    PlaceAt(x, y);
    if (image) {
        mWidth = image->GetFrameWidth();
        mHeight = image->GetFrameHeight();
    }
    mHasAlpha = true;
    mClip = false;
    mMouseVisible = mouseVisible;
}

PassiveWidget::~PassiveWidget() {
    // Companions belong to the parent and may outlive this widget.
    for (Widget* companion : mCompanions)
        ReplaceListener(companion, this, nullptr);
}

void PassiveWidget::AddCompanion(Widget* widget) {
    ReplaceListener(widget, nullptr, this);
    // Companions deleted meanwhile read as null; dropping them keeps the list from growing with
    // dead entries.
    std::erase_if(mCompanions, [](const Widget* companion) { return !companion; });
    mCompanions.emplace_back(widget);
    if (mParent)
        mParent->AddWidget(widget);
    else
        mCompanionQueue.emplace_back(widget);
}

void PassiveWidget::OnAddedToParent(WidgetContainer* parent) {
    Widget::OnAddedToParent(parent);
    // The queue is emptied before the loop, so a companion queued during AddWidget cannot disturb
    // it.
    for (auto& companion : std::exchange(mCompanionQueue, {}))
        parent->AddWidget(companion.release());
}

void PassiveWidget::Draw(Graphics* g) {
    g->DrawImageFrame(mImage, 0, 0, 0);
}

void PassiveWidget::OnMouseMove(int x, int y) {
    Widget::OnMouseMove(x, y);
    // The parent gets the position in its own coordinates: (3, 4) on a widget at (100, 50) becomes
    // (103, 54).
    if (Widget* heir = GetMouseHeir())
        heir->OnMouseMove(x + mX, y + mY);
}

void PassiveWidget::OnMouseDown(int x, int y, int clickCode) {
    Widget::OnMouseDown(x, y, clickCode);
    if (Widget* heir = GetMouseHeir())
        heir->OnMouseDown(x + mX, y + mY, clickCode);
}

void PassiveWidget::OnMouseUp(int x, int y) {
    Widget::OnMouseUp(x, y);
    if (Widget* heir = GetMouseHeir())
        heir->OnMouseUp(x + mX, y + mY);
}

void PassiveWidget::OnMouseDrag(int x, int y) {
    Widget::OnMouseDrag(x, y);
    if (Widget* heir = GetMouseHeir())
        heir->OnMouseDrag(x + mX, y + mY);
}

Widget* PassiveWidget::GetMouseHeir() const {
    return mPassMouseToParent ? dynamic_cast<Widget*>(mParent) : nullptr;
}

void PassiveWidget::SetX(double x) {
    // The fraction survives here, so small moves add up: 10.75 is kept while mX becomes 10.
    mExactX = x;
    mX = ToCoordinate(x);
}

void PassiveWidget::SetY(double y) {
    mExactY = y;
    mY = ToCoordinate(y);
}

void PassiveWidget::PlaceAt(double x, double y) {
    SetX(x);
    SetY(y);
}

} // namespace larkmead
