#pragma once

#include "render/Rect.h"
#include "widgets/ButtonWidget.h"

namespace larkmead {

/// A silent button that shows one frame of an image and has a home to return to.
class ActiveWidget : public ButtonWidget {
public:
    /// With alignment -1, 0 or 1, x is its left edge, its centre or its right edge. Its home is (x, y) as
    /// the top-left corner, whatever the alignment.
    ActiveWidget(int x, int y, Image* image, int alignment);

    void Draw(Graphics* g) override;
    bool IsPointVisible(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    virtual void ReturnHome();
    /// Sets the whole-pixel position too, and asks for no redraw.
    void SetExactPosition(double x, double y);

    /// A press brings it in front of its siblings.
    bool mBringToFront = false;
    int mFrame = 0;
    double mExactX = 0;
    double mExactY = 0;
    Point mHomePosition;
};

} // namespace larkmead
