#pragma once

#include "widgets/PassiveWidget.h"

#include <string>

namespace larkmead {

class Image;

/// A measuring cup pouring an ingredient: the stream falls from the cup to a landing line (a pan, a pot, a
/// bowl) and the widget removes itself once the top of the stream has reached it. It takes no input.
class PourIngredient : public PassiveWidget {
public:
    /// The stream image is "measuringcup_" + food + "_pour" (two cels side by side), the splash
    /// food + "_splash" (two frames). The landing line is in the parent's coordinates.
    PourIngredient(int x, int y, const std::wstring& cupImageName, int streamX, int streamStartTop,
                   const std::wstring& food, double fallSpeed, int landingY, bool splash);

    /// True once, on the first call after the stream has reached the landing line; the splash shows from
    /// then on.
    bool CheckLanded();

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;

    enum LandingState : int { kFalling = 0, kLanded = 1, kLandingReported = 2 };

    Image* mStreamImage;
    /// Relative to the widget.
    int mStreamX;
    double mStreamTop;
    int mBottom;
    /// Per update.
    double mFallSpeed;
    /// 0 to 14: the first cel up to 7, then the second.
    double mFlickerTimer = 0;
    /// Null without a splash.
    Image* mSplashImage = nullptr;
    /// In updates; each splash frame shows for 10.
    int mSplashFrameCounter = 0;
    int mLandingState = kFalling;
};

/// A shaker that shakes diagonally back and forth, six turns, while the shaker sound plays, and then
/// removes itself. It takes no input.
class ShakeIngredient : public PassiveWidget {
public:
    /// Shows "pour_" + food.
    ShakeIngredient(int x, int y, const std::wstring& food);

    void UpdateFractionSelf(float fraction) override;

    static constexpr int kTurns = 6;

    double mVelocity = -0.8;
    /// Time since the last turn.
    double mTurnTimer = 0;
    int mTurnCount = 0;
};

} // namespace larkmead
