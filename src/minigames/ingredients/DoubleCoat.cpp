/*
 * Leads pieces of food one by one through a dip and a coating, as a state machine held in mPhase.
 * Drags end in OnButtonClick, strokes in OnPathCompleted, and the piece's own animations are
 * watched in UpdateSelf; each of the three checks the phase before moving it on. The piece reports
 * the end of its spin by setting mSpinSpeed to 0, and the end of a roll by mRollTimer reaching 0.
 * It is disabled while it is stirred, spun, stroked or rolled, and enabled again for the next
 * drag.
 */
#include "minigames/ingredients/DoubleCoat.h"

#include "cooking/Path.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

const std::wstring kPrefix = L"coat_";
const std::wstring kDipPrefix = L"dip_";
const std::wstring kArrow = L"directionalarrow";
constexpr double kSpinSpeed = 4;
constexpr double kDipTurn = 180;
constexpr double kDipTurnSpeed = 2;

Image* FoodImage(const std::wstring& food) {
    Image* image = GetRequiredImage(kPrefix + food);
    if (image)
        image->SetColumns(DoubleCoatableFood::kFrames);
    return image;
}

} // namespace

// The piece.

DoubleCoatableFood::DoubleCoatableFood(int x, int y, const std::wstring& food)
    : DraggableWidget(x, y, FoodImage(food), -1) {
    mDragEnabled = true;
    mBringToFront = true;
    // The sprite is drawn mirrored and turned, so the frame's own pixels say little about where it is.
    mHitByRectangle = true;
}

void DoubleCoatableFood::Move(int x, int y) {
    GlideTo(x, y, 0, 0, false, 0);
    // Home follows every placement, the steps of a roll included, so a piece dropped in the wrong
    // spot goes back to its latest station and not to the start sheet.
    mHomePosition = {mX, mY};
}

void DoubleCoatableFood::FlipOver() {
    mRollTimer = kRollTicks;
    // The step is fixed here because mMirrored changes halfway through the roll. A new piece is
    // mirrored, so its first roll goes right and the next one left, in line with the even and odd
    // counts in StartStroke.
    mRollStep = (mMirrored ? 1 : -1) * mWidth / 2;
}

void DoubleCoatableFood::UpdateSelf() {
    DraggableWidget::UpdateSelf();
    if (mRollTimer == 0)
        return;
    // The timer counts from 30 down, so the piece moves at 30, 20 and 10. With a width of 60 that
    // is three steps of 30, together 90, the length of the stroke that set off the roll.
    if (mRollTimer % 10 == 0)
        Move(mX + mRollStep, mY);
    // With the flips of mRollFrame below, the first roll shows frames 1, 2, 4 and 3, and the third
    // 5, 6, 8 and 7, so three rolls just fit the nine frames.
    if (mRollTimer == 20) {
        mStage += 2;
        mMirrored = !mMirrored;
    }
    if (mRollTimer == 30 || mRollTimer == 10)
        mRollFrame = 1 - mRollFrame;
    if (--mRollTimer == 0)
        ++mRolls;
    MarkDirty();
}

void DoubleCoatableFood::UpdateFractionSelf(float fraction) {
    DraggableWidget::UpdateFractionSelf(fraction);
    if (mSpinSpeed == 0)
        return;
    mAngle += fraction * mSpinSpeed;
    // At 4 degrees a tick the turn takes 90 ticks. The piece counts as dipped from here, and the
    // speed of 0 is what the step waits for.
    if (mAngle >= 360) {
        mAngle = 0;
        mStage = 1;
        mSpinSpeed = 0;
    }
    MarkDirty();
}

void DoubleCoatableFood::Draw(Graphics* g) {
    if (!mUpImage)
        return;
    const int frame = std::min(GetShownFrame(), kFrames - 1);
    Transform transform;
    if (mMirrored)
        transform.Scale(-1, 1);
    transform.RotateDegrees(static_cast<float>(mAngle));
    g->DrawImagePartTransformed(mUpImage, transform, mUpImage->GetFrameRect(frame), mWidth / 2.0f,
                                mHeight / 2.0f);
}

// The step.

