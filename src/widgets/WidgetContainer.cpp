/*
 * Keeps a container's children in z-order and moves widgets into and out of the tree. Insertion
 * and removal go through `InsertByZOrder` and `EraseChild`, which also correct the position of
 * each running `ChildWalk`. The walks are chained from `mInnermostWalk`, so a loop goes on
 * correctly while hooks change the list. Adding sets the manager, parent and screen before
 * `AddedToManager` and `OnAddedToParent` run; removal takes the widget off the list before it is
 * detached.
 */
#include "widgets/WidgetContainer.h"

#include "app/AppBase.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

// Walks over one container may nest, but must end in the reverse order of their start, because
// each destructor puts its own outer walk back at the head of the chain.
WidgetContainer::ChildWalk::ChildWalk(WidgetContainer& container)
    : mContainer(&container), mOuterWalk(container.mInnermostWalk) {
    container.mInnermostWalk = this;
}

WidgetContainer::ChildWalk::~ChildWalk() {
    if (mContainer)
        mContainer->mInnermostWalk = mOuterWalk;
}

// `mNext` has already moved past the child that is returned, so the caller may remove that child:
// with A, B and C, `mNext` is 1 after A, goes back to 0 when A is erased, and B comes next.
Widget* WidgetContainer::ChildWalk::Next() {
    while (mContainer && mNext < mContainer->mChildren.size()) {
        Widget* child = mContainer->mChildren[mNext++];
        if (std::ranges::find(mDisplaced, child) == mDisplaced.end())
            return child;
    }
    return nullptr;
}

WidgetContainer::~WidgetContainer() {
    DisposeChildren();
    for (ChildWalk* walk = mInnermostWalk; walk; walk = walk->mOuterWalk)
        walk->mContainer = nullptr;
}

void WidgetContainer::DisposeChildren() {
    // The front child is looked up afresh each round, as removal runs hooks that may change the
    // list. The weak reference shows whether the child outlived its removal.
    while (!mChildren.empty()) {
        const WeakRef<Widget> child = mChildren.front();
        RemoveWidget(child);
        if (!gApp && child && child->mDeleteOnRemoval)
            delete child.Get();
    }
}

std::weak_ptr<const void> WidgetContainer::GetLifetime() const {
    if (!mLifetime)
        mLifetime = std::make_shared<char>();
    return mLifetime;
}

Rect WidgetContainer::GetRect() const {
    return {mX, mY, mWidth, mHeight};
}

bool WidgetContainer::Intersects(const WidgetContainer* other) const {
    return GetRect().Intersects(other->GetRect());
}

Point WidgetContainer::GetAbsolutePosition() const {
    const Point origin = mParent ? mParent->GetAbsolutePosition() : Point{};
    // Summed in 64 bits: a script can put a widget anywhere.
    return {int(origin.x + (mX + 0LL)), int(origin.y + (mY + 0LL))};
}

bool WidgetContainer::IsPaused() const {
    return mOwningScreen && mOwningScreen != this && mOwningScreen->IsPaused();
}

void WidgetContainer::SetOwningScreen(WidgetContainer* screen) {
    // A null screen changes nothing, so a widget put into a container without a screen keeps the
    // one it had.
    if (!screen || screen == mOwningScreen)
        return;
    mOwningScreen = screen;
    for (Widget* child : mChildren)
        child->SetOwningScreen(screen);
}

void WidgetContainer::AddWidget(Widget* widget) {
    if (!widget || HasWidget(widget))
        return;
    // A move skips `OnRemovedFromParent`, which would hand the widget over for deletion. The old
    // place is marked dirty first, while the parent is still there to pass the request up.
    if (WidgetContainer* oldParent = widget->mParent) {
        widget->MarkDirtyFull();
        oldParent->EraseChild(widget);
        widget->mParent = nullptr;
        if (widget->mWidgetManager != mWidgetManager)
            widget->DetachFromManager();
    }

    InsertByZOrder(mChildren.size(), widget);
    widget->mWidgetManager = mWidgetManager;
    widget->mParent = this;
    widget->SetOwningScreen(mOwningScreen);
    if (mWidgetManager) {
        widget->AddedToManager(mWidgetManager);
        widget->MarkDirtyFull();
    }
    widget->OnAddedToParent(this);
    if (mWidgetManager)
        mWidgetManager->RefreshMouseOver();
    MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* widget) {
    if (!HasWidget(widget))
        return;
    // While the widget still has its place, so that what it covered is painted again.
    if (mWidgetManager)
        widget->MarkDirtyFull();

    EraseChild(widget);
    widget->mPendingRemoval = false;
    widget->mParent = nullptr;
    widget->DetachFromManager();
    widget->OnRemovedFromParent(this);
}

