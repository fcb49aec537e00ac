#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/Minigame.h"
#include "render/Rect.h"
#include "render/Transform.h"

#include <deque>
#include <memory>

namespace larkmead {

class DynamicWidget;
class Image;
class PassiveWidget;
class Path;

/// One piece of food to be coated: drawn from a sprite of nine frames (0 raw, 1 dipped, then two frames for
/// each roll through the coating), mirrored while it lies on one side, turned while it spins in the dip.
class DoubleCoatableFood : public DraggableWidget {
public:
    static constexpr int kFrames = 9;
    static constexpr int kRollTicks = 30;

    DoubleCoatableFood(int x, int y, const std::wstring& food);

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;
    /// Jumps there, and makes it the place the piece returns to.
    void Move(int x, int y) override;

    /// Starts a roll over onto the other side.
    void FlipOver();
    int CentreX() const { return mX + mWidth / 2; }
    int CentreY() const { return mY + mHeight / 2; }
    /// The frame of the sprite shown now.
    int GetShownFrame() const { return mStage + mRollFrame; }

    /// Degrees.
    double mAngle = 0;
    /// 0 raw, 1 dipped, 2 more for every roll.
    int mStage = 0;
    /// Degrees a tick; 0 while it does not spin.
    double mSpinSpeed = 0;
    int mRolls = 0;
    /// Ticks left of the present roll.
    int mRollTimer = 0;
    /// 0 or 1: the in-between picture of a roll.
    int mRollFrame = 0;
    /// Pixels moved every 10 ticks of a roll.
    int mRollStep = 0;
    bool mMirrored = true;
};

/// The step "double-coat": the pieces lie on a start sheet. One at a time the player drags a piece into the
/// dip and stirs it round, waits while it turns, drags it onto the coating, rolls it over three times with
/// sideways strokes and drags it to the end sheet, which counts it done.
class DoubleCoat : public Minigame {
public:
    enum Phase : int {
        kToDip = 0,
        kStirring = 1,
        kSpinning = 2,
        kToCoating = 3,
        kStroke = 4,
        kRolling = 5,
        kToEnd = 6,
    };
    static constexpr int kRollsPerPiece = 3;

    explicit DoubleCoat(RecipeRun* run);
    ~DoubleCoat() override;

    void UpdateSelf() override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    void OnButtonClick(int id) override;
    void OnPathCompleted(int pathId) override;

    /// Makes the last piece of the row the one worked on.
    void NextPiece();
    /// Offers the sideways stroke of the next roll: to the right after an even number of rolls.
    void StartStroke(int rolls);

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// The pieces still to do; the one worked on is the last.
    std::deque<DoubleCoatableFood*> mPieces;
    /// Free places on the end sheet, used from the front.
    std::deque<Point> mEndSlots;
    DoubleCoatableFood* mCurrentPiece = nullptr;
    PassiveWidget* mBowl = nullptr;
    DynamicWidget* mDip = nullptr;
    Rect mDipArea;
    int mDipX = 0;
    int mDipY = 0;
    PassiveWidget* mStartSheet = nullptr;
    PassiveWidget* mCoatingSheet = nullptr;
    PassiveWidget* mEndSheet = nullptr;
    PassiveWidget* mCoating = nullptr;
    int mCoatingX = 0;
    int mCoatingY = 0;
    WeakRef<Path> mCurrentStroke;
    std::unique_ptr<Image> mArrowToDip;
    Transform mArrowToDipTransform;
    std::unique_ptr<Image> mArrowToCoating;
    Transform mArrowToCoatingTransform;
    int mPhase = kToDip;
};

} // namespace larkmead
