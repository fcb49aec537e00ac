/*
 * Fills cups on trays that slide in one after another, each cup growing its topping while the bag
 * is held down. UpdateSelf waits for the tray, follows the bag's mIsDown and grows the filling. A
 * release calls NextCup, which judges the cup just left and moves the bag to the next one, or
 * calls NextTray when the tray is done. mFill carries the result from filling to judging, and
 * mTraysLeft falls when a tray arrives, not when it is ordered.
 */
#include "minigames/ingredients/Squeeze.h"

#include "cooking/SqueezeBag.h"
#include "data/RecipeStats.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr int kToppingFrames = 2;
constexpr int kOverflowedFrame = 1;
/// A new filling starts this small: a scale of 0 would draw nothing to grow from.
constexpr double kEmptyScale = 0.01;
constexpr int kMarkDelay = 50;
constexpr int kMarkFade = 50;

template <typename W>
void CentreOn(W& widget, int x, int y) {
    widget.Move(x - widget.mWidth / 2, y - widget.mHeight / 2);
}

} // namespace

Squeeze::Squeeze(RecipeRun* run) : Minigame(run, true) {
    mFullTolerance = GetParamInt(L"full-tolerance");
    // The step's own speed takes precedence over the parameter's.
    mFillSpeed =
        HasAttribute(L"fill-speed") ? GetDoubleAttribute(L"fill-speed") : GetParamFloat(L"fill-speed");
    mTraySpeed = GetParamInt(L"tray-speed");
    mFullThreshold = GetParamFloat(L"full-threshold");
    mTraysLeft = GetIntAttribute(L"count");
    const int cols = GetIntAttributeOr(L"cols", 1);
    const int rows = GetIntAttributeOr(L"rows", 1);
    // One mark per cup: 2 trays of 3 columns and 2 rows give 12. Each factor is limited by itself,
    // because two negative ones would multiply to a positive total.
    SetProgressBarHud(true, std::max(mTraysLeft, 0) * std::max(cols, 0) * std::max(rows, 0));

    const std::wstring pour = GetAttribute(L"pour");
    // A step that names a "pour" picture gets the bowl; the others get the bag. Both are a
    // SqueezeBag, so the rest of the code need not tell them apart.
    if (!pour.empty()) {
        mBag = new SqueezeBag(
            mWidth, mHeight, GetParamImage(L"bowl"), GetParamInt(L"bowl-dx"), GetParamInt(L"bowl-dy"),
            GetRequiredImage(GetAttribute(L"bowl")), GetIntAttribute(L"bowl-dx"), GetIntAttribute(L"bowl-dy"),
            GetRequiredImage(pour), GetIntAttribute(L"pour-dx"), GetIntAttribute(L"pour-dy"));
    } else {
        mBag = new SqueezeBag(mWidth, mHeight, GetParamImage(L"bag"), GetParamInt(L"bag-dx"),
                              GetParamInt(L"bag-dy"));
    }
    AddWidget(mBag);
    NextTray();
}

Squeeze::~Squeeze() = default;

void Squeeze::NextTray() {
    mBag->SetVisible(false);
    mState = kWaitingForTray;
    if (mTray) {
        SendOut(mTray, mTraySpeed);
        // It goes on its own; the next tray is a new one.
        mTray = nullptr;
    }
    // The cups are plain pointers to children of the departing tray, so they must not be kept past
    // this point.
    mCups.clear();
    // After the last tray the state is kWaitingForTray with no tray, which makes the next
    // UpdateSelf end the step.
    if (mTraysLeft == 0)
        return;
    mTray = BringIn(GetRequiredImage(GetAttribute(L"tray")), GetIntAttribute(L"tray-x"),
                    GetIntAttribute(L"tray-y"), mTraySpeed);
    // The tray was added after the bag and would otherwise cover it.
    BringToFront(mBag);

    Image* frameImage = GetRequiredImage(GetAttribute(L"frame"));
    Image* toppingImage = GetRequiredImage(GetAttribute(L"topping"));
    const int cols = GetIntAttributeOr(L"cols", 1);
    const int rows = GetIntAttributeOr(L"rows", 1);
    // Goes column by column: with 3 rows, cup 4 is in column 1, row 1, both counted from 0.
    for (int c = 0; c < cols; ++c) {
        const int x = GetIntAttribute(L"food-x") + c * GetIntAttribute(L"food-dx");
        for (int r = 0; r < rows; ++r) {
            const int y = GetIntAttribute(L"food-y") + r * GetIntAttribute(L"food-dy");
            auto* frame = new PassiveWidget(0, 0, frameImage);
            CentreOn(*frame, x, y);
            mTray->AddWidget(frame);
            auto* topping = new DynamicWidget(0, 0, toppingImage, 1, kToppingFrames);
            CentreOn(*topping, x, y);
            topping->mMouseVisible = false;
            topping->SetScale(kEmptyScale, kEmptyScale);
            topping->SetVisible(false);
            mTray->AddWidget(topping);
            mCups.push_back(topping);
        }
    }
}

