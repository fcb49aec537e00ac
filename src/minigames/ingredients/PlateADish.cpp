/*
 * Runs a scripted step in which the player puts pictures down with the mouse and has them judged
 * in batches. The script drives it through HandleCustomCommand: "place" creates a piece that
 * OnMouseMove keeps under the pointer, and a click in OnMouseDown files it in mGroups and calls
 * Step. "reveal" has Evaluate turn those groups into hidden marks, which UpdateSelf shows one at a
 * time before it calls Step. The wait state ties this together: the piece reacts to the mouse only
 * in kHoldingPiece, and the countdown runs only in kRevealing.
 */
#include "minigames/ingredients/PlateADish.h"

#include "cooking/CookMenu.h"
#include "cooking/ImageListers.h"
#include "platform/text/Format.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cstdint>

namespace larkmead {

namespace {

/// Larger than any squared distance on the screen.
constexpr int64_t kFarAway = int64_t(1) << 30;

} // namespace

PlateADish::PlateADish(RecipeRun* run) : ScriptedMinigame(run, true, true) {
    // No time limit, and no clock.
    mTimeLimit = -1;
    mTimeLeft = -1;
    // Before play each piece counts as one item of the progress bar; the reveals fill it.
    mProgressTags.insert(L"place");
    mTolerance = GetParamInt(L"tolerance");
}

PlateADish::~PlateADish() = default;

// The manager's position has this widget's corner taken off, so the result is in the coordinates
// OnMouseMove expects. Without a manager the widget's own last position is used.
Point PlateADish::LastMousePosition() const {
    if (mWidgetManager)
        return {mWidgetManager->mLastMouseX - mX, mWidgetManager->mLastMouseY - mY};
    return {mMouseX, mMouseY};
}

// The base class sees each tag before the two handled here; its answer is passed on only for other
// tags.
bool PlateADish::HandleCustomCommand(std::wstring& tag) {
    const bool result = ScriptedMinigame::HandleCustomCommand(tag);
    if (tag == L"place") {
        PlacePiece();
        return true;
    }
    if (tag == L"reveal") {
        Evaluate();
        if (mMarksToReveal.empty()) {
            // Nothing was put down since the last reveal: nothing to wait for.
            tag.clear();
            return false;
        }
        SetWaitState(kRevealing);
        // A delay of 1 runs out on the next update, so the first mark does not wait a full
        // kRevealInterval.
        mRevealDelay = 1;
        return true;
    }
    return result;
}

void PlateADish::PlacePiece() {
    // Out of sight until it follows the pointer.
    auto* piece = new DynamicWidget(mWidth, mHeight, GetImageAttribute(L"image"), 1.0);
    AddObject(GetAttribute(L"id"), piece);
    mHeldPiece = piece;

    const bool turned = HasAttribute(L"angle");
    const double angle = turned ? GetDoubleAttribute(L"angle") : 0;
    if (turned)
        piece->RotateBy(angle, 0);
    const bool flipped = HasAttribute(L"flip");
    const std::wstring flip = flipped ? GetAttribute(L"flip") : std::wstring();
    if (flipped)
        piece->Flip(flip == L"vertical");
    // Pieces with equal keys are interchangeable when judged. A missing angle is written as 0 and
    // so shares its key with an explicit angle of 0.
    mPieceKey = text::Format(L"%s\n%f\n%s", GetAttribute(L"image"), angle, flip);

    SetWaitState(kHoldingPiece);
    // During play the piece goes to the pointer at once instead of waiting for the next mouse
    // movement. Before play, OnPlayStarted does this.
    if (IsPlaying()) {
        const Point mouse = LastMousePosition();
        OnMouseMove(mouse.x, mouse.y);
    }
}

void PlateADish::OnMouseMove(int x, int y) {
    ScriptedMinigame::OnMouseMove(x, y);
    DynamicWidget* piece = mHeldPiece.Get();
    if (GetWaitState() != kHoldingPiece || !piece || !IsPlaying())
        return;
    // Centred on the pointer, but never above the play field.
    piece->Move(x - piece->mWidth / 2, std::max(y - piece->mHeight / 2, PlayAreaTop));
}

void PlateADish::OnMouseDown(int x, int y, int clickCode) {
    ScriptedMinigame::OnMouseDown(x, y, clickCode);
    // A right click never puts a piece down, nor does a click while the start overlay is up: the piece is
    // still out of sight then.
    DynamicWidget* piece = mHeldPiece.Get();
    if (clickCode < 0 || GetWaitState() != kHoldingPiece || !piece || !IsPlaying())
        return;
    PlaceGroup& group = mGroups[mPieceKey];
    // The target comes from the script's current element, so it has to be read before Step.
    // Sharing an index does not tie a piece to a target; Evaluate decides which belong together.
    group.targets.push_back({GetIntAttribute(L"x"), GetIntAttribute(L"y")});
    group.pieces.push_back(piece);
    // Cleared before Step, because the script may go straight on to another "place", and
    // PlacePiece then sets mHeldPiece anew.
    mHeldPiece = nullptr;
    Step(true);
}

void PlateADish::OnPlayStarted() {
    ScriptedMinigame::OnPlayStarted();
    // From now on only the reveals count successes.
    mProgressTags.clear();
    if (GetWaitState() == kHoldingPiece) {
        const Point mouse = LastMousePosition();
        OnMouseMove(mouse.x, mouse.y);
    }
}

void PlateADish::Evaluate() {
    Image* checkmark = GetRequiredImage(L"checkmark_hud");
    Image* error = GetRequiredImage(L"error_hud");
    const int64_t tolerance = mTolerance;

    for (auto& [key, group] : mGroups) {
        // Both lists hold indexes into the group, so erasing a matched pair leaves the piece's
        // original index intact for the sort below.
        std::vector<size_t> targets;
        for (size_t t = 0; t < group.targets.size(); ++t)
            targets.push_back(t);
        std::vector<size_t> pieces;
        for (size_t p = 0; p < group.pieces.size(); ++p) {
            // A piece the script has taken away again takes no part.
            if (group.pieces[p].Get())
                pieces.push_back(p);
        }

        std::vector<RevealMark> marks;
        // Each round takes the closest pair left. With targets at x 0 and 10 and pieces at 8 and
        // 14 on the same height, 8 goes to 10 (squared distance 4), which leaves 14 for 0 (196).
        while (!targets.empty() && !pieces.empty()) {
            int64_t best = kFarAway;
            size_t bestTarget = targets.size();
            size_t bestPiece = pieces.size();
            for (size_t t = 0; t < targets.size(); ++t) {
                const Point& target = group.targets[targets[t]];
                for (size_t p = 0; p < pieces.size(); ++p) {
                    const DynamicWidget* piece = group.pieces[pieces[p]].Get();
                    const int64_t dx = piece->mX - target.x;
                    const int64_t dy = piece->mY - target.y;
                    if (dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        bestTarget = t;
                        bestPiece = p;
                    }
                }
            }
            if (bestTarget == targets.size())
                break;

            DynamicWidget* piece = group.pieces[pieces[bestPiece]].Get();
            // Squares are compared, so no root is needed, and the limit itself is already wrong:
            // with a tolerance of 10, an offset of 6 and 8 gives 100 and fails, while 6 and 7
            // gives 85 and passes.
            const bool correct = best < tolerance * tolerance;
            Image* image = correct ? checkmark : error;
            const int width = image ? image->GetWidth() : 0;
            const int height = image ? image->GetHeight() : 0;
            auto* mark = new PassiveWidget((piece->mWidth - width) / 2, (piece->mHeight - height) / 2, image);
            mark->SetVisible(false);
            piece->AddWidget(mark);
            marks.push_back({static_cast<int>(pieces[bestPiece]), correct, mark});
            targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(bestTarget));
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(bestPiece));
        }

