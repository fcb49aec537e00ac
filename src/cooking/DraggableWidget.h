#pragma once

#include "render/Rect.h"
#include "widgets/Icon.h"

#include <string>

namespace larkmead {

/// An object the player drags about the play field: while dragging is on it follows the mouse from where it
/// was grabbed, stays between the top and bottom displays, shows the dragging hand and reports every
/// release to its listener with `OnButtonClick`, where the owner judges the drop.
class DraggableWidget : public Icon {
public:
    /// With align -1, 0 or 1, x is the left edge, the centre or the right edge; y is the top.
    DraggableWidget(int x, int y, Image* image, int align);

    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseButtonUp(int x, int y, int button, int clickCount) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void AddedToManager(WidgetManager* manager) override;

    bool mDragEnabled = false;
    /// The allowed top-left positions: x from bounds.x to bounds.x + bounds.width - 1, y likewise. A
    /// negative height is worked out when the widget is added.
    Rect mBounds;
    /// Minus the press point, in the widget's own coordinates.
    int mGrabX = 0;
    int mGrabY = 0;
};

/// An ingredient's icon with its action word and food name, centred on x.
class FoodIcon : public Icon {
public:
    FoodIcon(int x, int y, Image* image, const std::wstring& action, const std::wstring& food);

    std::wstring mAction;
    std::wstring mFood;
};

} // namespace larkmead
