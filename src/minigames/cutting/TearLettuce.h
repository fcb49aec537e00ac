#pragma once

#include "cooking/Minigame.h"
#include "render/Transform.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RemovalListener.h"

#include <deque>
#include <memory>
#include <string>

namespace larkmead {

class DynamicWidget;

/// One leaf of the lettuce head: the hit area of the leaf's picture, which is made of two halves. The player
/// bends it outward about the point where it grows; bent far enough, it tears and its halves fly off.
class TearableLettuce : public PassiveWidget, public RemovalListener {
public:
    TearableLettuce(int x, int y, const std::wstring& food, bool leftSide, bool flip, double scale,
                    double tearAngle, int maxSpeed, int tearSound);
    ~TearableLettuce() override;

    void Draw(Graphics* g) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;
    void OnWidgetRemoved(int widgetId) override;

    void ShowTearArrow();

    /// Bends the leaf by the angle between two mouse points as seen from the anchor (degrees, positive
    /// for a turn against the clock on the screen); `delta` is the last drag step, for the speed.
    void Bend(Point oldest, Point newest, Point delta);

    bool mLeftSide;
    int mAnchorX = 0;
    int mAnchorY = 0;
    double mRotation = 0;
    double mTearAngle;
    int mMaxSpeed;
    int mTearSound;
    bool mTornTooFast = false;
    bool mArrowShown = false;
    std::unique_ptr<Image> mArrowImage;
    Transform mArrowTransform;
    DynamicWidget* mPieces[2] = {nullptr, nullptr};
    /// The first piece's scaled size, whole pixels.
    int mPieceWidth = 0;
    int mPieceHeight = 0;

private:
    int mFirstPieceId = -1;
};

/// The step "tear-lettuce": the leaves of a lettuce head come off one at a time, the last one named first.
class TearLettuce : public Minigame {
public:
    explicit TearLettuce(RecipeRun* run);
    ~TearLettuce() override;

    void UpdateSelf() override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// The last is the current leaf.
    std::deque<TearableLettuce*> mLeaves;
    int mArrowsLeft = 2;
};

} // namespace larkmead
