#pragma once

#include "cooking/Minigame.h"
#include "cooking/Skillet.h"
#include "widgets/DynamicWidget.h"
#include "widgets/WeakRef.h"

#include <string>

namespace larkmead {

class AnimationWidget;
class FoodIcon;

/// A food tossed in the skillet, pancake style. It lies in the pan cooking one side ("pan_" + food: raw,
/// turned, burnt), flies up when tossed (drawn from "flip_" + food: rising or falling by raw or cooked side,
/// with a shadow where it will come down), drifts aside at the top of the toss, and cracks ("crack_" +
/// food) when it falls beside the pan. A side left too long on the pan burns.
class FlipFood : public DynamicWidget, public SkilletFoodInterface {
public:
    enum Landed : int { kNeverLanded = 0, kJustLanded = 1, kLandingHandled = 2 };
    enum Burnt : int { kNotBurnt = 0, kJustBurnt = 1, kBurningHandled = 2 };
    enum Frame : int { kRaw = 0, kTurned = 1, kBurntFrame = 2 };

    FlipFood(int x, int y, const std::wstring& food, int burnTime, int flipDistance);
    ~FlipFood() override;

    /// Throws the food up; a landing offset (onto the plate) makes it a lower throw without drift.
    void Toss(double landingOffset);
    /// It fell beside the pan: it lies cracked and goes after a while.
    void Drop();

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;

    bool IsOnPan() override;
    bool IsBurnt() override;
    void GetBounds(Rect& bounds) override;

    static constexpr double kTossSpeed = -22;
    static constexpr double kPlateTossSpeed = -18;
    static constexpr double kGravity = 0.22;
    /// Updates a cracked or burnt food lies before it goes.
    static constexpr int kLingerTime = 100;

    /// Updates this side has lain on the pan; -1 once burnt.
    int mTimeOnPan = 0;
    int mBurnTime;
    int mFlipDistance;
    Image* mFlipImage = nullptr;
    Image* mShadowImage = nullptr;
    Image* mCrackImage = nullptr;
    int mLanded = kNeverLanded;
    int mBurnt = kNotBurnt;
    bool mDropped = false;
    bool mThrownOff = false;
    /// Height above its resting y, negative upward.
    double mLift = 0;
    double mVelocityY = 0;
    /// How far below its resting y it comes down: 0 on the pan, -20 on the plate.
    double mLandingOffset = 0;
    /// Updates until it removes itself; 0 while it stays.
    int mRemoveTimer = 0;
};

/// The step "flip": for each food the player clicks its icon to put it in the pan, then tosses it the given
/// number of times with an upward stroke along the handle, pulling the pan under it as it drifts aside at the
/// top of each toss. The last toss lands it on a plate. A food dropped or burnt is a wrong checklist entry.
class Flip : public Minigame {
public:
    explicit Flip(RecipeRun* run);
    ~Flip() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    void OnAnimationFinished(int widgetId) override;
    void OnAnimationPersisting(int widgetId) override;
    void OnButtonPress(int id) override;

    /// Brings the next food, or ends the step after the last.
    void NextFood();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    int mFoodsLeft = 0;
    Skillet* mSkillet = nullptr;
    FlipFood* mFood = nullptr;
    DynamicWidget* mPlate = nullptr;
    int mFlipsLeft = 0;
    FoodIcon* mIcon = nullptr;
    WeakRef<AnimationWidget> mPlaceAnimation;
    int mDistance = 0;

private:
    void PlaceFood();
};

} // namespace larkmead
