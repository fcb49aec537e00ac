// Dirty marking, and the update, draw and hit-test passes.
#include "widgets/WidgetContainer.h"

#include "render/Graphics.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

namespace larkmead {

namespace {

/// Applies a container's masks to the flags of a pass for as long as the pass is inside that container.
class ScopedFlagsMod {
public:
    ScopedFlagsMod(ModalFlags& flags, const FlagsMod& mod) : mFlags(flags), mSaved(flags) {
        flags.overFlags = mod.Apply(flags.overFlags);
        flags.underFlags = mod.Apply(flags.underFlags);
    }

    // `isOver` is not put back: once the pass has reached the base modal widget, what follows lies
    // above it, outside this container too.
    ~ScopedFlagsMod() {
        mFlags.overFlags = mSaved.overFlags;
        mFlags.underFlags = mSaved.underFlags;
    }

private:
    ModalFlags& mFlags;
    const ModalFlags mSaved;
};

// Two opposite corners stand for the whole area, which holds as long as `Contains` tests a
// rectangle. The far corner is the last pixel inside: an area at x 10 with a width of 5 ends at
// 14.
bool CoversOpaquely(const Widget& widget, const Rect& area) {
    return !widget.mHasTransparencies && !widget.mHasAlpha && widget.Contains(area.x, area.y) &&
           widget.Contains(area.x + area.width - 1, area.y + area.height - 1);
}

} // namespace

void WidgetContainer::MarkDirty() {
    if (mParent)
        mParent->MarkChildDirty(this);
    else
        mDirty = true;
}

void WidgetContainer::MarkDirtyFull() {
    if (mParent)
        mParent->MarkChildDirtyFull(this);
    else
        mDirty = true;
}

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget* child : mChildren) {
        child->mDirty = true;
        child->MarkAllDirty();
    }
}

void WidgetContainer::MarkChildDirty(WidgetContainer* child) {
    // Only the top can tell from the flag that the work is done. Further down, a child that the last draw
    // passed over is still dirty although its parent is clean.
    if (child->mDirty && !mParent)
        return;
    MarkDirty();
    // Set before the siblings are marked: two overlapping ones with alpha would otherwise mark
    // each other without end.
    child->mDirty = true;
    // Overlaps are worked out only among the top-level widgets, because `DrawScreen` picks those
    // by `mDirty`, and `DrawAll` then draws their visible children whether dirty or not.
    if (mParent)
        return;

    if (child->mHasAlpha)
        MarkChildDirtyFull(child);
    else if (const std::size_t index = IndexOf(child); index != kNotAChild)
        MarkOverlappingDirty(child, index + 1);
}

void WidgetContainer::MarkChildDirtyFull(WidgetContainer* child) {
    MarkDirtyFull();
    child->mDirty = true;
    const std::size_t index = mParent ? kNotAChild : IndexOf(child);
    if (index == kNotAChild)
        return;

    // Only the part inside the container matters: in an 800 wide container, a child at x 790 with
    // a width of 50 leaves 10, so a background that ends at 799 still covers it.
    const Rect area = child->GetRect().Intersection({0, 0, mWidth, mHeight});
    for (std::size_t below = index; below-- > 0;) {
        Widget* sibling = mChildren[below];
        if (!sibling->mVisible)
            continue;
        if (CoversOpaquely(*sibling, area)) {
            sibling->MarkDirty();
            // Nothing under an opaque cover can show, so the siblings further down stay as they
            // are.
            break;
        }
        if (sibling->Intersects(child))
            MarkChildDirty(sibling);
    }
    MarkOverlappingDirty(child, index + 1);
}

// These siblings are drawn after the child, so its repaint would otherwise paint over them.
void WidgetContainer::MarkOverlappingDirty(const WidgetContainer* child, std::size_t first) {
    for (std::size_t index = first; index < mChildren.size(); ++index) {
        Widget* sibling = mChildren[index];
        if (sibling->mVisible && sibling->Intersects(child))
            MarkChildDirty(sibling);
    }
}

void WidgetContainer::NoteModalBase(const Widget* child, ModalFlags& flags) const {
    if (mWidgetManager && child == mWidgetManager->mBaseModalWidget)
        flags.isOver = true;
}

void WidgetContainer::Update() {
    // Counts on while the screen is paused; only `UpdateSelf` waits.
    ++mUpdateCount;
    if (!IsPaused())
        UpdateSelf();
}

