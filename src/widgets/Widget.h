#pragma once

#include "render/Color.h"
#include "widgets/WidgetContainer.h"

#include <string>
#include <vector>

namespace larkmead {

class Image;

struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// The codes by which presses and releases reach the manager, `OnMouseDown` and `OnMouseUpCount`.
enum ClickCode : int {
    kClickRightDouble = -2,
    kClickRight = -1,
    kClickLeft = 1,
    kClickLeftDouble = 2,
    kClickMiddle = 3,
};

/// The `button` of `OnMouseButtonDown` and `OnMouseButtonUp`.
enum MouseButton : int { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2 };

MouseButton ButtonOfClickCode(int clickCode);

/// The base of everything on the screen.
class Widget : public WidgetContainer {
public:
    Widget();
    /// A widget deleted while still in a tree leaves it without any of its hooks being called.
    ~Widget() override;

    virtual void OnZOrderChanged() {}
    virtual void SetVisible(bool visible);
    virtual void SetDisabled(bool disabled);
    virtual void ShowHandCursor(bool show);
    virtual void ResizeToRect(const Rect& rect);
    virtual void Resize(int x, int y, int width, int height);
    virtual void Move(int x, int y);
    virtual bool WantsFocus() const { return mWantsFocus; }

    // The colour table. An index past its end reads as opaque black, or as the fallback.
    virtual void SetColorsRGBA(const int rows[][4], int count);
    virtual void SetColorsRGB(const int rows[][3], int count);
    virtual void SetColor(int index, const Color& color);
    virtual Color GetColorOr(int index, const Color& fallback) const;
    virtual Color GetColor(int index) const;

    // Overlays: drawing that goes on top of widgets drawn later.
    /// Called while drawing, has `DrawOverlayLayer` called later in the same pass.
    void DeferOverlay(int priority = 0);
    virtual void DrawOverlayLayer(Graphics* g, int priority);
    virtual void DrawOverlay(Graphics* /*g*/) {}

    // The keyboard. Keys are virtual-key codes.
    virtual void OnGotFocus();
    virtual void OnLostFocus();
    virtual void OnKeyChar(wchar_t /*character*/) {}
    virtual void OnKeyDown(int key);
    virtual void OnKeyUp(int /*key*/) {}

    // The mouse. Points are in the widget's own coordinates.
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    virtual void OnMouseMove(int /*x*/, int /*y*/) {}
    /// Decodes the `ClickCode` for `OnMouseButtonDown`.
    virtual void OnMouseDown(int x, int y, int clickCode);
    virtual void OnMouseButtonDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) {}
    /// Calls `OnMouseUp`, then `OnMouseButtonUp` with the decoded `ClickCode`.
    virtual void OnMouseUpCount(int x, int y, int clickCode);
    virtual void OnMouseUp(int /*x*/, int /*y*/) {}
    virtual void OnMouseButtonUp(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) {}
    virtual void OnMouseDrag(int /*x*/, int /*y*/) {}
    virtual void OnMouseWheel(int /*delta*/) {}
    /// Whether a point inside the rectangle counts as a hit.
    virtual bool IsPointVisible(int /*x*/, int /*y*/) { return true; }

    // Joining and leaving the tree.
    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);
    virtual void OnAddedToParent(WidgetContainer* parent);
    /// Hands the widget to the application's deferred deletion. With no application, the caller owns it.
    virtual void OnRemovedFromParent(WidgetContainer* parent);
    /// Closes the widget; one that has no parent yet is removed as soon as it is added.
    virtual void RemoveFromParent();
    void DetachFromManager();
    virtual bool IsNotPaused() const { return !IsPaused(); }

    // Text in the context's font and colour; `y` is the baseline. The rectangles cover what was drawn.
    virtual Rect DrawCenteredText(Graphics* g, int y, const std::wstring& text);
    virtual Rect DrawCenteredTextShadowed(Graphics* g, int y, const std::wstring& text, const Color& color,
                                          const Color& shadowColor, int dx, int dy);
    virtual int WriteText(Graphics* g, const std::wstring& text, int x, int y, int width = -1,
                          int justification = 0, bool draw = true, int first = 0, int length = -1);
    virtual int WriteWrappedText(Graphics* g, const Rect& box, const std::wstring& text, int lineSpacing,
                                 int justification);
    virtual int GetWrappedTextHeight(Graphics* g, int width, const std::wstring& text, int lineSpacing);
    /// 1 for anything below 10.
    virtual int CountDigits(int number) const;
    /// The strip holds the digits 0 to 9 side by side. It has no minus sign: a negative number shows as 0.
    virtual void DrawNumberFromStrip(Graphics* g, int number, int x, int y, Image* strip, int spacing);

    // Both in the parent's coordinates.
    virtual bool Contains(int x, int y) const;
    /// The part of the rectangle that takes the mouse.
    virtual Rect GetInsetRect() const;

    /// Unique; controls report to their listeners by it, and dialogs are filed under it.
    int mId;
    bool mVisible = true;
    /// Off: the mouse passes through the widget, though not through its children.
    bool mMouseVisible = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    /// Parts of the area show what lies beneath.
    bool mHasTransparencies = false;
    Insets mMouseInsets;
    bool mHandCursor = false;
    /// A mouse press gives it the keyboard focus.
    bool mWantsFocus = false;
    bool mDeleteOnRemoval = true;
    bool mPendingRemoval = false;
    WeakRef<Widget> mTabPrevious;
    WeakRef<Widget> mTabNext;

private:
    std::vector<Color> mColors;
};

} // namespace larkmead
