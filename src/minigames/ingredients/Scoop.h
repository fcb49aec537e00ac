#pragma once

#include "cooking/Minigame.h"
#include "render/Rect.h"

#include <string>

namespace larkmead {

class DraggableWidget;
class DynamicWidget;
class Image;
class KneadingHand;
class PassiveWidget;

/// The step "scoop": balls of food are scooped out of a bowl and rolled by hand. For each scoop the player
/// presses the scoop to dig, drags the loaded scoop onto the open left palm and traces circles while the
/// right hand rolls the food into a ball; the ball and the palm slide away and the palm comes back for the
/// next. A loaded scoop let go away from the palm and the bowl drops its food: a mistake.
class Scoop : public Minigame {
public:
    enum Phase : int {
        kWaitingForPress = 0,
        kDigging = 1,
        kCarrying = 2,
        kHandMoving = 3,
        kCircle = 4,
        kHandLeaving = 5,
        kSlidingOut = 6,
        kSettling = 7,
    };
    static constexpr double kHandSpeed = 9;
    static constexpr double kCircleSpeed = 7;

    explicit Scoop(RecipeRun* run);
    ~Scoop() override;

    void UpdateSelf() override;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;
    void OnPathCompleted(int pathId) override;

    /// Uses up one scoop and offers it; ends the step when none is left.
    void BeginNextScoop();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    PassiveWidget* mBowl = nullptr;
    DraggableWidget* mScoop = nullptr;
    PassiveWidget* mScoopingPicture = nullptr;
    DynamicWidget* mPalm = nullptr;
    KneadingHand* mHand = nullptr;
    WeakRef<PassiveWidget> mLoadedFood;
    WeakRef<DynamicWidget> mFoodOnPalm;
    WeakRef<DynamicWidget> mRolledFood;
    DynamicWidget* mScoopArrow = nullptr;
    DynamicWidget* mPalmArrow = nullptr;
    Point mScoopHome;
    /// Where the food sits on the scoop, relative to the scoop.
    int mScoopCenterX = 0;
    int mScoopCenterY = 0;
    int mScoopsLeft = 0;
    int mCirclesDone = 0;
    int mCircles = 0;
    bool mDirection = false;
    int mFoodX = 0;
    int mFoodY = 0;
    Image* mScoopedImage = nullptr;
    Image* mRolledImage = nullptr;
    std::wstring mDroppedImageName;
    /// Ticks; at least one.
    int mDigTime = 1;
    int mDigCountdown = 0;
    int mRollStartX = 0;
    int mRollStartY = 0;
    int mDropTolerance = 0;
    int mPhase = kWaitingForPress;

private:
    bool IsHandAtRest() const;
};

} // namespace larkmead