bool WidgetContainer::HasWidget(const Widget* widget) const {
    return IndexOf(widget) != kNotAChild;
}

void WidgetContainer::RemoveAllWidgets(bool deleteThem, bool recursive) {
    while (!mChildren.empty()) {
        Widget* child = mChildren.front();
        if (deleteThem)
            child->mDeleteOnRemoval = true;
        RemoveWidget(child);
        if (recursive)
            child->RemoveAllWidgets(deleteThem, recursive);
    }
}

std::size_t WidgetContainer::IndexOf(const WidgetContainer* child) const {
    const auto found = std::find(mChildren.begin(), mChildren.end(), child);
    return found == mChildren.end() ? kNotAChild : std::size_t(found - mChildren.begin());
}

// `start` is only where the search begins; the z-order has the last word. With z-orders 0, 0, 5,
// 5, a new 0 from the top goes down to index 2, above its equals, while a new 5 from index 0
// climbs to index 2 as well, below its equals.
void WidgetContainer::InsertByZOrder(std::size_t start, Widget* widget) {
    const int zOrder = widget->mZOrder;
    std::size_t index = start;
    while (index < mChildren.size() && mChildren[index]->mZOrder < zOrder)
        ++index;
    if (index == mChildren.size() || mChildren[index]->mZOrder != zOrder) {
        while (index > 0 && mChildren[index - 1]->mZOrder > zOrder)
            --index;
    }

    mChildren.insert(mChildren.begin() + index, widget);
    for (ChildWalk* walk = mInnermostWalk; walk; walk = walk->mOuterWalk) {
        // A child inserted exactly at `mNext` is left ahead of the walk and is visited next.
        if (index < walk->mNext)
            ++walk->mNext;
    }
}

bool WidgetContainer::EraseChild(const Widget* child) {
    const std::size_t index = IndexOf(child);
    if (index == kNotAChild)
        return false;

    mChildren.erase(mChildren.begin() + index);
    for (ChildWalk* walk = mInnermostWalk; walk; walk = walk->mOuterWalk) {
        if (index < walk->mNext) {
            --walk->mNext;
            walk->mDisplaced.push_back(child);
        }
    }
    return true;
}

void WidgetContainer::BringToFront(Widget* child) {
    PutNextTo(child, nullptr, 0);
}

void WidgetContainer::SendToBack(Widget* child) {
    if (!EraseChild(child))
        return;
    InsertByZOrder(0, child);
    child->OnZOrderChanged();
}

void WidgetContainer::PutBehind(Widget* child, Widget* reference) {
    PutNextTo(child, reference, 0);
}

void WidgetContainer::PutInFront(Widget* child, Widget* reference) {
    PutNextTo(child, reference, 1);
}

void WidgetContainer::PutNextTo(Widget* child, const Widget* reference, std::size_t offset) {
    if (!EraseChild(child))
        return;
    // Looked up after the erasure, which may have shifted it. A null reference, or the child
    // itself, is not found, and the child goes to the top of its z-order.
    const std::size_t index = IndexOf(reference);
    InsertByZOrder(index == kNotAChild ? mChildren.size() : index + offset, child);
    child->OnZOrderChanged();
}

void WidgetContainer::SortByZOrder() {
    // Any child may land anywhere, so the walks start over and pass by those they have had.
    for (ChildWalk* walk = mInnermostWalk; walk; walk = walk->mOuterWalk) {
        walk->mDisplaced.insert(walk->mDisplaced.end(), mChildren.begin(), mChildren.begin() + walk->mNext);
        walk->mNext = 0;
    }
    std::ranges::stable_sort(mChildren, {}, &Widget::mZOrder);
}

// False when both are the same widget. A parent counts as below its descendants, since
// `FindFirstOf` meets it first.
bool WidgetContainer::IsBelow(const Widget* a, const Widget* b) const {
    const Widget* first = FindFirstOf(a, b);
    return first && first != b;
}

const Widget* WidgetContainer::FindFirstOf(const Widget* a, const Widget* b) const {
    for (const Widget* child : mChildren) {
        if (child == a || child == b)
            return child;
        if (const Widget* found = child->FindFirstOf(a, b))
            return found;
    }
    return nullptr;
}

} // namespace larkmead
