#pragma once

#include "cooking/Minigame.h"

#include <memory>

namespace larkmead {

class DynamicWidget;
class Image;

/// The step "marinate": pieces of food slide in one after another and the player bastes each by dragging the
/// baster over it; wherever it passes, the piece's sauce shows through a soft mask. Once enough of the sauce
/// shows, the piece slides away as one success and the next comes.
class Marinate : public Minigame {
public:
    static constexpr int kEvaluationPeriod = 10;
    static constexpr int kMaxStampsPerMove = 50;
    static constexpr int kNeutralFrame = 4;

    explicit Marinate(RecipeRun* run);
    ~Marinate() override;

    void UpdateSelf() override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// Brings the next piece, or ends the step after the last.
    void NextPiece();
    /// The mask's top-left corner for a pointer at (x, y).
    Point MaskOrigin(int x, int y) const;
    /// Stamps the mask with its top-left corner at (x, y) on the screen.
    void Stamp(int x, int y);

    int mRoundsLeft = 0;
    /// The sauce alpha a piece must show.
    double mTarget = 0;
    int mLastX = 0;
    int mLastY = 0;
    int mEvalTimer = 0;
    bool mPainted = false;
    bool mPressing = false;
    int mLayerDx = 0;
    int mLayerDy = 0;
    int mLayerX = 0;
    int mLayerY = 0;
    int mBaseX = 0;
    int mBaseY = 0;
    Image* mBaseImage = nullptr;
    DynamicWidget* mPiece = nullptr;
    double mInterpolateRate = 0;
    Image* mMask = nullptr;
    Image* mSauceImage = nullptr;
    /// White at first; how much is basted is 255 minus a pixel's blue.
    std::unique_ptr<Image> mCoverage;
    /// What shows of the sauce; its widget owns it.
    Image* mSauceLayer = nullptr;
    Image* mBasterImage = nullptr;
    int mBasterFrame = kNeutralFrame;
};

} // namespace larkmead
