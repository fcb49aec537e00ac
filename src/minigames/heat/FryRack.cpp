/*
 * Hands out rack places, reads pieces and places from a step's elements, and scores a piece put on
 * the rack. ReadPiecesAndRackPlaces fills the queue that Take later empties from the front.
 */
#include "minigames/heat/FryRack.h"

#include "cooking/Minigame.h"
#include "data/Parser.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"

#include <string>

namespace larkmead {

Point RackPlaces::Take(const Rect& rack, int width, int height) {
    Point place = mLast;
    if (!mFree.empty()) {
        place = mFree.front();
        mFree.pop_front();
    } else if (!mTaken) {
        // Centres the piece: one 60 wide on a rack 200 wide starts 70 from its left edge. As mLast
        // keeps this point, later pieces land there too.
        place = {rack.x + (rack.width - width) / 2, rack.y + (rack.height - height) / 2};
    }
    mLast = place;
    mTaken = true;
    return place;
}

void ReadPiecesAndRackPlaces(Minigame& game, const char* kind, RackPlaces& places,
                             const std::function<void(int x, int y)>& addPiece) {
    std::size_t pieces = 0;
    const ScriptElements& elements = game.GetStepRecord().elements;
    // The script advances once for each element, whatever its tag, so its position keeps step with
    // i. Element 0 is passed over, and the last command ends the walk early.
    for (size_t i = 1; i < elements.size() && !game.IsOnLastCommand(); ++i) {
        game.NextScriptStep();
        const ScriptElement& element = elements[i];
        const int x = ParseInt(element.Get(L"x"));
        const int y = ParseInt(element.Get(L"y"));
        if (element.Tag() == L"food") {
            addPiece(x, y);
            ++pieces;
        } else if (element.Tag() == L"spot") {
            places.Add({x, y});
        }
    }
    const std::string where = std::string(kind) + " step \"" + text::ToUtf8(game.GetStepRecord().id) + "\"";
    if (pieces == 0)
        os::LogWarning(where + ": no \"food\" elements; the step ends at once");
    if (places.size() < pieces)
        os::LogWarning(where + ": " + std::to_string(pieces) + " pieces but only " +
                       std::to_string(places.size()) +
                       " rack places; the last pieces are stacked on the last place");
}

void ScoreRackedPiece(Minigame& game, Widget* piece, bool cooked, Widget* previous) {
    game.MarkItem(cooked, -1);
    if (cooked)
        game.ShowHappyChef();
    else
        game.ShowUpsetChef();
    // The first piece on the rack has no predecessor, so its drawing order is left alone.
    if (previous)
        game.PutInFront(piece, previous);
}

} // namespace larkmead
