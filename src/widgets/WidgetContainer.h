#pragma once

#include "render/Rect.h"
#include "widgets/WeakRef.h"
#include "widgets/WidgetFlags.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace larkmead {

class Graphics;
class Widget;
class WidgetManager;

/// A node of the widget tree: it owns its children, keeps them in z-order and carries the update, draw and
/// hit-test passes down to them. Main thread only.
class WidgetContainer {
public:
    /// Visits the children from the bottom up while they are added, removed or reordered, none of them twice:
    ///
    ///     for (ChildWalk walk(*this); Widget* child = walk.Next();)
    ///
    /// A child added ahead of the walk is visited. The walk ends early if the container is deleted.
    class ChildWalk {
    public:
        explicit ChildWalk(WidgetContainer& container);
        ~ChildWalk();
        ChildWalk(const ChildWalk&) = delete;
        ChildWalk& operator=(const ChildWalk&) = delete;

        /// Null at the end.
        Widget* Next();

    private:
        friend class WidgetContainer;

        WidgetContainer* mContainer;
        ChildWalk* mOuterWalk;
        std::size_t mNext = 0;
        /// Visited children that have lost their place behind the walk and may turn up ahead of it.
        std::vector<const Widget*> mDisplaced;
    };

    WidgetContainer() = default;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;
    virtual ~WidgetContainer();

    virtual Rect GetRect() const;
    virtual bool Intersects(const WidgetContainer* other) const;
    /// The top-left corner in screen coordinates.
    virtual Point GetAbsolutePosition() const;

    // The children.
    /// Takes the widget over and puts it on top of the children of its z-order. A widget that belongs to
    /// another container moves here.
    virtual void AddWidget(Widget* widget);
    /// Unless its `mDeleteOnRemoval` is off, the widget is deleted after the running update.
    virtual void RemoveWidget(Widget* widget);
    virtual bool HasWidget(const Widget* widget) const;
    virtual void RemoveAllWidgets(bool deleteThem = false, bool recursive = false);
    /// From the bottom up. Use a `ChildWalk` for a loop that may change the tree.
    const std::vector<Widget*>& GetChildren() const { return mChildren; }

    /// Only the manager acts on these two.
    virtual void ForgetWidget(Widget* /*widget*/) {}
    virtual void SetFocus(Widget* /*widget*/) {}

    // Ordering. A child never passes a sibling of another z-order.
    /// Whether `a` is drawn before `b` in this subtree.
    virtual bool IsBelow(const Widget* a, const Widget* b) const;
    virtual void BringToFront(Widget* child);
    virtual void SendToBack(Widget* child);
    virtual void PutBehind(Widget* child, Widget* reference);
    virtual void PutInFront(Widget* child, Widget* reference);
    /// To be called after changing a child's `mZOrder`.
    virtual void SortByZOrder();

    // Repainting.
    /// Asks for this widget, and what covers it, to be drawn again.
    virtual void MarkDirty();
    /// Like `MarkDirty`, and what lies beneath is drawn again too.
    virtual void MarkDirtyFull();
    virtual void MarkAllDirty();
    virtual void MarkChildDirty(WidgetContainer* child);
    virtual void MarkChildDirtyFull(WidgetContainer* child);

    // The passes. The `Self` hooks are skipped while the owning screen is paused.
    virtual void Update();
    virtual void UpdateSelf() {}
    virtual void UpdateAll(ModalFlags& flags);
    virtual void UpdateFraction(float fraction);
    virtual void UpdateFractionSelf(float /*fraction*/) {}
    virtual void UpdateFractionAll(ModalFlags& flags, float fraction);
    /// Draws this widget alone, with (0, 0) at its top-left corner.
    virtual void Draw(Graphics* /*g*/) {}
    virtual void DrawAll(ModalFlags& flags, Graphics* g);
    virtual void SystemColorsChangedAll();
    virtual void SystemColorsChanged() {}

    virtual bool IsPaused() const;
    /// Makes this subtree follow the screen's pause state.
    void SetOwningScreen(WidgetContainer* screen);

    /// The top-most descendant that takes the mouse at a point of this container, and the point in that
    /// widget's own coordinates.
    Widget* FindWidgetAt(int x, int y, std::uint32_t flags, int* widgetX, int* widgetY);

    /// Expires when this object is deleted; what a `WeakRef` watches.
    std::weak_ptr<const void> GetLifetime() const;

    /// Null outside a manager's tree.
    WidgetManager* mWidgetManager = nullptr;
    WidgetContainer* mParent = nullptr;
    WeakRef<WidgetContainer> mOwningScreen;
    int mUpdateCount = 0;
    bool mDirty = false;
    /// Relative to the parent's top-left corner.
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    /// The drawing does not cover the area, so every repaint includes what lies beneath.
    bool mHasAlpha = false;
    bool mClip = true;
    /// Applied to the flags of every pass, for this container and its subtree.
    FlagsMod mFlagsMod;
    /// Queued overlays of a lower priority are drawn before this container.
    int mPriority = 0;
    int mZOrder = 0;
    /// Added to the drawing context's batch layer while this container draws.
    int mBatchLayer = 0;

protected:
    /// Removes the children on the way out. With no application to do it later, it deletes them too.
    void DisposeChildren();
    /// From the base modal widget on, a pass is over the modal layer.
    void NoteModalBase(const Widget* child, ModalFlags& flags) const;

    /// The manager's update count when `UpdateAll` last called `Update`.
    int mLastManagerUpdate = 0;

private:
    friend class Widget;

    static constexpr std::size_t kNotAChild = std::size_t(-1);

    std::size_t IndexOf(const WidgetContainer* child) const;
    void InsertByZOrder(std::size_t start, Widget* widget);
    /// Takes the child out of the list and tells nobody; false if it is not there.
    bool EraseChild(const Widget* child);
    void PutNextTo(Widget* child, const Widget* reference, std::size_t offset);
    const Widget* FindFirstOf(const Widget* a, const Widget* b) const;
    /// The visible siblings from an index on that overlap the child are marked dirty.
    void MarkOverlappingDirty(const WidgetContainer* child, std::size_t first);

    std::vector<Widget*> mChildren;
    ChildWalk* mInnermostWalk = nullptr;
    mutable std::shared_ptr<const void> mLifetime;
};

} // namespace larkmead
