/*
 * Runs a covered pot whose heat chases the slider and picks one of a list of states, which sets
 * the progress and the lid's hops. The constructor chooses the pot's element first, because the
 * tuning values and the states that follow are read relative to it. Each update runs the base
 * step, then play, then the lid. mPhase ties them together: the lid's coming to rest moves it on,
 * except that OnPlayStarted starts play and StartReveal ends it. The end of the script is held
 * back until the lid has left the picture.
 */
#include "minigames/heat/CoveredBoil.h"

#include "app/GameApp.h"
#include "cooking/CookingPot.h"
#include "cooking/StoveControls.h"
#include "cooking/VerticalMeter.h"
#include "data/Parser.h"
#include "minigames/heat/PotHeat.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Motion.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

namespace {

constexpr int kSliderX = 20;
constexpr int kSliderY = 460;
/// The lid starts this far above the top of the screen.
constexpr int kLidStartY = -400;

// Serves twice: as the tag of a pot's element and as the step's attribute that names the wanted
// pot.
const std::wstring kPot = L"pot";
const std::wstring kMeter = L"meter";

CoveredBoilState ReadState(const ScriptElement& element) {
    return {
        .position = ParseFloat(element.Get(L"position")),
        .coverVel = ParseFloat(element.Get(L"cover-vel")),
        .coverAccel = ParseFloat(element.Get(L"cover-accel")),
        .progress = ParseFloat(element.Get(L"progress")),
    };
}

} // namespace

// The result alone does not tell whether the pot was found. With three elements and no match it is
// 2, the last one, and with an empty list it is 0, which is not a valid index. A caller that cares
// must test the element again, as the constructor does.
size_t CoveredBoil::FindPotElement(const ScriptElements& parameters, size_t from, const std::wstring& pot) {
    if (parameters.empty())
        return 0;
    for (size_t i = from; i < parameters.size(); ++i) {
        if (parameters[i].Tag() == kPot && parameters[i].Get(L"image") == pot)
            return i;
    }
    return parameters.size() - 1;
}

int CoveredBoil::FoodFrame(int score, bool boiledOver) {
    if (boiledOver)
        return kBoiledOverFrame;
    // Each comparison counts as 0 or 1: a score of 30 gives frame 0, 70 gives 1 and 100 gives 2.
    // Frame 3 is left for the boiled-over pot.
    return (score >= 100) + (score >= 50);
}

CoveredBoil::CoveredBoil(RecipeRun* run) : Minigame(run, false) {
    const ScriptElement& step = GetStepAttributes();
    mRevealYSpeed = GetParamInt(L"reveal-y-speed");
    mRevealXSpeed = GetParamInt(L"reveal-x-speed");
    mRevealYOffset = GetParamInt(L"reveal-y-offset");
    mHeatSpeed = GetParamFloat(L"heat-speed");
    // The clock and the phase both feed the heat's wobble; random starts keep two plays from
    // following the same curve.
    mClock = Rand(10000);
    mWobblePhase = Rand(10000);
    mFood = step.Get(L"food");

    SetProgressBarHud(false, 1);

    mSound = GetParamSound(L"sound");
    if (gGameApp)
        gGameApp->StartLoopingSound(mSound);

    mSlider = new HeatSlider(kSliderX, kSliderY, this);
    AddWidget(mSlider);

    mMeter = new VerticalMeter(GetParamInt(L"meter-x"), GetParamInt(L"meter-y"), 0);
    AddWidget(mMeter);

    const ScriptElements& parameters = mDefinition->parameters;
    const std::wstring potName = step.Get(kPot);
    const size_t potIndex = FindPotElement(parameters, mParamIndex, potName);
    // The bounds test comes first because an empty list yields index 0, and the tag and name are
    // compared again because a failed search yields the last element.
    const bool potFound = potIndex < parameters.size() && parameters[potIndex].Tag() == kPot &&
                          parameters[potIndex].Get(L"image") == potName;
    const std::string where =
        "minigames.xml: the covered boiling step \"" + text::ToUtf8(mDefinition->name) + "\"";
    if (!potFound)
        os::LogWarning(where + " has no pot \"" + text::ToUtf8(potName) + "\"");
    // Must be set before the first GetPotParam call below, which looks in this element. It is set
    // even when the name did not match, so the fallback element then supplies the values.
    mParamIndex = static_cast<int>(potIndex);

    mPot = new CookingPot(ParseInt(GetPotParam(L"burner-x")), ParseInt(GetPotParam(L"burner-y")),
                          GetParamImage(L"image"), GetParamInt(L"dx"), GetParamInt(L"dy"),
                          GetParamInt(L"food-x"), GetParamInt(L"food-y"), GetParamString(L"food-prefix"),
                          GetParamInt(L"smoke-x"), GetParamInt(L"smoke-y"), GetParamInt(L"smoke-dx"),
                          GetParamInt(L"smoke-dy"));
    mPot->mFadeSpeed = 0.05;
    mPot->mFadeDelay = 0;
    AddWidget(mPot);

    // Needs the finished pot, since the lid's column and its landing height are offsets from the
    // pot's position.
    mLid = new DynamicWidget(mPot->mX + GetParamInt(L"cover-dx"), kLidStartY, GetParamImage(L"cover-image"));
    mLid->mZOrder = 1;
    AddWidget(mLid);
    // It falls onto the pot.
    mLid->MoveTo(kKeep, mPot->mY + GetParamInt(L"cover-dy"), 0, 0, false,
                 ParseFloat(GetPotParam(L"cover-intro-vel")), 0,
                 ParseFloat(GetPotParam(L"cover-intro-accel")));

    PrepareHeatSlider(*mSlider, *this, ParseFloat(GetPotParam(L"init-heat")));

    // States are read from the element right after the pot. When no pot matched, that start lies
    // past the end of the list.
    mStates = ReadHeatStates(parameters, potIndex + 1, *mMeter, &ReadState);
    if (mStates.empty())
        os::LogWarning(where + " has no \"state\" elements after its pot; the step ends at once");

    mPot->SetFoodImage(mFood, false, false, kFoodFrames);
}