DoubleCoat::DoubleCoat(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    const std::wstring food = step.Get(L"food");
    const int count = std::max(0, ParseInt(step.Get(L"count")));
    const int dx = ParseInt(step.Get(L"dx"));
    const int dy = ParseInt(step.Get(L"dy"));
    const int spacing = ParseInt(step.Get(L"spacing"));

    const int bowlX = GetParamInt(L"bowl-x");
    const int bowlY = GetParamInt(L"bowl-y");
    mBowl = new PassiveWidget(bowlX, bowlY, GetParamImage(L"bowl"));
    AddWidget(mBowl);
    mDip = new DynamicWidget(bowlX, bowlY, GetRequiredImage(kDipPrefix + step.Get(L"dip")));
    AddWidget(mDip);
    mDipX = bowlX + GetParamInt(L"center-dx");
    mDipY = bowlY + GetParamInt(L"center-dy");
    // Taken once, before the dip is ever turned, so the area that accepts a piece stays the same
    // for the whole step.
    mDipArea = mDip->GetInsetRect();

    Image* sheet = GetParamImage(L"sheet");
    const int startX = GetParamInt(L"start-x");
    const int startY = GetParamInt(L"start-y");
    const int coatX = GetParamInt(L"coat-x");
    const int coatY = GetParamInt(L"coat-y");
    const int endX = GetParamInt(L"end-x");
    const int endY = GetParamInt(L"end-y");
    mStartSheet = new PassiveWidget(startX, startY, sheet);
    AddWidget(mStartSheet);
    mCoatingSheet = new PassiveWidget(coatX, coatY, sheet);
    AddWidget(mCoatingSheet);
    mEndSheet = new PassiveWidget(endX, endY, sheet);
    AddWidget(mEndSheet);
    mCoating = new PassiveWidget(coatX, coatY, GetRequiredImage(kPrefix + step.Get(L"coat")));
    AddWidget(mCoating);

    SetProgressBarHud(true, count);
    for (int i = 0; i < count; ++i) {
        auto* piece = new DoubleCoatableFood(startX + dx + i * spacing, startY + dy, food);
        piece->mListener = this;
        AddWidget(piece);
        piece->SetDisabled(true);
        mPieces.push_back(piece);
        // Pieces are taken from the back of their row but slots from the front, so with three
        // pieces the last one made lands in the first slot.
        mEndSlots.push_back({endX + dx + i * spacing, endY + dy});
    }
    if (mPieces.empty()) {
        // Nothing to coat: the first update ends the step.
        os::LogWarning("the coating step \"" + text::ToUtf8(GetStepRecord().id) + "\" has no pieces");
        return;
    }
    NextPiece();

    const int pieceWidth = mCurrentPiece->mWidth;
    // Puts the piece's centre three quarters of its width left of the sheet's centre, so that the
    // first roll ends equally far to the right. With coatX 100, a sheet 300 wide and a piece 60
    // wide, mCoatingX is 175: the centre goes from 205 to 295, around 250.
    mCoatingX = coatX + mCoatingSheet->mWidth / 2 - (3 * pieceWidth) / 4 - pieceWidth / 2;
    mCoatingY = coatY + dy;
    LinePath::BuildArrowImage(mDipX, mDipY, (mDipX + mCoatingSheet->GetCenterX()) / 2,
                              (mDipY + mCoatingSheet->GetCenterY()) / 2, false, mArrowToCoating,
                              mArrowToCoatingTransform, kArrow);
}

DoubleCoat::~DoubleCoat() = default;

// Needs at least one piece in mPieces; both callers check that first. The arrow is built anew for
// each piece because it starts at the piece's centre, and it covers two thirds of the way to the
// dip.
void DoubleCoat::NextPiece() {
    mCurrentPiece = mPieces.back();
    mCurrentPiece->SetDisabled(false);
    mPhase = kToDip;
    const int x = mCurrentPiece->CentreX();
    const int y = mCurrentPiece->CentreY();
    LinePath::BuildArrowImage(x, y, x + (mDipX - x) * 2 / 3, y + (mDipY - y) * 2 / 3, false, mArrowToDip,
                              mArrowToDipTransform, kArrow);
}

void DoubleCoat::StartStroke(int rolls) {
    mPhase = kStroke;
    const int length = (3 * mCurrentPiece->mWidth) / 2;
    auto* stroke = new LinePath(PathOffset{}, mCurrentPiece->CentreX(), mCurrentPiece->CentreY(),
                                rolls % 2 == 0 ? length : -length, 0, false, true, this);
    AddWidget(stroke);
    mCurrentStroke = stroke;
}

