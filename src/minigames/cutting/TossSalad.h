#pragma once

#include "cooking/Minigame.h"

#include <vector>

namespace larkmead {

class DraggableWidget;
class DynamicWidget;
class Image;

/// The step "toss-salad": the player flicks the bowl up, the salad flies off the top of the screen, and its
/// pieces rain down to be caught by moving the bowl sideways. Each catch is a success, each piece that
/// reaches the bottom a mistake.
class TossSalad : public Minigame {
public:
    // The steps of a toss. Own states of the minigame, not the script's.
    enum State : int { kWaitingForFlick = 0, kBowlRising = 1, kBowlSettling = 2, kPiecesFalling = 3 };

    explicit TossSalad(RecipeRun* run);
    ~TossSalad() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    void OnPathCompleted(int pathId) override;

    void NextToss();

    DraggableWidget* mBowl = nullptr;
    /// A child of the bowl; frame 0 empty to 3 full.
    DynamicWidget* mSalad = nullptr;
    std::vector<Image*> mFoodImages;
    std::vector<WeakRef<DynamicWidget>> mFallingPieces;
    DynamicWidget* mFlyingSalad = nullptr;
    int mCaughtInStage = 0;
    int mCatchesPerStage = 1;
    int mFoodCount = 0;
    int mTossesLeft = 0;
    int mCatchY = 0;
    int mCatchRange = 0;
    int mMinSpacing = 0;
    int mMaxSpacing = 0;
    double mFallSpeed = 0;
    double mTossSpeed = 0;
    int mTossHeight = 0;
    int mState = kWaitingForFlick;
    /// The tossed salad has left the screen; the pieces come once the bowl has settled too.
    bool mSaladGone = false;

private:
    void DropPieces();
};

} // namespace larkmead