CoveredBoil::~CoveredBoil() {
    // A step closed before it ends (the player quits it) leaves no loop of its own running. A finished one
    // has had its loops stopped already, and is closed only once the next step or a retry has started loops
    // of its own, which must keep playing.
    if (gGameApp && !IsFinished()) {
        gGameApp->StopLoopingSound(mSound);
        mPot->mBurner.SetHeatLevel(0);
    }
}

// Looks in the chosen pot's element, then in the first element, and gives an empty string when
// there are no elements. A value common to several pots can therefore stand once, in the first
// element.
std::wstring CoveredBoil::GetPotParam(const std::wstring& name) const {
    const ScriptElements& parameters = mDefinition->parameters;
    if (mParamIndex >= 0 && mParamIndex < static_cast<int>(parameters.size()) &&
        parameters[mParamIndex].Has(name))
        return parameters[mParamIndex].Get(name);
    return parameters.empty() ? std::wstring() : parameters.front().Get(name);
}

// Sets just the burner's flame. The heat itself is taken from the slider's value in UpdatePlay, so
// it lags behind the flame.
void CoveredBoil::OnSliderValue(int id, double /*value*/) {
    if (mSlider && id == mSlider->mId)
        mPot->mBurner.SetHeatLevel(mSlider->GetHeatLevel());
}

void CoveredBoil::OnPlayStarted() {
    // This phase lets UpdatePlay run and the lid hop, and it makes NextScriptStep hold back the
    // end of the step.
    mPhase = kPlaying;
    mSlider->SetDisabled(false);
}

void CoveredBoil::UpdateSelf() {
    // The clock runs on while the lid comes off; running out then ends the step as timed out, lid or not.
    if (mPhase == kPlaying && IsPlaying() && mTimeLeft == 1 && !mStates.empty()) {
        // Time is up during play: the lid comes off before the step ends.
        mTimeLeft = 0;
        mTimedOut = true;
        MarkDirty();
        // Leaves kPlaying, so this block cannot run a second time.
        StartReveal();
    }
    Minigame::UpdateSelf();
    ++mClock;
    if (mStates.empty()) {
        // Nothing to play without states: the step fails.
        if (!IsFinished()) {
            SetMistakes(1);
            Finish();
        }
        // Returning here also keeps UpdatePlay and UpdateLid from indexing an empty state list.
        return;
    }
    // Play goes before the lid, so a hop that starts in this update uses the state just chosen.
    if (IsPlaying() && mPhase == kPlaying)
        UpdatePlay();
    UpdateLid();
}

