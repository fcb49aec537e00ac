#pragma once

#include "widgets/AnimationListener.h"
#include "widgets/Listeners.h"
#include "widgets/Widget.h"

#include <memory>
#include <vector>

namespace larkmead {

class Image;

/// Shows one image, at a position that is also kept with its fraction.
class PassiveWidget : public Widget, public ButtonListener, public AnimationListener {
public:
    PassiveWidget(int x, int y, Image* image, bool mouseVisible = false);
    ~PassiveWidget() override;

    /// Brings the widget along into this one's parent, now or as soon as there is one. A button or a
    /// scripted widget that has no listener yet will report to this widget.
    void AddCompanion(Widget* widget);

    void Draw(Graphics* g) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void OnAddedToParent(WidgetContainer* parent) override;

    double GetX() const { return mExactX; }
    double GetY() const { return mExactY; }
    // These set the exact and the whole-pixel position, and ask for no redraw.
    void SetX(double x);
    void SetY(double y);
    void PlaceAt(double x, double y);
    int GetCenterX() const { return mX + mWidth / 2; }
    int GetCenterY() const { return mY + mHeight / 2; }

    /// May be null.
    Image* mImage;
    bool mPassMouseToParent = true;

private:
    /// The parent, when it is to get this widget's mouse events too.
    Widget* GetMouseHeir() const;

    double mExactX = 0;
    double mExactY = 0;
    std::vector<std::unique_ptr<Widget>> mCompanionQueue;
    std::vector<WeakRef<Widget>> mCompanions;
};

} // namespace larkmead
