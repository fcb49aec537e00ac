#pragma once

#include "cooking/StoveControls.h"
#include "widgets/PassiveWidget.h"

#include <deque>
#include <string>
#include <vector>

namespace larkmead {

class AnimationWidget;
class DynamicWidget;

/// A pot on its burner. It draws the flame under itself, shows the food inside as a child whose picture can
/// change or cross-fade frame by frame, sends up smoke while the burner is on and there is food, and can be
/// bumped up and down: the lid and spoon laid on it move with it, the food follows after a delay.
class CookingPot : public PassiveWidget {
public:
    /// The pot stands over the centre of the burner's flame, shifted by `potDx`, its top `potDy` below the
    /// burner's. The food and the smoke area are placed in the pot's own coordinates.
    CookingPot(int burnerX, int burnerY, Image* image, int potDx, int potDy, int foodX, int foodY,
               const std::wstring& foodPrefix, int smokeX, int smokeY, int smokeDx, int smokeDy);
    ~CookingPot() override;

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;
    void OnAnimationFinished(int widgetId) override;

    /// Shows the image `foodPrefix` + suffix, frame 0. It cross-fades when `fade` is set and there is food
    /// already, or when `fadeWithoutFood` is set too; otherwise it changes at once.
    void SetFoodImage(const std::wstring& suffix, bool fade, bool fadeWithoutFood, int columns);
    /// Nothing unless food is shown in another frame.
    void ShowFoodFrame(bool fade, int frame);
    /// Without an image the pot is left empty.
    void ReplaceFood(Image* image, bool fade, int columns, int frame);
    /// Whether the widget lies between the rims and its bottom above the line 130 pixels below the pot's top.
    bool IsOverPot(const Widget* widget) const;
    /// A lid hides the smoke.
    void SetCovered(bool covered);
    /// A negative dy bumps the pot up. `lid` and `spoon` (either may be null) move with it; the food repeats
    /// its motion `delay` time units later, unless the lid is on and shows.
    void Shake(int dy, double speed, double delay, Widget* lid, Widget* spoon);

    DynamicWidget* GetFood() const { return mFood; }

    /// Opacity step per time unit of a cross-fade.
    double mFadeSpeed = 0.01;
    /// Updates the outgoing picture is held before it fades.
    int mFadeDelay = 25;
    /// In the parent's coordinates. The owning minigame sets its heat.
    Burner mBurner;
    WeakRef<DynamicWidget> mFood;
    std::vector<WeakRef<AnimationWidget>> mSmokePuffs;
    int mSmokeTimer = 0;
    bool mCovered = false;
    int mSmokeX, mSmokeY;
    int mSmokeDx, mSmokeDy;
    int mFoodX, mFoodY;
    std::wstring mFoodPrefix;
    double mTopY = 0;
    double mRestY = 0;
    /// Pixels per time unit; 0 while the pot stands still.
    double mBumpVelocity = 0;
    /// Pictures or buttons.
    WeakRef<Widget> mLid;
    WeakRef<Widget> mSpoon;
    /// Time units before the food starts to follow the pot.
    double mDelay = 0;
    /// Moves of the pot that the food has yet to repeat, oldest first.
    std::deque<double> mPendingOffsets;
};

} // namespace larkmead