void CoveredBoil::UpdatePlay() {
    mHeat = NextPotHeat(mHeat, mHeatSpeed, mSlider->mValue, mClock, mWobblePhase);
    mMeter->SetValue(mHeat);

    const int before = mStateIndex;
    mStateIndex = NextHeatState(mStates, mStateIndex, mHeat);
    // Acts on the change into the last state, not on every update spent in it.
    if (mStateIndex != before && IsBoiledOver()) {
        SetMistakes(1.0);
        NextScriptStep();
    }

    SetProgress(mProgress + mStates[mStateIndex].progress);
    mPot->ShowFoodFrame(true, FoodFrame(GetScore(), IsBoiledOver()));
    // The phase is tested again because boiling over may have started the reveal a few lines up. A
    // second NextScriptStep would then reach the base class at once and cut the lid's exit short.
    if (mPhase == kPlaying && mProgress == 1.0)
        NextScriptStep();
}

// Advances the phase when the lid has come to rest. A normal end goes through lifting, leaving and
// done; a boiled-over pot skips lifting.
void CoveredBoil::UpdateLid() {
    if (mLid->IsMoving())
        return;
    switch (mPhase) {
    case kLidDropping:
        // Set before StartIntro, so that a phase set by OnPlayStarted during that call would not
        // be overwritten.
        mPhase = kStarting;
        StartIntro();
        break;
    case kPlaying:
        // Reached with the lid at rest, so a state change in mid-hop shows from the next hop on.
        if (const CoveredBoilState& state = mStates[mStateIndex]; state.coverVel != 0) {
            // A hop: up from where it lies and back onto the pot.
            mLid->SetTarget(mLid->GetX(), mLid->GetY());
            mLid->mVelocity = {0, state.coverVel};
            mLid->SetAcceleration(0, state.coverAccel);
            mLid->SetDecay(1, 1);
        }
        break;
    case kLidLifting:
        // A lid 200 wide goes to x = -200, which puts its right edge exactly on the left border.
        mLid->MoveTo(-mLid->mWidth, kKeep, 0, 0, false, mRevealXSpeed);
        mPhase = kLidLeaving;
        break;
    case kLidLeaving:
        // kDone has no case here, so the end is requested once and not again on each later update.
        mPhase = kDone;
        NextScriptStep();
        break;
    default:
        break;
    }
}

void CoveredBoil::StartReveal() {
    if (IsBoiledOver()) {
        mLid->MoveTo(kKeep, kKeep, 0, -3 * mHeight, false, std::abs(mStates.back().coverVel));
        // The lid flies straight up out of view, so the sideways slide of kLidLifting is not
        // needed.
        mPhase = kLidLeaving;
    } else {
        mLid->MoveTo(kKeep, kKeep, 0, mRevealYOffset, false, kLiftSpeed);
        mPhase = kLidLifting;
    }
}

// During play the last command starts the reveal and returns false instead of ending the step. The
// lid's own call, made after the phase has moved on, goes through to the base class; earlier
// commands do so too.
bool CoveredBoil::NextScriptStep() {
    if (mPhase == kPlaying && (IsAtEnd() || IsOnLastCommand())) {
        StartReveal();
        return false;
    }
    return Minigame::NextScriptStep();
}

// The other way to the end: a script that runs out during play also has to take the lid off first.
void CoveredBoil::OnScriptFinished() {
    if (mPhase != kPlaying) {
        Minigame::OnScriptFinished();
        return;
    }
    StartReveal();
}

void CoveredBoil::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    for (const wchar_t* name : {L"burner_fire", L"heatslider", L"heatslider_marker",
                                L"heatslider_markerhighlight", L"smoke", L"meter_yellow", L"meter_indicator"})
        RequireImage(name);
    if (parameters.empty() || step.empty())
        return;
    const size_t pot = FindPotElement(parameters, 0, step.front().Get(kPot));
    RequireImage(parameters[pot].Get(L"food-prefix") + step.front().Get(L"food"));
    RequireImage(parameters[pot].Get(L"image"));
    RequireImage(parameters[pot].Get(L"cover-image"));
    // Runs to the end of the list, so the meters of pots further down are required as well.
    for (size_t i = pot + 1; i < parameters.size(); ++i) {
        if (parameters[i].Has(kMeter))
            RequireImage(parameters[i].Get(kMeter));
    }
}

} // namespace larkmead