void WidgetContainer::UpdateAll(ModalFlags& flags) {
    const ScopedFlagsMod scope(flags, mFlagsMod);
    if (flags.Has(WidgetFlags::DirtyOnUpdate))
        MarkDirty();
    if (!mWidgetManager)
        return;

    // Begun first, so that it notices should a main loop nested in `Update` delete this container.
    ChildWalk walk(*this);
    // The count lets `Update` run once per manager update, even if the container is met again in
    // the same pass, for instance after a move to another parent. The children are walked in
    // either case.
    if (flags.Has(WidgetFlags::Update) && mLastManagerUpdate != mWidgetManager->mUpdateCount) {
        mLastManagerUpdate = mWidgetManager->mUpdateCount;
        Update();
    }
    while (Widget* child = walk.Next()) {
        NoteModalBase(child, flags);
        child->UpdateAll(flags);
    }
}

void WidgetContainer::UpdateFraction(float fraction) {
    if (!IsPaused())
        UpdateFractionSelf(fraction);
}

void WidgetContainer::UpdateFractionAll(ModalFlags& flags, float fraction) {
    if (!mWidgetManager)
        return;
    const ScopedFlagsMod scope(flags, mFlagsMod);
    ChildWalk walk(*this);
    if (flags.Has(WidgetFlags::Update))
        UpdateFraction(fraction);
    while (Widget* child = walk.Next()) {
        NoteModalBase(child, flags);
        child->UpdateFractionAll(flags, fraction);
    }
}

void WidgetContainer::DrawAll(ModalFlags& flags, Graphics* g) {
    if (mWidgetManager)
        mWidgetManager->DrawQueuedOverlays(mPriority);

    const ScopedFlagsMod scope(flags, mFlagsMod);
    if (mClip && flags.Has(WidgetFlags::Clip))
        g->IntersectClip(0, 0, mWidth, mHeight);
    if (flags.Has(WidgetFlags::Draw)) {
        g->SetBatching(flags.Has(WidgetFlags::Batching), mBatchLayer);
        g->SetUntintedBlits(flags.Has(WidgetFlags::UntintedBlits));
        // A leaf leaves its changes to the graphics state to the caller, which restores or
        // discards that state. With children the state is restored after `Draw`, so that they
        // start from this widget's origin and clip.
        if (mChildren.empty()) {
            Draw(g);
            return;
        }
        g->PushState();
        Draw(g);
        g->PopState();
    }

    for (ChildWalk walk(*this); Widget* child = walk.Next();) {
        NoteModalBase(child, flags);
        if (!child->mVisible)
            continue;
        g->PushState();
        g->Translate(child->mX, child->mY);
        child->DrawAll(flags, g);
        child->mDirty = false;
        g->PopState();
    }
}

void WidgetContainer::SystemColorsChangedAll() {
    SystemColorsChanged();
    for (ChildWalk walk(*this); Widget* child = walk.Next();)
        child->SystemColorsChangedAll();
}

Widget* WidgetContainer::FindWidgetAt(int x, int y, std::uint32_t flags, int* widgetX, int* widgetY) {
    flags = mFlagsMod.Apply(flags);
    bool belowModal = false;
    for (std::size_t index = mChildren.size(); index-- > 0;) {
        Widget* child = mChildren[index];
        const WidgetManager* manager = child->mWidgetManager;
        if (!manager)
            continue;

        std::uint32_t childFlags = child->mFlagsMod.Apply(flags);
        if (belowModal)
            childFlags = manager->mBelowModalMasks.Apply(childFlags);
        // Set after the child's own flags were worked out, so the base modal widget itself is not
        // masked, only the siblings beneath it.
        belowModal = belowModal || child == manager->mBaseModalWidget;
        if (!(childFlags & WidgetFlags::AllowMouse) || !child->mVisible)
            continue;

        // In 64 bits: a script can put a widget anywhere.
        const Point inside{int(x - (child->mX + 0LL)), int(y - (child->mY + 0LL))};
        // The descendants are asked first, and without a test against the child's rectangle, so
        // one that sticks out of its parent can still be hit.
        if (Widget* hit = child->FindWidgetAt(inside.x, inside.y, childFlags, widgetX, widgetY))
            return hit;
        // `GetInsetRect` is in this container's coordinates and takes the point as it came;
        // `IsPointVisible` wants the child's own. For a child at (100, 40), the point (105, 50)
        // becomes (5, 10).
        if (child->mMouseVisible && child->GetInsetRect().Contains(x, y) &&
            child->IsPointVisible(inside.x, inside.y)) {
            if (widgetX)
                *widgetX = inside.x;
            if (widgetY)
                *widgetY = inside.y;
            return child;
        }
    }
    return nullptr;
}

} // namespace larkmead
