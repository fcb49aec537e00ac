// The passes, the overlays, the focus and the modal layer.
#include "widgets/WidgetManager.h"

#include "render/Graphics.h"
#include "render/Image.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace larkmead {

namespace {

constexpr int kAllPriorities = std::numeric_limits<int>::max();

void DrawTopWidget(Widget& widget, ModalFlags& flags, const Graphics& g) {
    Graphics local(g);
    local.Translate(widget.mX, widget.mY);
    widget.DrawAll(flags, &local);
}

} // namespace

WidgetManager::WidgetManager(AppBase* app) : mApp(app) {
    // The manager is the root of its own tree: its children take this pointer over in `AddWidget`,
    // and the update passes stop where it is null.
    mWidgetManager = this;
}

WidgetManager::~WidgetManager() {
    mModalStack.clear();
    mOverlays.clear();
    // Here rather than in the base class: the children report to a whole manager as they leave.
    DisposeChildren();
}

std::uint32_t WidgetManager::GetPassFlags() const {
    return mHasFocus ? mWidgetFlags : mLostFocusMasks.Apply(mWidgetFlags);
}

// With no base modal widget the whole pass counts as over. Otherwise it starts below, and
// `NoteModalBase` switches it: with children A, B and C and B as the base, A gets `underFlags`, B
// and C get `overFlags`.
ModalFlags WidgetManager::GetModalFlags() const {
    const std::uint32_t flags = GetPassFlags();
    return {.overFlags = flags, .underFlags = mBelowModalMasks.Apply(flags), .isOver = !mBaseModalWidget};
}

bool WidgetManager::UpdateFrame() {
    ModalFlags flags = GetModalFlags();
    // Setting both keeps `UpdateAll` from calling `Update` on the manager itself, which would
    // count `mUpdateCount` up a second time in the same frame.
    mLastManagerUpdate = ++mUpdateCount;
    UpdateAll(flags);
    return mDirty;
}

bool WidgetManager::UpdateFrameFraction(float fraction) {
    ModalFlags flags = GetModalFlags();
    UpdateFractionAll(flags, fraction);
    return mDirty;
}

bool WidgetManager::DrawScreen() {
    mOverlays.clear();
    Graphics screen(mScreenImage);
    screen.Translate(-mScreenRect.x, -mScreenRect.y);
    Graphics* const outerGraphics = std::exchange(mOverlayGraphics, &screen);

    ModalFlags flags = GetModalFlags();
    bool drewSomething = false;
    for (ChildWalk walk(*this); Widget* widget = walk.Next();) {
        // Done for widgets that are not drawn too, or those above a clean base would be drawn with
        // the flags for below it.
        NoteModalBase(widget, flags);
        if (widget->mDirty && widget->mVisible) {
            DrawTopWidget(*widget, flags, screen);
            widget->mDirty = false;
            drewSomething = true;
        }
    }

    DrawQueuedOverlays(kAllPriorities);
    mOverlayGraphics = outerGraphics;
    return drewSomething;
}

// Draws the visible top-level widgets whether dirty or not, and leaves their own `mDirty` alone.
// The overlay queue and target are set aside, so that a `DrawScreen` in progress finds them
// unchanged afterwards.
void WidgetManager::DrawTopWidgetsTo(Graphics* g) {
    Graphics* const outerGraphics = std::exchange(mOverlayGraphics, g);
    std::vector<QueuedOverlay> outerOverlays = std::exchange(mOverlays, {});

    ModalFlags flags = GetModalFlags();
    for (ChildWalk walk(*this); Widget* widget = walk.Next();) {
        NoteModalBase(widget, flags);
        if (widget->mVisible)
            DrawTopWidget(*widget, flags, *g);
    }

    mOverlays = std::move(outerOverlays);
    mOverlayGraphics = outerGraphics;
}

void WidgetManager::QueueOverlay(Widget* widget, int priority) {
    // Kept in drawing order: by priority, then by arrival.
    const auto place = std::ranges::upper_bound(mOverlays, priority, {}, &QueuedOverlay::priority);
    mOverlays.insert(place, {widget, priority});
}

void WidgetManager::DrawQueuedOverlays(int limit) {
    if (!mOverlayGraphics)
        return;
    while (!mOverlays.empty() && (mOverlays.front().priority < limit || limit == kAllPriorities)) {
        const QueuedOverlay overlay = mOverlays.front();
        mOverlays.erase(mOverlays.begin());
        if (!overlay.widget)
            continue;
        const Point position = overlay.widget->GetAbsolutePosition();
        Graphics local(*mOverlayGraphics);
        local.Translate(position.x, position.y);
        overlay.widget->DrawOverlayLayer(&local, overlay.priority);
    }
}