void DoubleCoat::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    // A piece let go after the step has ended counts for nothing.
    if (mPieces.empty() || !mCurrentPiece || id != mCurrentPiece->mId || IsFinished())
        return;
    DoubleCoatableFood* piece = mCurrentPiece;
    const int cx = piece->CentreX();
    const int cy = piece->CentreY();
    // The piece's centre decides, not the pointer. A drop that fits no case for the present phase
    // falls through to ReturnHome at the end.
    if (mPhase == kToDip && mDipArea.Contains(cx, cy)) {
        piece->Move(mDipX - piece->mWidth / 2, mDipY - piece->mHeight / 2);
        piece->SetDisabled(true);
        PutInFront(mDip, piece);
        mPhase = kStirring;
        auto* circle = new CirclePath(mDipX, mDipY, true, 0, this);
        AddWidget(circle);
        mCurrentStroke = circle;
        return;
    }
    if (mPhase == kToCoating && mCoatingSheet->Contains(cx, cy)) {
        piece->Move(mCoatingX, mCoatingY);
        piece->SetDisabled(true);
        StartStroke(0);
        return;
    }
    if (mPhase == kToEnd && mEndSheet->Contains(cx, cy) && !mEndSlots.empty()) {
        const Point slot = mEndSlots.front();
        mEndSlots.pop_front();
        piece->Move(slot.x, slot.y);
        piece->SetDisabled(true);
        AddSuccess();
        // Removes the current piece from the list, which works because NextPiece picks the last
        // one and nothing is added after the constructor.
        mPieces.pop_back();
        mCurrentPiece = nullptr;
        if (!mPieces.empty())
            NextPiece();
        else
            NextScriptStep();
        return;
    }
    piece->ReturnHome();
}

// The phase tells which path was completed, so the id is not needed. Changing the phase here also
// keeps a second report from starting the same animation again.
void DoubleCoat::OnPathCompleted(int /*pathId*/) {
    if (!mCurrentPiece)
        return;
    if (mPhase == kStirring) {
        mDip->RotateBy(kDipTurn, kDipTurnSpeed);
        mCurrentPiece->mSpinSpeed = kSpinSpeed;
        mPhase = kSpinning;
    } else if (mPhase == kStroke) {
        mCurrentPiece->FlipOver();
        mPhase = kRolling;
    }
}

void DoubleCoat::UpdateSelf() {
    Minigame::UpdateSelf();
    // True for a step that began without pieces and also after the last one is delivered, so the
    // request to move on is repeated until the step counts as finished.
    if (mPieces.empty()) {
        if (!IsFinished())
            NextScriptStep();
        return;
    }
    if (!mCurrentPiece)
        return;
    // The speed was set together with the phase, so 0 here means that the turn is over and not
    // that it has yet to begin. The same holds for mRollTimer below.
    if (mPhase == kSpinning && mCurrentPiece->mSpinSpeed == 0) {
        PutInFront(mCurrentPiece, mDip);
        mCurrentPiece->SetDisabled(false);
        mPhase = kToCoating;
    } else if (mPhase == kRolling && mCurrentPiece->mRollTimer == 0) {
        if (mCurrentPiece->mRolls >= kRollsPerPiece) {
            mCurrentPiece->SetDisabled(false);
            mPhase = kToEnd;
        } else {
            StartStroke(mCurrentPiece->mRolls);
        }
    }
}

void DoubleCoat::DrawOverlayLayer(Graphics* g, int priority) {
    if (!mIntroRunning && !IsFinished() && mCurrentPiece && !mCurrentPiece->mIsDown) {
        if (mPhase == kToDip && mArrowToDip)
            g->DrawImageTransformed(mArrowToDip.get(), mArrowToDipTransform);
        else if (mPhase == kToCoating && mArrowToCoating)
            g->DrawImageTransformed(mArrowToCoating.get(), mArrowToCoatingTransform);
    }
    Minigame::DrawOverlayLayer(g, priority);
}

void DoubleCoat::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    if (!step.empty()) {
        const ScriptElement& own = step.front();
        RequireRecipeImage(kDipPrefix + own.Get(L"dip"));
        RequireRecipeImage(kPrefix + own.Get(L"food"));
        RequireRecipeImage(kPrefix + own.Get(L"coat"));
    }
    if (!parameters.empty()) {
        RequireRecipeImage(parameters.front().Get(L"sheet"));
        RequireRecipeImage(parameters.front().Get(L"bowl"));
    }
}

} // namespace larkmead
