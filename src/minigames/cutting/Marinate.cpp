/*
 * Lets the player uncover sauce on one piece of food after another by dragging over it. Presses
 * and drags stamp a soft mask into mCoverage through Stamp, which sets mPainted. UpdateSelf picks
 * that flag up at intervals, rebuilds the visible sauce layer from the coverage and compares the
 * amount shown with mTarget. Once the target is reached, NextPiece sets up fresh coverage, a fresh
 * layer and a new piece, or finishes the step.
 */
#include "minigames/cutting/Marinate.h"

#include "app/AppBase.h"
#include "app/Cursor.h"
#include "cooking/Compositing.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Motion.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBasterColumns = 5;
constexpr int kTrailLength = 3;

void SetCursorKind(int kind) {
    if (gApp)
        gApp->SetCursor(kind);
}

/// Into [0, 2 pi).
double Wrapped(double angle) {
    angle = std::fmod(angle, 2 * kPi);
    return angle < 0 ? angle + 2 * kPi : angle;
}

} // namespace

Marinate::Marinate(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mRoundsLeft = ParseInt(step.Get(L"count"));
    mLayerDx = ParseInt(step.Get(L"layer-dx"));
    mLayerDy = ParseInt(step.Get(L"layer-dy"));
    mBaseX = ParseInt(step.Get(L"base-x"));
    mBaseY = ParseInt(step.Get(L"base-y"));
    mBaseImage = GetRequiredImage(step.Get(L"base"));
    mInterpolateRate = GetParamFloat(L"interpolate-rate");
    mMask = GetRequiredImage(L"marinate_mask");
    mBasterImage = GetRequiredImage(L"baster");
    if (mBasterImage)
        mBasterImage->SetColumns(kBasterColumns);
    SetProgressBarHud(true, mRoundsLeft);
    ResizeMouseTrail(kTrailLength);
    mLayerX = mBaseX + mLayerDx;
    mLayerY = mBaseY + mLayerDy;
    mSauceImage = GetRequiredImage(step.Get(L"sauce"));
    const double total = mSauceImage ? static_cast<double>(compositing::SumAlpha(*mSauceImage)) : 0;
    const float share =
        step.Has(L"max-target") ? ParseFloat(step.Get(L"max-target")) : GetParamFloat(L"max-target");
    // With a share of 0.8 and a sauce whose alpha adds up to 100000, a piece is done at 80000.
    mTarget = share * total;
    if (mRoundsLeft > 0 && total <= 0) {
        // Every press would count at once; a step that cannot be played ends instead.
        os::LogWarning("the marinating step \"" + text::ToUtf8(GetStepRecord().id) +
                       "\" has no sauce to show (\"" + text::ToUtf8(step.Get(L"sauce")) + "\")");
        // This also covers a sauce image that did not load, since total is 0 then: NextPiece
        // returns before it would dereference mSauceImage.
        mRoundsLeft = 0;
    }
    // Without pieces the step ends here.
    NextPiece();
}

Marinate::~Marinate() = default;

void Marinate::NextPiece() {
    // The test sees the count before the decrement: a count of 2 gives pieces on the calls that
    // see 2 and 1, and the call that sees 0 ends the step.
    if (mRoundsLeft-- <= 0) {
        mPiece = nullptr;
        OnScriptFinished();
        return;
    }
    // A stroke held over from the last piece must not baste the new one; OnMouseDrag does nothing
    // until OnMouseDown sets this again.
    mPressing = false;
    if (mWidgetManager)
        mWidgetManager->ReleaseMouseButtons();
    mCoverage = compositing::MakeFilled(mSauceImage->GetWidth(), mSauceImage->GetHeight(), 0xFFFFFFFF);
    auto layer = compositing::MakeFilled(mSauceImage->GetWidth(), mSauceImage->GetHeight(), 0);
    layer->SetPremultiplied(mSauceImage->IsPremultiplied());
    mSauceLayer = layer.get();

    mPiece = new DynamicWidget(mWidth, mBaseY, mBaseImage, 1);
    // The player bastes the minigame, not the piece lying on it.
    mPiece->mMouseVisible = false;
    AddWidget(mPiece);
    mPiece->MoveTo(mBaseX, kKeep, 0, 0, false, kAutoSpeed);
    // release() passes the layer to the widget, which then owns it; mSauceLayer stays a plain
    // pointer for UpdateSelf to draw into.
    auto* sauce = new DynamicWidget(mLayerDx, mLayerDy, layer.release(), 1);
    sauce->TakeImageOwnership();
    sauce->mMouseVisible = false;
    mPiece->AddWidget(sauce);
}

Point Marinate::MaskOrigin(int x, int y) const {
    const int width = mMask ? mMask->GetWidth() : 0;
    const int height = mMask ? mMask->GetHeight() : 0;
    return {x - width / 2, y - height / 2};
}

void Marinate::Stamp(int x, int y) {
    mLastX = x;
    mLastY = y;
    if (mMask && mCoverage)
        compositing::StampOver(*mCoverage, *mMask, x - mLayerX, y - mLayerY);
    mPainted = true;
}

