#pragma once

#include "cooking/Minigame.h"
#include "widgets/DynamicWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class Image;

/// One look of the peeler, for one third of the food.
struct PeelerView {
    Image* image = nullptr;
    /// The image is centred on the pointer's x + dx; its top is at the pointer's y + dy.
    int dx = 0;
    int dy = 0;
    bool isDefault = false;
};

/// A food being peeled: the peeled food with what is left of its peel over it. Only downward strokes peel;
/// when little enough peel is left on the side facing the player, it turns round to show the other side.
class PeeledFood : public DynamicWidget {
public:
    static constexpr int kEvaluationPeriod = 10;
    static constexpr int kMaxStampsPerMove = 50;

    PeeledFood(int x, int y, const std::wstring& food, int tolerance, int sides, int spinSpeed,
               const std::vector<PeelerView>& peelers, int peelSound, int soundDelay, double threshold);
    ~PeeledFood() override;

    void UpdateSelf() override;

    /// A new side: nothing peeled yet.
    void ResetSide();
    /// The mask's top-left corner for a pointer at (x, y) in the food's own pixels.
    Point GetBrushOrigin(int x, int y) const;
    void Stamp(int x, int y);
    /// Peels along the stroke to (x, y), the mask's corner in the food's own pixels.
    void PeelTo(int x, int y);
    /// The peeler at the pointer (x, y) on the screen, in the view of the third of the food it is over.
    void DrawPeeler(Graphics* g, int x, int y);
    bool IsSpinning() const { return mSpinTimer > 0; }

    /// Where peel has gone: its alpha is the amount peeled.
    std::unique_ptr<Image> mCanvas;
    /// What shows of the peel; its widget owns it.
    Image* mLayer = nullptr;
    /// The peel of the side facing the player.
    std::unique_ptr<Image> mSource;
    DynamicWidget* mLayerWidget = nullptr;
    Image* mMask = nullptr;
    int mLastX = 0;
    int mLastY = 0;
    bool mStroking = false;
    bool mPainted = false;
    /// The most peel alpha that may remain on a side that counts as peeled.
    double mTarget = 0;
    int mEvalTimer = 0;
    /// Pixels between stamps along a stroke.
    int mStep = 4;
    std::vector<PeelerView> mPeelers;
    /// -1 when no view is marked.
    int mDefaultPeeler = -1;
    int mTolerance = 0;
    int mSidesLeft = 0;
    int mSpinTimer = 0;
    int mSpinSpeed = 1;
    int mPeelSound = 0;
    int mSoundDelay = 0;
};

/// The step "peel": foods come one after another; each is peeled on both sides with downward strokes of the
/// peeler and then slides away as one correct entry of the checklist.
class Peel : public Minigame {
public:
    explicit Peel(RecipeRun* run);

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    int GetScore() override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    void NextFood();

    /// Null once the last food has gone.
    PeeledFood* mFood = nullptr;
    bool mDragging = false;
    int mTolerance = 0;
    int mSpinSpeed = 1;
    std::vector<PeelerView> mPeelers;
    std::wstring mFoodName;
    int mSides = 2;
    int mFoodY = 0;
    int mIndex = -1;
    int mCount = 0;
    int mPeelSound = 0;
    int mSoundDelay = 0;
    double mThreshold = 0;
};

} // namespace larkmead
