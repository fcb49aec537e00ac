#pragma once

#include "render/Rect.h"

#include <cstddef>
#include <deque>
#include <functional>

// What the deep fryer and the wok share: the rack beside them where the pieces go once they are fried.
namespace larkmead {

class Minigame;
class Widget;

/// The places on the rack, from the step's "spot" elements, taken in order. Pieces beyond them stack on the
/// last place taken, or lie in the rack's middle when the step gave no place at all.
class RackPlaces {
public:
    void Add(Point place) { mFree.push_back(place); }
    /// The places not yet taken.
    std::size_t size() const { return mFree.size(); }
    bool empty() const { return mFree.empty(); }

    /// Where the next piece of that size goes on `rack`.
    Point Take(const Rect& rack, int width, int height);

private:
    std::deque<Point> mFree;
    Point mLast;
    bool mTaken = false;
};

/// Walks the step's elements to its end: a "food" element is a piece, made by `addPiece` at its x and y; a
/// "spot" element is a place on the rack. Logs when there are no pieces, or fewer places than pieces; `kind`
/// is the step's name for the log.
void ReadPiecesAndRackPlaces(Minigame& game, const char* kind, RackPlaces& places,
                             const std::function<void(int x, int y)>& addPiece);

/// A piece has been put on the rack: it counts as right when cooked and the chef shows it, and it is drawn
/// over `previous`, the piece put there before it (if any).
void ScoreRackedPiece(Minigame& game, Widget* piece, bool cooked, Widget* previous);

} // namespace larkmead