void Squeeze::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mTraysLeft < 0 || IsFinished())
        return;
    if (mState == kWaitingForTray && (!mTray || !mTray->IsMoving())) {
        // With a count of 1 the tray's arrival lowers this to 0. Once its cups are done there is
        // no tray to wait for, and the next pass through here finds 0, ends the step and leaves
        // -1.
        if (mTraysLeft-- == 0) {
            // Whatever elements follow the step's own, the step is over.
            while (NextScriptStep()) {
            }
            return;
        }
        if (mCups.empty()) {
            // A tray without cups: on to the next one.
            NextTray();
            return;
        }
        BringToFront(mBag);
        mBag->SetVisible(true);
        // Before the first cup, so that NextCup has nothing to judge and just moves on to cup 0.
        mCupIndex = -1;
        mState = kWaitingForPress;
        NextCup();
    }
    if (mState == kWaitingForPress && mBag->mIsDown)
        mState = kSqueezing;
    if (mState != kSqueezing)
        return;
    if (!mBag->mIsDown) {
        // Set before the call, since NextCup may go on to NextTray, whose kWaitingForTray must
        // stand.
        mState = kWaitingForPress;
        NextCup();
        return;
    }
    DynamicWidget* cup = mCups[mCupIndex];
    if (mOverflowCountdown > 0) {
        if (--mOverflowCountdown == 0) {
            cup->SetFrame(kOverflowedFrame);
            // Emptied so that NextCup judges the overflowed cup as a mistake when the bag is let
            // go.
            mFill = 0;
        }
        return;
    }
    if (mOverflowCountdown == 0)
        return;
    // The scale itself holds the progress. From 0.01 at a speed of 0.02, 49 updates reach about
    // 0.99 and the 50th is cut to 1 and starts the countdown.
    double f = mFillSpeed + cup->GetScaleX();
    if (f > 1) {
        f = 1;
        mOverflowCountdown = mFullTolerance;
    }
    cup->SetScale(f, f);
    cup->SetVisible(true);
    mBag->SetSqueeze(f);
    mFill = f;
}

void Squeeze::NextCup() {
    if (mCupIndex >= 0 && mCupIndex < static_cast<int>(mCups.size())) {
        DynamicWidget* cup = mCups[mCupIndex];
        // A fill of 0.91 passes a threshold of 0.9.
        const bool full = mFill >= mFullThreshold;
        if (full) {
            AddSuccess();
            ShowHappyChef();
        } else {
            AddMistake();
            ShowUpsetChef();
        }
        auto* mark = new FadeWidget(0, 0, GetRequiredImage(full ? L"checkmark_hud" : L"error_hud"),
                                    kMarkDelay, kMarkFade);
        CentreOn(*mark, cup->mWidth / 2, cup->mHeight / 2);
        // As a child of the cup the mark moves with the tray if that leaves before the fade is
        // over.
        cup->AddWidget(mark);
    }
    ++mCupIndex;
    mFill = 0;
    if (mCupIndex >= static_cast<int>(mCups.size())) {
        NextTray();
        return;
    }
    mOverflowCountdown = -1;
    const DynamicWidget* cup = mCups[mCupIndex];
    const Point corner = cup->GetAbsolutePosition();
    const Point origin = GetAbsolutePosition();
    // The cup sits inside the tray while the bag belongs to the minigame, so the difference of
    // absolute positions is used. A tray at 200 with a cup at 40 that is 60 wide puts the bag at
    // 270.
    mBag->PlaceAt(corner.x - origin.x + cup->mWidth / 2, corner.y - origin.y + cup->mHeight / 2);
    mBag->SetSqueeze(0);
}

void Squeeze::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (step.empty())
        return;
    for (const wchar_t* name : {L"tray", L"frame", L"topping", L"bowl", L"pour"}) {
        // Names left out of the step are skipped, as "bowl" and "pour" may be when the bag is
        // used.
        if (const std::wstring& image = step.front().Get(name); !image.empty())
            RequireRecipeImage(image);
    }
}

} // namespace larkmead
