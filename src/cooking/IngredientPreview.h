#pragma once

#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/WeakRef.h"

#include <memory>
#include <vector>

namespace larkmead {

class Image;

// The disguised pictures of the wanted ingredient in the add-ingredients preview window. Each is given its
// picture by the minigame and does not own it.

/// The picture coarsely pixelated, sharpening step by step: a tiny copy stretched back up with point
/// filtering, so that it shows as blocks and not as a blur.
class PixelatedFood : public PassiveWidget {
public:
    /// Top-left corner at (x, y). A rate below 1 is taken as 1.
    PixelatedFood(int x, int y, Image* source, int startLevel, int endLevel, int rate);
    ~PixelatedFood() override;

    void UpdateSelf() override;
    /// Draws the picture at the present level into the shown image.
    void Render();
    /// (level / end level) to the fourth power; 1 without an end level.
    double GetFactor() const;

    Image* mSource;
    std::unique_ptr<Image> mShownImage;
    int mLevel;
    int mEndLevel;
    int mRate;
    /// How often the picture has been drawn, and the size of the tiny copy last drawn.
    int mRenderCount = 0;
    int mLastTinyWidth = 0;
    int mLastTinyHeight = 0;
};

/// The picture under a dark cover with one round hole that wanders over it, bouncing off the walls of a box.
class Spotlight : public PassiveWidget {
public:
    enum Wall : int { kLeftWall = 0, kTopWall = 1, kRightWall = 2, kBottomWall = 3, kNoWall = 4 };

    /// The picture centred on the point.
    Spotlight(int centreX, int centreY, Image* picture, double speed);

    void UpdateSelf() override;
    /// Picks the next wall to glide to; nothing changes when no direction is found in 50 tries.
    void ChooseMove();

    WeakRef<DynamicWidget> mSpot;
    int mBoxX = 0;
    int mBoxY = 0;
    int mBoxSize = 0;
    double mHeading = 0;
    double mSpeed;
    int mLastWall = kNoWall;
};

/// The picture under 5 x 5 tiles that slide down out of the window one by one.
class ConcealedFood : public PassiveWidget {
public:
    static constexpr int kTilesPerSide = 5;
    static constexpr int kTileCount = kTilesPerSide * kTilesPerSide;

    /// The picture centred on the point; the tiles begin to slide between the two thresholds, in ticks.
    ConcealedFood(int centreX, int centreY, Image* picture, int firstThreshold, int lastThreshold,
                  double speed);
    ~ConcealedFood() override;

    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;

    Image* mTile;
    double mElapsed = 0;
    /// The tick at which tile k (5 r + c) starts to slide.
    std::vector<double> mThresholds;
    double mSpeed;
};

} // namespace larkmead
