/*
 * Plays a piping game in which a bag is drawn down over each spot of a tray and released level
 * with a guide. NextTray sends in a tray with hidden strips, and UpdateSelf waits for it to stand
 * still before it starts the first spot. While the bag is held, UpdateSelf uncovers the strip
 * behind it; its release reaches OnButtonClick, and NextSpot judges the spot just left before it
 * sets up the following one or calls for another tray. mState, mSpotIndex and mSpots tie these
 * steps together, and mTraysLeft going below zero stops them.
 */
#include "minigames/ingredients/PipeDough.h"

#include "cooking/DraggableWidget.h"
#include "cooking/SqueezeBag.h"
#include "data/RecipeStats.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf8.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

namespace {

constexpr int kMarkDelay = 50;
constexpr int kMarkFade = 50;
/// The guide blinks for ever, starting hidden for a moment.
constexpr int kGuideBlink = 50;
constexpr int kGuideBlinkStart = -20;

const std::wstring kPrefix = L"pipe_";

} // namespace

PipeDough::PipeDough(RecipeRun* run) : Minigame(run, true) {
    // Read in full precision: a strip exactly at the threshold's distance is a miss, which a single-precision
    // threshold (a hair above its decimal value) would let through.
    mThreshold = text::ToDouble(text::ToUtf8(GetParamString(L"threshold"))).value_or(0);
    mTraySpeed = GetParamInt(L"tray-speed");
    mTraysLeft = GetIntAttribute(L"count");
    const int cols = GetIntAttributeOr(L"cols", 1);
    const int rows = GetIntAttributeOr(L"rows", 1);
    // One unit for each strip of the step: 3 trays of 2 columns and 4 rows make 24. Negative
    // counts are taken as 0.
    SetProgressBarHud(true, std::max(mTraysLeft, 0) * std::max(cols, 0) * std::max(rows, 0));

    mBag = new DraggableWidget(mWidth, mHeight, GetParamImage(L"bag"), -1);
    mBag->mDragEnabled = true;
    // Only the bag itself takes the press, not the empty corners of its picture.
    mBag->mHitByRectangle = false;
    // The release of the bag comes back through this listener as OnButtonClick.
    mBag->mListener = this;
    AddWidget(mBag);
    mGuide = new DynamicWidget(0, 0, GetRequiredImage(kPrefix + GetAttribute(L"food") + L"_frame"), 1);
    mGuide->mMouseVisible = false;
    AddWidget(mGuide);
    // Comes last because NextTray hides the bag and the guide and brings them to the front.
    NextTray();
}

PipeDough::~PipeDough() = default;

void PipeDough::NextTray() {
    mBag->SetVisible(false);
    mGuide->SetVisible(false);
    mState = kWaitingForTray;
    // The tray leaving stays the tray until the next one comes in, so that after the last one the step waits
    // for it to be gone.
    if (mTray)
        SendOut(mTray, mTraySpeed);
    // These pointers lead to children of the tray that is leaving and must not be used once it is
    // deleted.
    mSpots.clear();
    if (mTraysLeft == 0)
        return;
    mTray = BringIn(GetRequiredImage(GetAttribute(L"tray")), GetIntAttribute(L"tray-x"),
                    GetIntAttribute(L"tray-y"), mTraySpeed);

    const std::wstring food = GetAttribute(L"food");
    Image* stripImage = GetRequiredImage(kPrefix + food);
    Image* tipImage = GetRequiredImage(kPrefix + food + L"_end");
    const int tipHeight = tipImage ? tipImage->GetHeight() : 0;
    const int cols = GetIntAttributeOr(L"cols", 1);
    const int rows = GetIntAttributeOr(L"rows", 1);
    for (int c = 0; c < cols; ++c) {
        const int x = GetIntAttribute(L"food-x") + c * GetIntAttribute(L"food-dx");
        // Spots are stored column by column, from top to bottom, and are piped in that order. With
        // food-y 100 and food-dy 40, row 2 lies at y 180.
        for (int r = 0; r < rows; ++r) {
            const int y = GetIntAttribute(L"food-y") + r * GetIntAttribute(L"food-dy");
            auto* strip = new DynamicWidget(x, y, stripImage, 1);
            // The tip keeps this place, and is judged at it, if the bag is released without having
            // gone down.
            auto* tip = new PassiveWidget(x, y + tipHeight, tipImage);
            for (Widget* part : {static_cast<Widget*>(strip), static_cast<Widget*>(tip)}) {
                part->mMouseVisible = false;
                part->SetVisible(false);
                mTray->AddWidget(part);
            }
            mSpots.emplace_back(strip, tip);
        }
    }
    // The new tray was added after the guide and the bag and would cover them.
    BringToFront(mGuide);
    BringToFront(mBag);
}