void Marinate::OnMouseDown(int x, int y, int clickCode) {
    Minigame::OnMouseDown(x, y, clickCode);
    if (clickCode < 0 || !mPiece)
        return;
    SetCursorKind(kCursorNone);
    mPressing = true;
    mBasterFrame = kNeutralFrame;
    const Point origin = MaskOrigin(x, y);
    Stamp(origin.x, origin.y);
}

void Marinate::OnMouseUp(int x, int y) {
    Minigame::OnMouseUp(x, y);
    SetCursorKind(kCursorPointer);
}

void Marinate::OnMouseDrag(int x, int y) {
    Minigame::OnMouseDrag(x, y);
    if (!IsPlaying() || !mPressing || !mPiece)
        return;
    SetCursorKind(kCursorNone);

    // The baster turns only when the stroke goes more than an eighth of a turn beyond its present quarter.
    const Point delta = GetMouseTrailDelta();
    if (delta.x != 0 || delta.y != 0) {
        // Screen y grows downwards, hence the minus; the shift by pi/4 centres the quarters on the
        // axes. A delta of (10, 0) gives -pi/4, wrapped to 7 pi/4, so frame 3; (0, -10) gives
        // pi/4, so frame 0.
        const double a = -std::atan2(delta.y, delta.x) - kPi / 4;
        if (mBasterFrame == kNeutralFrame) {
            mBasterFrame = static_cast<int>(Wrapped(a) / (kPi / 2));
        } else {
            // g is measured from the start of the present quarter, which spans 0 to 90 degrees;
            // the frame holds below 112.5 and above 337.5. From frame 0, a g of 100 changes
            // nothing and 120 gives frame 1.
            const double g = Wrapped(a - mBasterFrame * kPi / 2);
            if (g >= 5 * kPi / 8 && g <= 15 * kPi / 8)
                mBasterFrame = static_cast<int>(mBasterFrame + g / (kPi / 2)) % 4;
        }
    }

    // A fast stroke leaves a trail of stamps, not dots: they go on while either coordinate has not yet
    // reached the end of the move.
    const Point target = MaskOrigin(x, y);
    const double angle = std::atan2(target.y - mLastY, target.x - mLastX);
    const double stepX = std::cos(angle) * mInterpolateRate;
    const double stepY = std::sin(angle) * mInterpolateRate;
    const auto notPassed = [](double at, double step, int end) { return step >= 0 ? at < end : at >= end; };
    // Stamp overwrites mLastX and mLastY, so the walk keeps its own position. At a rate of 10, a
    // move from (100, 100) to (130, 100) stamps at x 100, 110 and 120, and the closing Stamp adds
    // 130.
    double px = mLastX;
    double py = mLastY;
    if (mInterpolateRate > 0) {
        for (int i = 0;
             i < kMaxStampsPerMove && (notPassed(px, stepX, target.x) || notPassed(py, stepY, target.y));
             ++i) {
            Stamp(static_cast<int>(px), static_cast<int>(py));
            px += stepX;
            py += stepY;
        }
    }
    Stamp(target.x, target.y);
}

void Marinate::UpdateSelf() {
    Minigame::UpdateSelf();
    if (!IsPlaying() || !mPainted || !mPiece)
        return;
    if (++mEvalTimer < kEvaluationPeriod)
        return;
    mEvalTimer = 0;
    mPainted = false;
    const Point newest = GetNewestMousePoint();
    const Point origin = MaskOrigin(newest.x, newest.y);
    // Stamping directly instead of through Stamp leaves mPainted false; otherwise one touch would
    // keep the evaluation running for good.
    if (mMask)
        compositing::StampOver(*mCoverage, *mMask, origin.x - mLayerX, origin.y - mLayerY);
    const int64_t shown = compositing::RevealLayer(*mSauceLayer, *mSauceImage, *mCoverage,
                                                   compositing::Coverage::kDarkened, false);
    MarkDirty();
    if (static_cast<double>(shown) < mTarget)
        return;
    AddSuccess();
    // The move has to come before NextPiece, which points mPiece at the new piece or at null.
    mPiece->MoveTo(-mPiece->mWidth, kKeep, 0, 0, true, kAutoSpeed);
    NextPiece();
}

void Marinate::DrawOverlayLayer(Graphics* g, int priority) {
    if (mIsDown && mBasterImage) {
        const Point newest = GetNewestMousePoint();
        // The pointer lies 36 pixels in from the frame's left edge and 30 above its bottom.
        g->DrawImageFrame(mBasterImage, newest.x - 36, newest.y - mBasterImage->GetFrameHeight() + 30,
                          mBasterFrame);
    }
    Minigame::DrawOverlayLayer(g, priority);
}

void Marinate::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (step.empty())
        return;
    RequireRecipeImage(step.front().Get(L"base"));
    RequireRecipeImage(step.front().Get(L"sauce"));
}

} // namespace larkmead
