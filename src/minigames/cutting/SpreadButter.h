#pragma once

#include "cooking/Minigame.h"

#include <memory>

namespace larkmead {

class Image;

/// The step "spread-butter": a knob of butter melts in a hot pan while the player drags it about inside the
/// pan; where it passes it leaves melted butter. Reaching the target finishes the step when the player lets
/// go (or a little later while held); the butter melting away finishes it too.
class SpreadButter : public Minigame {
public:
    static constexpr int kMeltFrames = 4;
    static constexpr int kEvaluationPeriod = 10;
    static constexpr int kMaxStampsPerMove = 50;
    /// Ticks the player may go on spreading, holding the butter, once the target is reached.
    static constexpr int kFinishDelay = 75;

    explicit SpreadButter(RecipeRun* run);
    ~SpreadButter() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Puts the butter's corner at (x, y) and leaves melted butter there.
    void StampAt(int x, int y);
    /// The butter's corner for its middle at (cx, cy).
    Point ButterTopLeft(int cx, int cy) const;
    bool OverlaysRun() const { return mIntroRunning || IsFinished(); }

    Image* mButterImage = nullptr;
    int mButterX = 0;
    int mButterY = 0;
    int mTicks = 0;
    int mFinishCountdown = 0;
    bool mDragging = false;
    bool mStampsPending = false;
    int mMeltSpeed = 1;
    int mPanCenterX = 0;
    int mPanCenterY = 0;
    /// How far the butter's middle may go from the pan's.
    int mReach = 0;
    double mInterpolateRate = 0;
    int mLayerX = 0;
    int mLayerY = 0;
    Image* mStampImage = nullptr;
    Image* mFullLayer = nullptr;
    /// White at first; 255 minus blue is how much is spread.
    std::unique_ptr<Image> mCoverageMask;
    std::unique_ptr<Image> mShownLayer;
    double mTotalAlpha = 0;
    int mSound = 0;
};

} // namespace larkmead
