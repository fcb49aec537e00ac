#pragma once

#include "widgets/Menu.h"

namespace larkmead {

/// A centred menu that slides up from the bottom of the screen with a small bounce.
class PopupMenu : public Menu {
public:
    explicit PopupMenu(Image* background);

    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;
    void AddedToManager(WidgetManager* manager) override;

    virtual void OnSlideStart() {}
    virtual void OnSlideEnd() {}

private:
    float mSlidePosition;
    float mSlideSpeed;
    int mTargetY;
};

} // namespace larkmead
