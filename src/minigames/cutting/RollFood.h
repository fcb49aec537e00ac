#pragma once

#include "cooking/Minigame.h"
#include "render/Transform.h"
#include "widgets/DynamicWidget.h"

#include <memory>

namespace larkmead {

class Image;
class PassiveWidget;

/// A piece of food on the coating sheet that the player rolls sideways with strokes of the mouse: each
/// stroke rolls it 100 pixels through the coating, never more than one roll away from where it started, and
/// after four rolls it leaves upward.
class RollableFood : public DynamicWidget {
public:
    enum State : int { kWaiting = 0, kRolling = 1, kLeaving = 2, kCounted = 3 };

    RollableFood(int x, int y, Image* image);
    ~RollableFood() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;

    /// Builds the hint for the rolls now allowed and waits for a stroke.
    void ShowArrow();
    /// True once, when the piece has started to leave.
    bool CheckRolledAway();

    static constexpr int kFrames = 13;
    static constexpr int kRollDistance = 100;

    /// Where the piece lies from its starting place: -1, 0 or +1.
    int mSide = 0;
    bool mMirrored = false;
    std::unique_ptr<Image> mArrowImage;
    Transform mArrowTransform;
    int mRollsLeft = 4;
    Point mPressPoint;
    int mState = kWaiting;
};

/// The step "roll-food": two pieces at a time, one in each lane of a sheet with a coating in the middle,
/// rolled through it until "count" pieces are done.
class RollFood : public Minigame {
public:
    explicit RollFood(RecipeRun* run);
    ~RollFood() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    RollableFood* mUpperPiece = nullptr;
    RollableFood* mLowerPiece = nullptr;
    int mPiecesLeft = 0;
    int mUpperLaneY = 0;
    int mLowerLaneY = 0;
    Image* mFoodImage = nullptr;
    PassiveWidget* mSheet = nullptr;
    PassiveWidget* mCoating = nullptr;
};

} // namespace larkmead
