#pragma once

#include "cooking/Minigame.h"
#include "render/Rect.h"

#include <vector>

namespace larkmead {

class DraggableWidget;
class DynamicWidget;
class Image;
class PassiveWidget;

/// The step "roll-into-balls": pieces of dough in a bowl, an open hand on the right. The player drags a piece
/// onto the marked spot of the hand and circles the pointer round it to roll the piece smooth; the hand
/// carries each ball off and comes back. A piece dropped on the left half goes back to the bowl; one dropped
/// elsewhere on the right half falls off the screen and is a mistake.
class RollIntoBalls : public Minigame {
public:
    // The host's own states.
    enum State : int { kWaitingForPiece = 0, kRolling = 1, kCarryingOff = 2, kComingBack = 3 };

    explicit RollIntoBalls(RecipeRun* run);
    ~RollIntoBalls() override;

    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void OnButtonPress(int id) override;
    void OnButtonClick(int id) override;

    /// What one update works off a pending turn: 5 % of it, at least 0.25, all of it when less.
    static double TurnStep(double pending);

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    PassiveWidget* mBowl = nullptr;
    DynamicWidget* mHand = nullptr;
    PassiveWidget* mCircleHint = nullptr;
    WeakRef<DynamicWidget> mFallingPiece;
    std::vector<DraggableWidget*> mPieces;
    int mSpotX = 0;
    int mSpotY = 0;
    /// Frame 0 the rough piece, frame 1 the smooth ball.
    Image* mBallImage = nullptr;
    double mRollProgress = 0;
    double mTurn = 0;
    double mPendingTurn = 0;
    WeakRef<DynamicWidget> mPressHint;
    bool mFirstPress = true;
    int mState = kWaitingForPiece;

    /// The units of turn that make a smooth ball.
    static constexpr double kTurnToRoll = 1100;

private:
    DraggableWidget* FindPiece(int id) const;
    void DropPiece(DraggableWidget* piece);
};

} // namespace larkmead
