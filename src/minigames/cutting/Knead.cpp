/*
 * Runs a step that alternates straight pushes over a lump of dough with throws that end in a
 * catch. NextGesture fills a queue for each cycle and starts its front entry; a completed path or
 * a landing leads to GestureDone, which removes that entry. UpdateSelf moves the state on only
 * while the dough is at rest, so each squash, flight and landing plays out before the next gesture
 * appears. The shadow's click is the one input that leads from waiting to landing.
 */
#include "minigames/cutting/Knead.h"

#include "anim/AnimationWidget.h"
#include "app/GameApp.h"
#include "cooking/Path.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "platform/os/Random.h"
#include "render/Image.h"
#include "widgets/ActiveWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <vector>

namespace larkmead {

namespace {

const std::wstring kPrefix = L"knead_";
constexpr int kStroke = 150;
constexpr double kThrowScale = 4;
constexpr double kLandingSquash = 0.88;
constexpr double kSquashSpeed = 0.05;
constexpr double kSpringSpeed = 0.014;

} // namespace

Knead::Knead(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mKneadSound = GetParamSound(L"sound");
    mSteps = std::max(0, ParseInt(step.Get(L"steps")));
    mCycles = std::max(0, ParseInt(step.Get(L"cycles")));
    // The extra one per cycle is the throw: 3 steps and 2 cycles make 8.
    SetProgressBarHud(true, (mSteps + 1) * mCycles);

    const std::wstring food = step.Get(L"food");
    // Halfway between the bottom of the top display and the top of the bottom one.
    const int topHeight = mTopHudImage ? mTopHudImage->GetHeight() : 0;
    const int bottomHeight = mBottomHudImage ? mBottomHudImage->GetHeight() : 0;
    // With height 600, a top display of 100 and a bottom one of 60, the middle is (600 + 100 - 60)
    // / 2 = 320. A missing display counts as height 0.
    const int middleY = (mHeight + topHeight - bottomHeight) / 2;
    Image* doughImage = GetRequiredImage(kPrefix + food);
    const int doughWidth = doughImage ? doughImage->GetWidth() : 0;
    const int doughHeight = doughImage ? doughImage->GetHeight() : 0;
    mDough = new DynamicWidget(mWidth / 2 - doughWidth / 2, middleY - doughHeight / 2, doughImage);
    AddWidget(mDough);

    Image* shadowImage = GetRequiredImage(kPrefix + food + L"_shadow");
    const int shadowHeight = shadowImage ? shadowImage->GetHeight() : 0;
    mShadow = new ActiveWidget(mWidth / 2, middleY - shadowHeight / 2, shadowImage, 0);
    mShadow->mVisible = false;
    AddWidget(mShadow);

    Image* arrowImage = GetRequiredImage(L"arrow_down");
    const int arrowWidth = arrowImage ? arrowImage->GetWidth() : 0;
    const int arrowHeight = arrowImage ? arrowImage->GetHeight() : 0;
    // The arrow's lower edge lies on the middle line, so it points down at the place of the catch.
    mArrow = new DynamicWidget(mWidth / 2 - arrowWidth / 2, middleY - arrowHeight, arrowImage);
    mArrow->Flash(50, 0, -20);
    mArrow->mVisible = false;
    AddWidget(mArrow);

    RunDoughScript(L"knead_food_init");
    // Comes last because it reads the dough's position. With no cycles it ends the step at once.
    NextGesture();
}

Knead::~Knead() = default;

// Restarts the running script if there is one. A script already marked for removal must not be
// reused, as it would vanish with its new animation, so a fresh one takes its place.
void Knead::RunDoughScript(const std::wstring& name) {
    if (AnimationWidget* script = mDoughScript.Get(); script && !script->mPendingRemoval) {
        script->StartByName(name);
        return;
    }
    auto* script = new AnimationWidget(name, 0, 0);
    mDoughScript = script;
    AddWidget(script);
}

void Knead::NextGesture() {
    if (mGestures.empty()) {
        // mCycles counts the cycles not yet begun, so an empty queue with 0 left means that
        // everything has been played.
        if (mCycles <= 0) {
            if (!IsFinished())
                NextScriptStep();
            return;
        }
        --mCycles;
        std::vector<int> pool;
        // Rounds up to have enough of each kind: 4 steps put 2 of each, 6 in all, into the pool,
        // and the first 4 after the shuffle are used. No kind can then come more than twice. With
        // 0 steps the cycle is just the throw.
        for (int kind = kPushUp; kind <= kPushRight; ++kind)
            pool.insert(pool.end(), (mSteps + 2) / 3, kind);
        Shuffle(pool);
        mGestures.insert(mGestures.end(), pool.begin(), pool.begin() + std::min<int>(mSteps, pool.size()));
        mGestures.push_back(kThrow);
    }
    mState = kGestureShown;
    const int centreX = mDough->mX + mDough->mWidth / 2;
    const int centreY = mDough->mY + mDough->mHeight / 2;
    switch (mGestures.front()) {
    case kPushUp:
        // An upward push starts at the dough's centre, while the sideways ones are centred on it:
        // around x = 400, a push to the left runs from 475 to 325.
        AddWidget(new LinePath(PathOffset{}, centreX, centreY, 0, -kStroke, false, false, this));
        break;
    case kPushLeft:
        AddWidget(
            new LinePath(PathOffset{}, centreX + kStroke / 2, centreY, -kStroke, 0, false, false, this));
        break;
    case kPushRight:
        AddWidget(new LinePath(PathOffset{}, centreX - kStroke / 2, centreY, kStroke, 0, false, false, this));
        break;
    default:
        // Replaces kGestureShown, since a throw has no path to complete; UpdateSelf takes over
        // when the dough has stopped growing.
        mState = kThrowing;
        mDough->ScaleTo(kThrowScale, 0.05);
        RunDoughScript(L"knead_food_throw");
        break;
    }
}

void Knead::OnPathCompleted(int /*pathId*/) {
    // One path is shown at a time, so the state is enough and the id is not needed. The kind must
    // be read before GestureDone removes it from the queue.
    if (mState != kGestureShown || mGestures.empty())
        return;
    if (mGestures.front() == kPushUp) {
        mDough->PulseScaleY(0.6, 1, 0.02);
        RunDoughScript(L"knead_food_vert");
    } else {
        mDough->PulseScaleX(0.6, 1, 0.02);
        RunDoughScript(L"knead_food_horiz");
    }
    GestureDone();
}

// Shared by pushes and landings, so both count as one success. It only sets kReady; UpdateSelf
// starts the next gesture once the dough is still.
void Knead::GestureDone() {
    if (gGameApp)
        gGameApp->PlaySampleAtPan(mKneadSound, 0);
    if (!mGestures.empty())
        mGestures.pop_front();
    AddSuccess();
    mState = kReady;
}

void Knead::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished() || mDough->IsMoving())
        return;
    switch (mState) {
    case kReady:
        NextGesture();
        break;
    case kThrowing:
        // The dough has reached its largest size and is hidden, leaving the shadow as the thing to
        // click. This state has no time limit.
        mDough->mVisible = false;
        mArrow->mVisible = true;
        mShadow->mVisible = true;
        mState = kWaitingForCatch;
        break;
    case kLanding:
        // A quick squash on landing, and a slow spring back to its own size.
        mDough->ScaleTo(kLandingSquash * mDough->GetScaleX(), kSquashSpeed);
        mDough->ScaleTo(mDough->GetScaleX(), kSpringSpeed, true);
        GestureDone();
        break;
    default:
        break;
    }
}

void Knead::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    // The state check makes one catch count once, as it changes below with the first click.
    if (mState != kWaitingForCatch || id != mShadow->mId || IsFinished())
        return;
    mShadow->mVisible = false;
    mArrow->mVisible = false;
    mDough->mVisible = true;
    // The inverse of the throw's factor, 4 × 1/4 = 1, brings the dough back to the size it had
    // before.
    mDough->PulseScale(1 / kThrowScale, 1 / kThrowScale, 0.05);
    RunDoughScript(L"knead_food_throw_done");
    // The landing squash is left to UpdateSelf, which waits for this shrinking to end.
    mState = kLanding;
}

void Knead::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    // Calling front() on an empty list would be undefined.
    if (step.empty())
        return;
    const std::wstring food = step.front().Get(L"food");
    RequireRecipeImage(kPrefix + food);
    RequireRecipeImage(kPrefix + food + L"_shadow");
}

} // namespace larkmead
