#pragma once

#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"

namespace larkmead {

class PassiveWidget;

/// A piping or squeeze bag held over a tray; its picture shows how hard it is squeezed. The first form has
/// three pictures, from relaxed to squeezed hard. The second has two, and carries a resting picture, shown
/// while it is not squeezed, and a running flow, shown while it is. The bag is hit only where it is opaque.
class SqueezeBag : public ActiveWidget {
public:
    /// The first form. Its top-left corner is at (x, y).
    SqueezeBag(int x, int y, Image* image, int offsetX, int offsetY);
    /// The second form. The children's places are relative to the bag.
    SqueezeBag(int x, int y, Image* image, int offsetX, int offsetY, Image* restImage, int restX, int restY,
               Image* flowImage, int flowX, int flowY);
    ~SqueezeBag() override;

    void Draw(Graphics* g) override;

    /// Puts the bag at the point plus its offset.
    void PlaceAt(int x, int y);
    /// 0 is not squeezed, 1 squeezed fully. Returns whether the bag is squeezed (the second form only).
    bool SetSqueeze(double amount);

    int mSqueezeFrame = 0;
    bool mSecondForm = false;
    int mBagOffsetX;
    int mBagOffsetY;
    /// The second form's children; null in the first form.
    WeakRef<PassiveWidget> mRestWidget;
    WeakRef<DynamicWidget> mFlowWidget;
};

/// A picture that stays for a while, fades out and removes itself: a mark over a spot just judged, a
/// finished blob of dough. Add it to a parent and forget it.
class FadeWidget : public DynamicWidget {
public:
    /// Held unchanged for `delayTicks`, then faded over `fadeTicks`; with no fade ticks it vanishes when the
    /// delay has run out.
    FadeWidget(int x, int y, Image* image, int delayTicks, int fadeTicks);
};

} // namespace larkmead
