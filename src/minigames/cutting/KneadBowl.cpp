/*
 * Runs a kneading step in a bowl, where traced circles and lines turn or squash the dough and a
 * hand repeats each movement. ChooseGesture picks a kind and its starting point, and NextGesture
 * shows the matching path. When the path is completed, the dough reacts, the next kind is chosen
 * at once and the hand travels to its start. UpdateSelf shows that next path after the dough has
 * come to rest. A second picture of the dough fades in over the first as the count advances.
 */
#include "minigames/cutting/KneadBowl.h"

#include "app/GameApp.h"
#include "cooking/KneadingHand.h"
#include "cooking/Path.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "platform/os/Random.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

const std::wstring kPrefix = L"knead_";
const std::wstring kBowlImage = L"bowl_large_top";
constexpr double kHandSpeed = 7;

} // namespace

KneadBowl::KneadBowl(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mBowl = std::make_unique<Component>(GetParamInt(L"bowl-x"), GetParamInt(L"bowl-y"),
                                        GetRequiredImage(kBowlImage));
    mLeftHand = std::make_unique<Component>(mBowl->mX + GetParamInt(L"left-hand-dx"),
                                            mBowl->mY + GetParamInt(L"left-hand-dy"),
                                            GetRequiredImage(L"knead_lefthand"));
    mTotal = ParseInt(step.Get(L"count"));
    mKneadSound = GetParamSound(L"sound");
    SetProgressBarHud(true, mTotal);

    Image* doughImage = GetRequiredImage(kPrefix + step.Get(L"food"));
    // The columns have to be set before the frame sizes are read, or the dough would be centred by
    // the width of both frames together.
    if (doughImage)
        doughImage->SetColumns(2);
    const int frameWidth = doughImage ? doughImage->GetFrameWidth() : 0;
    const int frameHeight = doughImage ? doughImage->GetFrameHeight() : 0;
    mDough = new DynamicWidget(CentreX() - frameWidth / 2, CentreY() - frameHeight / 2, doughImage, 1);
    AddWidget(mDough);
    // Lies exactly over the first dough, showing the second frame, and starts invisible.
    mKneadedDough = new DynamicWidget(mDough->mX, mDough->mY, doughImage, 0);
    mKneadedDough->SetFrame(1);
    AddWidget(mKneadedDough);

    // ChooseGesture also sets mKind, which NextGesture reads, so it has to run first; its point is
    // where the hand waits.
    const Point start = ChooseGesture();
    mHand = new KneadingHand(start.x, start.y, CentreX(), CentreY());
    AddWidget(mHand);
    NextGesture();
}

KneadBowl::~KneadBowl() = default;

int KneadBowl::CentreX() const {
    return mBowl->mX + mBowl->GetWidth() / 2;
}

int KneadBowl::CentreY() const {
    return mBowl->mY + mBowl->GetHeight() / 2;
}

// Kinds come in pairs: kind / 2 selects circle, diagonal or horizontal, and an odd kind starts on
// the left. Kind 3 gives (cx - 85, cy - 85). The line starts must match those in NextGesture, or
// the hand would wait in the wrong place.
Point KneadBowl::ChooseGesture() {
    mKind = Rand(6);
    const int s = mKind % 2 == 1 ? -1 : 1;
    switch (mKind / 2) {
    case 0:
        return {CentreX() + s * 70, CentreY() - 70};
    case 1:
        return {CentreX() + s * 85, CentreY() - 85};
    default:
        return {CentreX() + s * 70, CentreY()};
    }
}

void KneadBowl::NextGesture() {
    // mDone counts the gestures begun, including the one on show. With a total of 3, the calls
    // that find 0, 1 and 2 show a gesture and the fourth ends the step.
    if (mDone++ >= mTotal) {
        if (!IsFinished())
            NextScriptStep();
        return;
    }
    // Set here and not in ChooseGesture, so that it still describes the finished gesture when
    // OnPathCompleted has already chosen the next.
    mDirection = (mKind & 1) != 0;
    const int cx = CentreX();
    const int cy = CentreY();
    switch (mKind) {
    case 0:
    case 1:
        mState = kCircle;
        AddWidget(new CirclePath(cx, cy, mDirection, 0, this));
        return;
    case 2:
        mLineEndX = cx - 85;
        mLineEndY = cy + 85;
        mState = kDiagonal;
        AddWidget(new LinePath(cx + 85, cy - 85, mLineEndX, mLineEndY, false, false, this));
        return;
    case 3:
        mLineEndX = cx + 85;
        mLineEndY = cy + 85;
        mState = kDiagonal;
        AddWidget(new LinePath(cx - 85, cy - 85, mLineEndX, mLineEndY, false, false, this));
        return;
    case 4:
        mLineEndX = cx - 70;
        mLineEndY = cy;
        mState = kHorizontal;
        AddWidget(new LinePath(cx + 70, cy, mLineEndX, mLineEndY, false, false, this));
        return;
    default:
        mLineEndX = cx + 70;
        mLineEndY = cy;
        mState = kHorizontal;
        AddWidget(new LinePath(cx - 70, cy, mLineEndX, mLineEndY, false, false, this));
        return;
    }
}

void KneadBowl::OnPathCompleted(int /*pathId*/) {
    if (mState == kNoGesture)
        return;
    // Both pictures get the same motion, or they would drift apart while one fades in over the
    // other.
    for (DynamicWidget* dough : {mDough, mKneadedDough}) {
        if (mState == kHorizontal) {
            dough->PulseScaleX(0.7, 1, 0.02);
        } else {
            dough->RotateBy(mDirection ? 180 : -180, 4);
            dough->PulseScale(0.7, 1, 0.01);
        }
    }
    // The gesture just finished is already in mDone, so with a total of 4 the opacity goes 0.25,
    // 0.5, 0.75 and 1.
    mKneadedDough->FadeTo(mTotal > 0 ? static_cast<double>(mDone) / mTotal : 1, 0.01);
    // From here on mKind belongs to the next gesture, while mState, mDirection and the line's end
    // still belong to the finished one. The hand therefore follows the old stroke and then goes to
    // the new start.
    const Point next = ChooseGesture();
    if (mState == kCircle)
        mHand->CircleAround(mDirection, next.x, next.y, kHandSpeed);
    else
        mHand->MoveThrough(mLineEndX, mLineEndY, next.x, next.y, kHandSpeed);
    if (gGameApp)
        gGameApp->PlaySampleAtPan(mKneadSound, 0);
    // Must come after the branches above, which read the state. It also lets UpdateSelf start the
    // next gesture.
    mState = kNoGesture;
    AddSuccess();
}

void KneadBowl::UpdateSelf() {
    Minigame::UpdateSelf();
    // Waits for the dough, not for the hand, before the next path appears.
    if (!IsFinished() && mState == kNoGesture && !mDough->IsMoving())
        NextGesture();
}

void KneadBowl::Draw(Graphics* g) {
    CookMenu::Draw(g);
    // The bowl and the left hand are not added as widgets, so they are drawn here, after the menu
    // and thus over it.
    mBowl->Draw(g);
    mLeftHand->Draw(g);
}

void KneadBowl::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (!step.empty())
        RequireRecipeImage(kPrefix + step.front().Get(L"food"));
    RequireRecipeImage(kBowlImage);
    RequireRecipeImage(L"knead_rightarm");
    RequireRecipeImage(L"knead_righthand");
}

} // namespace larkmead
