#pragma once

#include "widgets/Widget.h"

#include <array>
#include <vector>

namespace larkmead {

class AppBase;

/// The root of the widget tree. It runs the passes, turns input events into widget calls, and keeps track of
/// the mouse, the keyboard focus, the modal layer and the overlays.
class WidgetManager : public WidgetContainer {
public:
    static constexpr int kKeyCount = 255;

    /// The application may be null.
    explicit WidgetManager(AppBase* app);
    ~WidgetManager() override;

    // The passes.
    /// The updates return `mDirty`, which is the caller's to clear.
    bool UpdateFrame();
    bool UpdateFrameFraction(float fraction);
    /// Draws the dirty top-level widgets into `mScreenImage`; false if there were none.
    bool DrawScreen();
    /// Draws every visible top-level widget, dirty or not, leaving out the overlays.
    void DrawTopWidgetsTo(Graphics* g);
    std::uint32_t GetPassFlags() const;
    /// The record with which a pass starts.
    ModalFlags GetModalFlags() const;

    void QueueOverlay(Widget* widget, int priority);
    /// Draws the queued overlays whose priority is below the limit, lowest first.
    void DrawQueuedOverlays(int limit);

    // Input, in screen coordinates. The handlers always return true.
    void SetMouseMapping(const Rect& screenRect, const Rect& windowRect);
    /// From window to screen coordinates.
    void MapMouseCoords(int& x, int& y) const;
    bool HandleMouseDown(int x, int y, int clickCode);
    bool HandleMouseUp(int x, int y, int clickCode);
    bool HandleMouseMove(int x, int y);
    bool HandleMouseDrag(int x, int y);
    bool HandleMouseExit();
    bool HandleMouseWheel(int delta);
    bool HandleKeyChar(wchar_t character);
    bool HandleKeyDown(int key);
    bool HandleKeyUp(int key);
    void OnAppGotFocus();
    void OnAppLostFocus();

    bool IsKeyDown(int key) const { return key >= 0 && key < kKeyCount && mKeyDown[key]; }
    /// Ends a press or drag as if the buttons had been released.
    void ReleaseMouseButtons();
    Widget* FindAnyWidgetAt(int x, int y, int* widgetX = nullptr, int* widgetY = nullptr);
    /// Null where the top-most widget is disabled.
    Widget* FindEnabledWidgetAt(int x, int y, int* widgetX = nullptr, int* widgetY = nullptr);
    void TrackMousePosition(int x, int y);
    /// Works out anew what the mouse is over, after the tree has changed under it.
    void RefreshMouseOver();

    void SetFocus(Widget* widget) override;
    /// Takes the mouse, the focus and the modal base from the widget, telling it so.
    void ForgetWidget(Widget* widget) override;

    // The modal layer: the widgets below the base modal widget lose mouse and focus.
    void AddBaseModal(Widget* widget);
    void AddBaseModalWithMasks(Widget* widget, const FlagsMod& belowMasks);
    /// Does nothing unless the widget is the last one added.
    void RemoveBaseModal(Widget* widget);
    void SetModalBase(Widget* widget, const FlagsMod& belowMasks);

    AppBase* mApp;
    Image* mScreenImage = nullptr;
    /// Receives a Tab typed with Ctrl held.
    WeakRef<Widget> mCtrlTabWidget;
    /// The application's window has the input focus.
    bool mHasFocus = true;
    WeakRef<Widget> mFocusWidget;
    /// Keeps the mouse from the first press until the last release.
    WeakRef<Widget> mPressedWidget;
    WeakRef<Widget> mOverWidget;
    WeakRef<Widget> mBaseModalWidget;
    std::uint32_t mWidgetFlags = WidgetFlags::Default;
    FlagsMod mLostFocusMasks;
    FlagsMod mBelowModalMasks;
    FlagsMod mDefaultBelowModalMasks{0, WidgetFlags::AllowMouse | WidgetFlags::AllowFocus};
    Rect mScreenRect;
    Rect mWindowRect;
    bool mMouseInWindow = false;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    /// Bit sets of 1 left, 2 right and 4 middle: held on the pressed widget, and physically held.
    int mHeldButtons = 0;
    int mActualHeldButtons = 0;
    bool mIgnoreRightButton = false;
    std::array<bool, kKeyCount> mKeyDown{};

private:
    friend class Widget;

    struct SavedModalState {
        WeakRef<Widget> widget;
        WeakRef<Widget> previousBase;
        WeakRef<Widget> previousFocus;
        FlagsMod previousMasks;
    };

    struct QueuedOverlay {
        WeakRef<Widget> widget;
        int priority = 0;
    };

    /// For a widget that is leaving the tree; it is told nothing.
    void DropReferences(const Widget* widget);
    void DropFromModalStack(const Widget* widget);
    void MouseEnters(Widget* widget);
    void MouseLeaves(Widget* widget);
    void ClearMouseOver();
    void ClearPressed();
    void ClearFocus();
    void SendMouseUps(Widget* widget, int buttons);
    bool IsIgnored(int clickCode) const { return mIgnoreRightButton && clickCode < kClickLeft; }

    /// The context of the draw in progress, on copies of which the overlays are drawn.
    Graphics* mOverlayGraphics = nullptr;
    std::vector<QueuedOverlay> mOverlays;
    std::vector<SavedModalState> mModalStack;
};

} // namespace larkmead