        // The pairs were found by distance; sorting shows the marks of a kind in the order its
        // pieces were put down. The kinds follow one another in key order.
        std::ranges::stable_sort(marks, {}, &RevealMark::pieceIndex);
        mMarksToReveal.insert(mMarksToReveal.end(), marks.begin(), marks.end());
    }
    mGroups.clear();
}

void PlateADish::UpdateSelf() {
    ScriptedMinigame::UpdateSelf();
    // The countdown is touched only while revealing. Three marks appear on updates 1, 11 and 21,
    // and Step is called in the same update as the last.
    if (GetWaitState() != kRevealing || mRevealDelay <= 0 || --mRevealDelay > 0)
        return;
    if (!mMarksToReveal.empty()) {
        const RevealMark next = mMarksToReveal.front();
        mMarksToReveal.erase(mMarksToReveal.begin());
        if (PassiveWidget* mark = next.mark.Get())
            mark->SetVisible(true);
        // Counted from the stored verdict, so a correct piece is a success even if its mark has
        // gone meanwhile.
        if (next.correct)
            AddSuccess();
        MarkDirty();
    }
    if (mMarksToReveal.empty())
        Step(true);
    else
        mRevealDelay = kRevealInterval;
}

void PlateADish::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    ListScriptedStepImages(parameters, step);
}

} // namespace larkmead
