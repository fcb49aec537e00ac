#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Minigame.h"
#include "render/Transform.h"
#include "widgets/WeakRef.h"

#include <memory>
#include <vector>

namespace larkmead {

class DynamicWidget;

/// One half of a cracked egg in the step "separate-yolk". The half that holds the yolk is dragged sideways
/// toward the other one; let go, it tips over its inner edge, the yolk flies across and the white runs off,
/// and it tips back and slides home.
class EggShell : public DraggableWidget {
public:
    enum State : int {
        kResting = 0,
        kTipping = 1,
        kTooClose = 2,
        kClean = 3,
        kLost = 4,
        kTippingBack = 5,
        kSlidingHome = 6,
    };

    /// `bottomY` is the bottom edge; the half can be dragged from x to x + `dragOffset`.
    EggShell(int x, int bottomY, Image* image, int dragOffset);
    ~EggShell() override;

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;

    /// Stops dragging and tips the half toward the other one, whose centre is at `targetX`.
    void StartPourTo(int targetX);

    /// Degrees, 0 upright to `mMaxAngle`.
    double mAngle = 0;
    double mMaxAngle = 90;
    /// +1 for the right half, which pours to the left; -1 for the left half.
    int mDirection = 1;
    int mTargetX = 0;
    int mHomeX = 0;
    /// Updates until the egg white's next move.
    int mTimer = 0;
    WeakRef<DynamicWidget> mYolk;
    WeakRef<DynamicWidget> mWhite;
    /// What the last pass did, for the minigame to judge once the half is home.
    bool mLost = false;
    bool mClean = false;
    int mState = kResting;
    std::unique_ptr<Image> mArrow;
    Transform mArrowTransform;

private:
    /// The centres' distance decides the pass, once the half has tipped right over.
    void Pour();
    void DropWhite(int toY, double speed);
};

/// The step "separate-yolk": the yolk is passed from one half of the shell to the other, and each pass in the
/// right band of distances lets some white run off. "swaps" clean passes finish the step; a pass from too
/// far loses the yolk and ends it with nothing.
class SeparateYolk : public Minigame {
public:
    explicit SeparateYolk(RecipeRun* run);
    ~SeparateYolk() override;

    void UpdateSelf() override;
    void OnButtonClick(int id) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// 0: the left half, 1: the right half. Children of the minigame.
    std::vector<EggShell*> mShells;
    /// The half that holds the yolk.
    int mCurrent = 0;
    int mSwapsLeft = 0;
};

} // namespace larkmead