void WidgetManager::SetFocus(Widget* widget) {
    if (widget == mFocusWidget)
        return;
    ClearFocus();
    if (!widget || widget->mWidgetManager != this)
        return;
    mFocusWidget = widget;
    // While the application has no focus the widget is only noted; `OnAppGotFocus` calls the hook
    // later.
    if (mHasFocus)
        widget->OnGotFocus();
}

void WidgetManager::ClearFocus() {
    if (Widget* widget = std::exchange(mFocusWidget, nullptr))
        widget->OnLostFocus();
}

void WidgetManager::OnAppGotFocus() {
    if (std::exchange(mHasFocus, true))
        return;
    if (mFocusWidget)
        mFocusWidget->OnGotFocus();
}

void WidgetManager::OnAppLostFocus() {
    if (!mHasFocus)
        return;
    mActualHeldButtons = 0;
    // The held keys are released while `mHasFocus` is still set and before the focus widget is
    // told of the loss. `mFocusWidget` stays, so that `OnAppGotFocus` can give it the focus back.
    for (int key = 0; key < kKeyCount; ++key) {
        if (mKeyDown[key])
            HandleKeyUp(key);
    }
    mHasFocus = false;
    if (mFocusWidget)
        mFocusWidget->OnLostFocus();
}

void WidgetManager::ForgetWidget(Widget* widget) {
    if (!widget)
        return;
    if (widget == mOverWidget)
        ClearMouseOver();
    if (widget == mPressedWidget)
        ClearPressed();
    if (widget == mFocusWidget)
        ClearFocus();
    if (widget == mBaseModalWidget)
        mBaseModalWidget = nullptr;
}

// Unlike `ForgetWidget` this calls nothing on the widget and only compares pointers. It also
// clears the widget from the saved modal states.
void WidgetManager::DropReferences(const Widget* widget) {
    if (widget == mPressedWidget)
        mHeldButtons = 0;
    for (WeakRef<Widget>* link : {&mOverWidget, &mPressedWidget, &mFocusWidget, &mBaseModalWidget}) {
        if (*link == widget)
            *link = nullptr;
    }
    DropFromModalStack(widget);
}

// The entries stay on the stack; a null `previousBase` tells `RemoveBaseModal` to go on to the
// next one.
void WidgetManager::DropFromModalStack(const Widget* widget) {
    for (SavedModalState& state : mModalStack) {
        if (state.previousBase == widget)
            state.previousBase = nullptr;
        if (state.previousFocus == widget)
            state.previousFocus = nullptr;
    }
}

void WidgetManager::AddBaseModal(Widget* widget) {
    AddBaseModalWithMasks(widget, mDefaultBelowModalMasks);
}

void WidgetManager::AddBaseModalWithMasks(Widget* widget, const FlagsMod& belowMasks) {
    // A widget that closed itself on arrival would be a modal layer that nobody takes away again.
    if (!widget || widget->mWidgetManager != this)
        return;
    // Saved first, because `SetModalBase` replaces the base and the masks and may clear the focus.
    mModalStack.push_back({widget, mBaseModalWidget, mFocusWidget, mBelowModalMasks});
    SetModalBase(widget, belowMasks);
}

void WidgetManager::RemoveBaseModal(Widget* widget) {
    if (!widget || mModalStack.empty() || mModalStack.back().widget != widget)
        return;

    // States whose previous base has left the tree meanwhile are undone along with this one.
    bool foundBase = false;
    // Take a stack of A, B and C, each modal over the one before. With B gone, the entry of C has
    // no previous base, so removing C also undoes the entry of B, and A is the base again.
    while (!foundBase && !mModalStack.empty()) {
        const SavedModalState state = mModalStack.back();
        mModalStack.pop_back();
        foundBase = state.previousBase != nullptr;
        SetModalBase(state.previousBase, state.previousMasks);

        Widget* focus = state.previousFocus;
        // Only the first saved widget still in this tree gets the focus back, and none does if
        // another has it by now.
        if (!mFocusWidget && focus && focus->mWidgetManager == this) {
            mFocusWidget = focus;
            focus->OnGotFocus();
        }
    }
}

void WidgetManager::SetModalBase(Widget* widget, const FlagsMod& belowMasks) {
    mBaseModalWidget = widget;
    mBelowModalMasks = belowMasks;

    // True for a widget below the new base if the masks take the flag from it. Masks that remove
    // `AllowMouse` but not `AllowFocus` clear the hovered and pressed widgets there but leave the
    // focus.
    const auto loses = [&](const Widget* other, std::uint32_t flag) {
        return (belowMasks.removed & flag) && other && IsBelow(other, widget);
    };
    if (loses(mOverWidget, WidgetFlags::AllowMouse))
        ClearMouseOver();
    if (loses(mPressedWidget, WidgetFlags::AllowMouse))
        ClearPressed();
    if (loses(mFocusWidget, WidgetFlags::AllowFocus))
        ClearFocus();
    RefreshMouseOver();
}

} // namespace larkmead
