#pragma once

#include "cooking/ScriptedMinigame.h"
#include "render/Rect.h"
#include "widgets/WeakRef.h"

#include <map>
#include <string>
#include <vector>

namespace larkmead {

class DynamicWidget;
class PassiveWidget;

/// The pieces of one kind (image, angle and flip) put down since the last reveal, with the places the
/// script meant for them. Every click adds one of each.
struct PlaceGroup {
    std::vector<WeakRef<DynamicWidget>> pieces;
    std::vector<Point> targets;
};

/// A judged piece's mark, waiting to be shown.
struct RevealMark {
    /// The piece's place in its group.
    int pieceIndex = 0;
    bool correct = false;
    /// A hidden child of the piece.
    WeakRef<PassiveWidget> mark;
};

/// The step "plate-a-dish": the script hands the player the pieces of the dish one at a time; a piece hangs
/// on the pointer until a click puts it down. A "reveal" judges the pieces put down since the last one
/// against the places the script meant for them, showing a check mark or an error mark on each in turn;
/// every correct piece is a success. No time limit.
class PlateADish : public ScriptedMinigame {
public:
    // The script's states while it waits on this minigame (the base uses 12 to 14).
    /// A piece follows the pointer until the player clicks.
    static constexpr AnimatorWaitState kHoldingPiece = static_cast<AnimatorWaitState>(15);
    /// The marks of a reveal appear one by one.
    static constexpr AnimatorWaitState kRevealing = static_cast<AnimatorWaitState>(16);
    /// Updates between two marks.
    static constexpr int kRevealInterval = 10;

    explicit PlateADish(RecipeRun* run);
    ~PlateADish() override;

    void UpdateSelf() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnPlayStarted() override;
    bool HandleCustomCommand(std::wstring& tag) override;

    /// Pairs the pieces of each kind with the places of that kind, the closest pair first, and queues a mark
    /// for each piece.
    void Evaluate();

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    WeakRef<DynamicWidget> mHeldPiece;
    /// Image name, angle and flip of the held piece, one per line.
    std::wstring mPieceKey;
    int mRevealDelay = 0;
    /// By piece key, in the order of the keys' characters.
    std::map<std::wstring, PlaceGroup> mGroups;
    std::vector<RevealMark> mMarksToReveal;
    /// A piece is right when it lies closer than this to its place, in pixels.
    int mTolerance = 0;

private:
    void PlacePiece();
    /// Where the pointer was last seen over the game.
    Point LastMousePosition() const;
};

} // namespace larkmead