void PipeDough::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mTraysLeft < 0 || IsFinished())
        return;
    if (mState == kWaitingForTray) {
        if (mTray && mTray->IsMoving())
            return;
        // The count drops when a tray has arrived, not when it is sent for. A count of 2 falls to
        // 1 and then 0 on the two arrivals; once the last tray has left, the test sees 0, ends the
        // step and leaves -1, which keeps later updates out.
        if (mTraysLeft-- == 0) {
            // Whatever elements follow the step's own, the step is over.
            while (NextScriptStep()) {
            }
            return;
        }
        // With -1, NextSpot has no earlier spot to judge and goes straight to spot 0.
        mSpotIndex = -1;
        mState = kPiping;
        NextSpot();
        return;
    }
    if (!mTray || mSpotIndex < 0 || mSpotIndex >= static_cast<int>(mSpots.size()))
        return;
    // The bag only goes down: the top of its bounds follows it.
    if (mBag->mIsDown && mBag->mY > mBag->mBounds.y) {
        // The top of the bounds drops by the distance moved and the height shrinks by the same
        // amount, so the lower limit stays put. Bounds at y 100 with height 80 and a bag at 130
        // become y 130 with height 50, still ending at 180.
        const int lowered = mBag->mY - mBag->mBounds.y;
        mBag->mBounds.y += lowered;
        mBag->mBounds.height = std::max(mBag->mBounds.height - lowered, 1);
        auto [strip, tip] = mSpots[mSpotIndex];
        // The strip and the tip are children of the tray, so the lower edge of the bag is
        // converted to the tray's coordinates: bag y 200, height 150 and tray y 60 give 290.
        const int bottom = mBag->mY + mBag->mHeight - mTray->mY;
        strip->SetClipRect(kKeep, kKeep, kKeep, bottom, true);
        strip->SetVisible(true);
        tip->Move(tip->mX, bottom);
        tip->SetVisible(true);
    }
}

void PipeDough::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    // A release while a tray is still on its way must not advance the spot.
    if (id == mBag->mId && mState == kPiping)
        NextSpot();
}

void PipeDough::NextSpot() {
    if (mSpotIndex >= 0 && mSpotIndex < static_cast<int>(mSpots.size()) && mTray) {
        const PassiveWidget& tip = *mSpots[mSpotIndex].second;
        const double t = mTray->mY + tip.mY + tip.mHeight;
        const double g = mGuide->GetScaledBottom();
        // A guide with its bottom at the top edge (no picture) leaves nothing to measure against.
        const bool good = g > 0 && std::abs(1 - t / g) < mThreshold;
        if (good) {
            AddSuccess();
            ShowHappyChef();
        } else {
            AddMistake();
            ShowUpsetChef();
        }
        auto* mark = new FadeWidget(0, 0, GetRequiredImage(good ? L"checkmark_hud" : L"error_hud"),
                                    kMarkDelay, kMarkFade);
        // The mark belongs to the tray, so that it leaves with it, and the tray's position is
        // therefore subtracted. It is centred on the guide: guide x 300 and width 40, tray x 100
        // and mark width 20 give 210.
        mark->Move(mGuide->mX - mTray->mX + mGuide->mWidth / 2 - mark->mWidth / 2,
                   mGuide->mY - mTray->mY + mGuide->mHeight / 2 - mark->mHeight / 2);
        mTray->AddWidget(mark);
    }
    ++mSpotIndex;
    if (mSpotIndex >= static_cast<int>(mSpots.size()) || !mTray) {
        NextTray();
        return;
    }
    const auto [strip, tip] = mSpots[mSpotIndex];
    const int x = GetParamInt(L"bag-dx") + mTray->mX + strip->mX + strip->mWidth / 2;
    const int y = GetParamInt(L"bag-dy") + tip->mHeight + mTray->mY + strip->mY;
    mBag->Move(x, y);
    // A width of 1 holds the bag to a vertical line. The bounds start at the bag's own y, so
    // nothing is uncovered until it has been pulled down, and the height is kept at 1 or more even
    // if the tip is taller than the strip.
    mBag->mBounds = {x, y, 1, std::max(strip->mHeight - tip->mHeight, 1)};
    mBag->SetVisible(true);
    BringToFront(mGuide);
    BringToFront(mBag);
    mGuide->Move(mTray->mX + strip->mX + strip->mWidth / 2 - mGuide->mWidth / 2,
                 GetIntAttribute(L"frame-dy") + strip->mY + mTray->mY);
    mGuide->Flash(kGuideBlink, 0, kGuideBlinkStart);
    mGuide->SetVisible(true);
}

void PipeDough::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (step.empty())
        return;
    const ScriptElement& attributes = step.front();
    if (const std::wstring& tray = attributes.Get(L"tray"); !tray.empty())
        RequireRecipeImage(tray);
    // The three names are the strip, its tip and the guide, built the same way as in the
    // constructor and NextTray; a change to one has to be made in both places.
    const std::wstring food = kPrefix + attributes.Get(L"food");
    for (const wchar_t* suffix : {L"", L"_end", L"_frame"})
        RequireRecipeImage(food + suffix);
}

} // namespace larkmead
