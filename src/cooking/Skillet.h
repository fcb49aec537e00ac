#pragma once

#include "cooking/PathListener.h"
#include "cooking/StoveControls.h"
#include "render/Rect.h"
#include "render/Transform.h"
#include "widgets/PassiveWidget.h"

#include <memory>
#include <vector>

namespace larkmead {

class AnimationWidget;
class DynamicWidget;
class LinePath;

/// What a food lying in a skillet tells it.
class SkilletFoodInterface {
public:
    virtual ~SkilletFoodInterface() = default;

    /// Shown and lying still in the pan.
    virtual bool IsOnPan() = 0;
    virtual bool IsBurnt() = 0;
    /// The food widget's place and size, in the minigame's coordinates.
    virtual void GetBounds(Rect& bounds) = 0;
};

/// A frying pan on its burner. The player grabs it by the handle and shakes it sideways within a range; an
/// upward stroke along the handle jerks it up to toss the food. It sends up smoke from the food lying in it
/// and sizzles while the food lies on the hot pan. Mouse events go on to the parent as well.
class Skillet : public PassiveWidget, public PathListener {
public:
    Skillet(int x, int y);
    ~Skillet() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void OnAnimationFinished(int widgetId) override;
    /// The flip gesture was traced: the pan jerks 50 pixels up and comes back.
    void OnPathCompleted(int pathId) override;

    /// Offers the flip gesture once the pan is at rest, or takes back the one offered.
    void SetFlipGesture(bool wanted);
    /// Whether the pan is under a landing food's centre. A caught food slides back to the centre with the
    /// pan.
    bool CatchFood(DynamicWidget* food);
    /// A lid hides the smoke.
    void SetCovered(bool covered);

    /// How far the pan can be pulled to either side; 0 lets nobody grab it.
    int mShakeRange = 0;
    /// Whether the flip gesture shows its idle hint.
    bool mFlipHintEnabled = true;
    /// In the skillet's coordinates.
    Burner mBurner;
    /// Offsets of the pan picture: vertical while jerked up (negative), horizontal while pulled aside.
    double mOffsetY = 0;
    double mVelocityY = 0;
    double mTopOffsetY = 0;
    /// Minus the x at which the handle was grabbed.
    int mGrabOffset = 0;
    double mOffsetX = 0;
    bool mDragging = false;
    /// The grip, in the skillet's coordinates.
    Rect mHandle{111, 250, 46, 120};
    /// They rise in the minigame, with the skillet as their listener.
    std::vector<WeakRef<AnimationWidget>> mSmokePuffs;
    int mSmokeTimer = 0;
    bool mCovered = false;
    /// Set by the minigame; may be null.
    SkilletFoodInterface* mFood = nullptr;
    bool mSizzling = false;
    int mSizzleSound;
    /// A food carried along while the pan slides back to the centre.
    WeakRef<DynamicWidget> mCaughtFood;
    double mCaughtX = 0;
    WeakRef<LinePath> mFlipPath;
    bool mFlipWanted = false;
    /// Set when a jerk starts; cleared when the pan is back at rest, or by the minigame that reacts to it.
    bool mFlipping = false;
    std::unique_ptr<Image> mArrowImage;
    Transform mArrowTransform;

private:
    bool IsAtRest() const { return mOffsetX == 0 && mOffsetY == 0; }
    void RiseSmoke();
    void UpdateSizzle();
    void EndDrag();
    /// Puffs still running no longer report to a skillet that is going.
    void LetGoOfPuffs();
};

} // namespace larkmead
