#pragma once

#include "cooking/Minigame.h"
#include "render/Transform.h"

#include <array>
#include <memory>

namespace larkmead {

class DynamicWidget;
class Image;

/// The step "roll-dough": a small lump of dough under a blinking outline of the wanted size. Dragging up and
/// down with the rolling pin stretches it vertically, left and right horizontally; a stroke counts only when
/// it reaches the far end of the dough, and strokes along an axis alternate between its two ends. Letting go
/// with both sizes near the outline finishes the step; rolling past 1.2 times the outline spoils the dough.
class RollDough : public Minigame {
public:
    enum Direction : int { kVertical = 0, kHorizontal = 1, kNoDirection = 2 };
    // Which end of an axis may score the next stroke.
    enum End : int { kFirstEnd = 1, kSecondEnd = 2, kBothEnds = 3 };

    explicit RollDough(RecipeRun* run);
    ~RollDough() override;

    void UpdateSelf() override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;

    /// How many of 0.6, 0.8 and 0.95 the scale exceeds.
    static int SizeLevel(double scale);

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    DynamicWidget* mDough = nullptr;
    DynamicWidget* mOutline = nullptr;
    int mRollDirection = kNoDirection;
    /// First end: left; second end: right.
    int mHorizontalEnds = kBothEnds;
    /// First end: top; second end: bottom.
    int mVerticalEnds = kBothEnds;
    double mTolerance = 0.05;
    double mSpoilScale = 1.2;
    int mRollSound = 0;
    int mCenterX = 0;
    int mCenterY = 0;
    /// Index 2L: the horizontal hint of level L; 2L + 1 the vertical one.
    std::array<std::unique_ptr<Image>, 6> mArrowImages;
    std::array<Transform, 6> mArrowTransforms;
    Image* mCrossImage = nullptr;
    Image* mPinImage = nullptr;
};

} // namespace larkmead
