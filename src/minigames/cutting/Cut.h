#pragma once

#include "cooking/DraggableWidget.h"
#include "cooking/ScriptedMinigame.h"
#include "render/Transform.h"
#include "widgets/ActiveWidget.h"

#include <memory>
#include <string>

namespace larkmead {

class Cut;

/// A chef's knife held over the board during a "chop" command. One press makes one stroke: the knife
/// comes down and up again, then hides and lets the step's script go on.
class ChoppingKnife : public ActiveWidget {
public:
    /// The tilted knife shows its upright picture while it strikes.
    ChoppingKnife(int chopSound, bool tilted);

    /// Upright, the knife's top is at y and it is centred on x; otherwise it lies turned a quarter, its left
    /// edge at x and centred on y.
    void ShowAt(int x, int y, bool upright);

    void Draw(Graphics* g) override;
    void UpdateFractionSelf(float fraction) override;
    void OnMouseDown(int x, int y, int clickCode) override;

    static constexpr double kStrokeTicks = 10;

    /// Ticks left of the stroke; 0 while idle.
    double mChopTimer = 0;
    int mChopSound;
    bool mUpright = true;
    /// Only for the tilted knife: "knife_top", shown during the stroke.
    Image* mSecondImage = nullptr;
};

/// A knife seen from the side during a "slice" command: it rises from below the board, is dragged through
/// the food, and then either slides off (the script goes on after) or stays as a script object.
class SlicingKnife : public DraggableWidget {
public:
    enum SliceState : int { kIdle = 0, kRising = 1, kWaitingForDrag = 2, kSlidingAway = 3 };

    /// `speed` in pixels per tick; the hint arrow lies `arrowOffset` below the knife.
    SlicingKnife(double speed, int arrowOffset);
    ~SlicingKnife() override;

    /// The knife rises at x to `restingY` and is to be dragged by `length` (leftward when negative).
    void BeginSlice(int x, int restingY, int length, const std::wstring& pieceId);

    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseUp(int x, int y) override;

    /// How far the hint arrow is drawn ahead of its place now: it bounces on after a drag let go of early.
    double GetNudgeOffset() const;

    double mSpeed;
    int mArrowOffset;
    std::wstring mPieceId;
    std::unique_ptr<Image> mHintArrow;
    Transform mHintTransform;
    bool mLeftward = false;
    int mEndX = 0;
    int mRestingY = 0;
    int mSliceState = kIdle;
    /// Ticks left of the hint arrow's bounce.
    double mNudgeLeft = 0;

private:
    Cut* GetCut() const;
    void Resume();
};

/// The step "cut", a scripted step: its script lays out the food and asks for one cutting action at a time,
/// each counted as a success once done. Its own commands are "cut" (draw the knife along a line, either
/// way), "trace" and "trace-circle" (trace a marked line or circle), "chop" (press the chopping knife) and
/// "slice" (drag the slicing knife through the food).
class Cut : public ScriptedMinigame {
public:
    // The script's own states while it waits for the player, beside those of the scripted base.
    static constexpr int kChopping = 4;
    static constexpr int kSlicing = 5;

    explicit Cut(RecipeRun* run);
    ~Cut() override;

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    bool HandleCustomCommand(std::wstring& tag) override;

    /// Leaves a copy of the slicing knife behind as the script object `id`, just behind the knife.
    void AddKnifeCopy(const std::wstring& id, bool mirrored);

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    ChoppingKnife* mChoppingKnife = nullptr;
    SlicingKnife* mSlicingKnife = nullptr;
    /// Drawn at the pointer while a "cut" line is traced.
    Image* mPointerKnifeImage = nullptr;
    int mCutSound = -1;
    /// The current line command is a "cut".
    bool mKnifeCut = false;
    /// The cut sound during a "cut", else -1.
    int mLineSound = -1;

private:
    /// A "cut" line is being dragged along.
    bool IsDraggingKnife() const;
    /// The path takes the drag, not this minigame: the knife's trail follows the pointer from here.
    void FollowPointer();

    bool mFollowing = false;
};

} // namespace larkmead
