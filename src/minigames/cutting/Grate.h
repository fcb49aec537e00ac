#pragma once

#include "cooking/Minigame.h"
#include "render/Transform.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/WeakRef.h"

#include <deque>
#include <memory>
#include <string>

namespace larkmead {

class LinePath;
class PassiveWidget;

/// The heap of shreds on the grater. It carries the grater's picture as its child, so the grater drops
/// with it when the heap falls into the bowl and comes back up after.
class GraterBuildup : public DynamicWidget {
public:
    enum FallState : int { kResting = 0, kFalling = 1, kRising = 2 };
    static constexpr int kFallDistance = 40;

    GraterBuildup(int x, int y, const std::wstring& food);

    void UpdateSelf() override;
    void AddAmount(double amount);
    void Fall();
    /// True exactly once, when a fall is over and the heap is back at rest.
    bool CheckFallDone();

    double mAmount = 0;
    double mFallSpeed = 4;
    int mFallState = kResting;
};

/// The food on the grater: dragged left and right along it, it grates by how fast it moves and gets
/// shorter from the top.
class GrateableFood : public ActiveWidget {
public:
    static constexpr int kRecentPositions = 10;
    static constexpr int kMostSteps = 4;

    GrateableFood(int x, int y, const std::wstring& food, int stepLength, double shrinkPerStep, double target,
                  int range);

    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseUp(int x, int y) override;
    void Draw(Graphics* g) override;
    void UpdateSelf() override;

    /// Step lengths between the oldest and the newest of the recent positions, at most four.
    int CountStrokeSteps() const;

    int mGrabOffset = 0;
    int mMinX = 0;
    int mMaxX = 0;
    int mTopY = 0;
    int mFullHeight = 0;
    double mTarget = 0;
    double mRemainder = 1;
    int mStepLength = 1;
    double mShrinkPerStep = 0;
    std::deque<int> mRecent;
    std::unique_ptr<Image> mArrowImage;
    Transform mArrowTransform;
};

/// The step "grate": the food is rubbed along the grater; shreds gather on it and in the bowl. A full heap
/// locks the food until the player taps it down; the step ends when the asked-for part is grated.
class Grate : public Minigame {
public:
    explicit Grate(RecipeRun* run);
    ~Grate() override;

    void UpdateSelf() override;
    void OnPathCompleted(int pathId) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);
    void SpawnParticle(int x, int y);

    std::wstring mFood;
    double mBuildupRate = 0;
    GrateableFood* mFoodWidget = nullptr;
    GraterBuildup* mBuildup = nullptr;
    PassiveWidget* mBowlPatch = nullptr;
    int mFallingY = 0;
    int mGrateSound = 0;
    int mGrateSoundGap = 0;
    int mBowlX = 0;
    int mBowlY = 0;
    int mBowlWidth = 0;
    int mBowlHeight = 0;
    int mBowlQuantity = 0;
    int mTapX = 0;
    int mTapY = 0;
    WeakRef<LinePath> mTapPath;
    int mLeftLimit = 0;
    int mRightLimit = 0;
    int mBuildupParticles = 0;
    int mShreds = 0;
};

} // namespace larkmead
