/*
 * Fries pieces in a wok as a set of countdowns that each piece keeps for itself. A raw piece
 * released near a free spot starts to cook; its own update then passes from cooking to asking for
 * a toss to tossing, twice, until it is cooked, and burns it when a wait runs out. The minigame
 * finds pieces by widget id on press and release, tracks which spot a piece holds and how many are
 * in the wok, and scores a racked piece by its mStage. The step ends once mDone is set on every
 * piece.
 */
#include "minigames/heat/WokFry.h"

#include "anim/AnimationWidget.h"
#include "app/GameApp.h"
#include "cooking/Path.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "platform/os/Random.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr int kTossLineLength = 75;
constexpr int kFlashInterval = 50;
constexpr int kFlashStart = -20;
// The last frame but one. OnButtonClick tests for the same stage as mStage + 2 == kFrames (5 + 2 =
// 7), so a change to the frames must keep the two in step.
constexpr int kCookedStage = 5;

// Called in the base initializer, so the image is already split into its frames when
// DraggableWidget receives it.
Image* WokImage(const std::wstring& name) {
    Image* image = GetRequiredImage(name);
    if (image)
        image->SetColumns(WokFryableFood::kFrames);
    return image;
}

bool IsMinigameRunning() {
    return CurrentMinigame && CurrentMinigame->IsPlaying();
}

} // namespace

WokFryableFood::WokFryableFood(int x, int y, const std::wstring& imageName, int cookTime, int finalCookTime,
                               int patience)
    : DraggableWidget(x, y, WokImage(imageName), -1), mCookTime(cookTime), mFinalCookTime(finalCookTime),
      mPatience(patience), mImage(GetRequiredImage(imageName)) {
    mDragEnabled = true;
    mBringToFront = true;
    Image* arrow = GetRequiredImage(L"arrow_down");
    mArrow = new DynamicWidget((mWidth - FrameWidthOf(arrow)) / 2, mHeight / 2 - FrameHeightOf(arrow), arrow);
    mArrow->mMouseVisible = false;
    AddWidget(mArrow);
    mArrow->SetVisible(false);
}

// Does not disable the piece; the caller does that first. It stays disabled until UpdateSelf ends
// the first toss or burns it.
void WokFryableFood::PutInWok(int x, int y) {
    Move(x - mWidth / 2, y - mHeight / 2);
    // With home moved to the wok, a later ReturnHome brings the piece back to its spot and not to
    // where it lay raw.
    mHomePosition = {mX, mY};
    mCookTimer = mCookTime;
    mInWokFlag = true;
}

void WokFryableFood::PutOnRack() {
    // Clearing all three countdowns leaves UpdateSelf nothing to advance, so the stage at which
    // the piece was taken out is kept for the score and the result picture.
    mTossCountdown = mCookTimer = mPatienceTimer = 0;
    SetDisabled(true);
    mInWokFlag = false;
    mDone = true;
    mArrow->SetVisible(false);
    if (LinePath* path = mPath) {
        path->RemoveFromParent();
        mPath = nullptr;
    }
}

void WokFryableFood::Draw(Graphics* g) {
    if (mImage)
        g->DrawImagePartMirrored(mImage, 0, 0, mImage->GetFrameRect(mStage), mMirrored);
}

void WokFryableFood::OnMouseDown(int x, int y, int clickCode) {
    DraggableWidget::OnMouseDown(x, y, clickCode);
    if (mIsDown && mDragEnabled)
        mArrow->SetVisible(false);
}

void WokFryableFood::OnPathCompleted(int /*pathId*/) {
    mPath = nullptr;
    // Starts the toss, which UpdateSelf plays out. The piece is disabled so that it cannot be
    // pulled out in mid-air, and its patience is cleared because the request has been answered.
    mTossCountdown = kTossUpdates;
    SetDisabled(true);
    mPatienceTimer = mCookTimer = 0;
}

void WokFryableFood::OnAnimationFinished(int widgetId) {
    std::erase_if(mSmokes, [&](const WeakRef<AnimationWidget>& smoke) {
        return !smoke.Get() || smoke.Get()->mId == widgetId;
    });
}

void WokFryableFood::ShowArrow() {
    mArrow->SetVisible(true);
    mArrow->Flash(kFlashInterval, 0, kFlashStart);
}

// The countdowns have a fixed order: toss, cooking, patience. The first two return early, so at
// most one of them moves per update. Holding the piece with the mouse stops them all, and the
// smoke too.
void WokFryableFood::UpdateSelf() {
    DraggableWidget::UpdateSelf();
    std::erase_if(mSmokes, [](const WeakRef<AnimationWidget>& smoke) { return !smoke.Get(); });
    if (mIsDown || !IsMinigameRunning())
        return;

    if (mInWokFlag) {
        if (mSmokeTimer > 0)
            --mSmokeTimer;
        if (mSmokeTimer == 0 && mParent) {
            auto* smoke =
                new AnimationWidget(mStage + 1 == kFrames ? L"dark-saute-smoke" : L"light-saute-smoke",
                                    mX - 30 + Rand(mWidth - 40), mY - 30 + Rand(mHeight - 40));
            smoke->mAnimationListener = this;
            smoke->mMouseVisible = false;
            mParent->AddWidget(smoke);
            mSmokes.push_back(smoke);
            // Later stages smoke more often: the fixed part is 40 updates when raw and 40 - 5 * 6
            // = 10 when burnt.
            mSmokeTimer = Rand(20) + 40 - 5 * mStage;
        }
    }

    if (mTossCountdown >= 1) {
        // The test comes before the decrement, so the starting value of 20 is seen too. The first
        // toss shows stage 1 at 20 and stage 2 at 10, then cooking resumes at 0; the second toss
        // goes through 3 and 4 in the same way.
        if (mTossCountdown == 20 || mTossCountdown == 10) {
            ++mStage;
            MarkDirty();
        }
        if (--mTossCountdown == 0) {
            SetDisabled(false);
            mCookTimer = mStage == 4 ? mFinalCookTime : mCookTime;
        }
        return;
    }

    if (mCookTimer > 0) {
        if (--mCookTimer > 0)
            return;
        if (mStage == 0 || mStage == 2) {
            // The line takes presses only near its start, so the other pieces stay within reach.
            const int centreX = mX + mWidth / 2;
            const int centreY = mY + mHeight / 2;
            const int length = mStage == 0 ? kTossLineLength : -kTossLineLength;
            auto* path = new LinePath(centreX, centreY, centreX + length, centreY, false, true, this);
            path->mShowHint = false;
            mPath = path;
            if (mParent)
                mParent->AddWidget(path);
            mPatienceTimer = mPatience;
        } else if (mStage == 4) {
            mStage = kCookedStage;
            mPatienceTimer = mPatience;
            SetDisabled(false);
            ShowArrow();
            MarkDirty();
        }
        // Patience starts to count on the next update, so a patience of 100 lasts the full 100
        // updates.
        return;
    }

    if (mPatienceTimer > 0 && --mPatienceTimer == 0) {
        if (CurrentMinigame)
            CurrentMinigame->ShowUpsetChef();
        if (LinePath* path = mPath) {
            path->RemoveFromParent();
            mPath = nullptr;
        }
        // Must read mStage before the next line overwrites it: a piece that burns while waiting
        // for its second toss is drawn mirrored.
        mMirrored = mStage == 2;
        mStage = kFrames - 1;
        SetDisabled(false);
        if (!mArrow->mVisible)
            ShowArrow();
        MarkDirty();
    }
}

WokFry::WokFry(RecipeRun* run) : Minigame(run, true) {
    mWokTop =
        new PassiveWidget(GetParamInt(L"wok-x"), GetParamInt(L"wok-y"), GetRequiredImage(L"wok_top_oil"));
    AddWidget(mWokTop);
    mRack = Rect(GetParamInt(L"rack-x"), GetParamInt(L"rack-y"), GetParamInt(L"rack-width"),
                 GetParamInt(L"rack-height"));
    Image* leftArrow = GetRequiredImage(L"arrow_left");
    mRackArrow = new DynamicWidget(mRack.x + mRack.width + 20,
                                   mRack.y + (mRack.height - FrameHeightOf(leftArrow)) / 2, leftArrow);
    mRackArrow->mMouseVisible = false;
    AddWidget(mRackArrow);
    mRackArrow->SetVisible(false);

    const ScriptElement& step = GetStepAttributes();
    const std::wstring prefix = GetParamString(L"food-prefix");
    const std::wstring food = step.Get(L"food");
    const int cookTime = ParseInt(step.Get(L"cook-time"));
    const int finalCookTime =
        step.Has(L"final-cook-time") ? ParseInt(step.Get(L"final-cook-time")) : cookTime;
    const int patience = ParseInt(step.Get(L"patience"));

    ReadPiecesAndRackPlaces(*this, "wok-fry", mRackPlaces, [&](int x, int y) {
        auto* item = new WokFryableFood(x, y, prefix + food, cookTime, finalCookTime, patience);
        AddWidget(item);
        mItems.push_back(item);
    });
    SetChecklistHud(static_cast<int>(mItems.size()), GetRequiredImage(L"icon_" + food), false);
    mSpareInteger = GetParamInt(L"tolerance");

    Image* downArrow = GetRequiredImage(L"arrow_down");
    const ScriptElements& parameters = mDefinition->parameters;
    for (size_t i = static_cast<size_t>(mParamIndex) + 1; i < parameters.size(); ++i) {
        const ScriptElement& element = parameters[i];
        if (element.Tag() == L"wok-spot") {
            WokSpot spot;
            spot.point = {ParseInt(element.Get(L"x")), ParseInt(element.Get(L"y"))};
            spot.arrow = new DynamicWidget(spot.point.x - FrameWidthOf(downArrow) / 2,
                                           spot.point.y - FrameHeightOf(downArrow), downArrow);
            spot.arrow->mMouseVisible = false;
            AddWidget(spot.arrow);
            spot.arrow->SetVisible(false);
            mWokSpots.push_back(spot);
        } else if (element.Tag() == L"sound") {
            mSizzleSounds[ParseInt(element.Get(L"items"))] = LookupSoundId(element.Get(L"name"));
        }
    }
}

// Defined here and not in the header, which only forward-declares Image: destroying mResultImages
// needs the full type.
WokFry::~WokFry() = default;

WokFryableFood* WokFry::FindItem(int id) const {
    for (WokFryableFood* item : mItems) {
        if (item->mId == id)
            return item;
    }
    return nullptr;
}

void WokFry::UpdateSelf() {
    Minigame::UpdateSelf();
    // With no pieces at all every piece is done at once: the step ends.
    if (!IsFinished() && std::ranges::all_of(mItems, [](const WokFryableFood* item) { return item->mDone; }))
        NextScriptStep();
}

void WokFry::UpdateSizzleSound() {
    if (!gGameApp)
        return;
    // Call this after each change of mInWok. The count must match an entry exactly: with sounds
    // for 1 and 3 pieces, two pieces fry in silence.
    gGameApp->StopAllLoopingSounds();
    if (const auto found = mSizzleSounds.find(mInWok); found != mSizzleSounds.end())
        gGameApp->StartLoopingSound(found->second);
}

void WokFry::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    WokFryableFood* item = FindItem(id);
    if (!item)
        return;
    if (item->IsInWok()) {
        mRackArrow->SetVisible(true);
        mRackArrow->Flash(kFlashInterval, 0, kFlashStart);
        return;
    }
    for (WokSpot& spot : mWokSpots) {
        if (spot.occupant)
            continue;
        spot.arrow->SetVisible(true);
        spot.arrow->Flash(kFlashInterval, 0, kFlashStart);
    }
}

void WokFry::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    WokFryableFood* item = FindItem(id);
    if (!item)
        return;
    for (WokSpot& spot : mWokSpots)
        spot.arrow->SetVisible(false);
    mRackArrow->SetVisible(false);
    const int centreX = item->mX + item->mWidth / 2;
    const int centreY = item->mY + item->mHeight / 2;

    if (item->IsInWok() && !item->mDone && mRack.Contains(centreX, centreY)) {
        for (WokSpot& spot : mWokSpots) {
            if (spot.occupant == item)
                spot.occupant = nullptr;
        }
        const Point place = mRackPlaces.Take(mRack, item->mWidth, item->mHeight);
        item->Move(place.x, place.y);
        item->PutOnRack();
        --mInWok;
        UpdateSizzleSound();
        // PutOnRack leaves mStage alone, so it still tells the result here: 5 is cooked, while 4
        // (too early) and 6 (burnt) fail the test. mLastOnRack is updated afterwards, so the call
        // receives the piece racked before this one.
        ScoreRackedPiece(*this, item, item->mStage + 2 == WokFryableFood::kFrames, mLastOnRack);
        mLastOnRack = item;
        return;
    }
    if (!item->IsInWok()) {
        const int radius = mSpareInteger;
        for (WokSpot& spot : mWokSpots) {
            const int dx = spot.point.x - centreX;
            const int dy = spot.point.y - centreY;
            // Compares squares, which needs no root, and the edge counts as a hit: with a radius
            // of 30, offsets of 18 and 24 give 324 + 576 = 900 and are accepted. The first free
            // spot in range wins, even if a later one is nearer.
            if (spot.occupant || dx * dx + dy * dy > radius * radius)
                continue;
            spot.occupant = item;
            item->SetDisabled(true);
            item->PutInWok(spot.point.x, spot.point.y);
            ++mInWok;
            UpdateSizzleSound();
            return;
        }
    }
    item->ReturnHome();
}

// The caller gets plain pointers while mResultImages keeps ownership, so they last until the next
// call clears it or the minigame is destroyed.
void WokFry::GetResultImages(std::vector<Image*>& images) {
    mResultImages.clear();
    for (WokFryableFood* item : mItems) {
        auto image = std::make_unique<Image>();
        if (!image->Create(std::max(item->mWidth, 1), std::max(item->mHeight, 1)))
            continue;
        Graphics g(image.get());
        item->Draw(&g);
        // The pointer is taken before the move, which leaves image empty.
        images.push_back(image.get());
        mResultImages.push_back(std::move(image));
    }
}

void WokFry::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    for (const wchar_t* name :
         {L"wok_top_oil", L"smokepuff_dark", L"smokepuff_light", L"arrow_left", L"arrow_down"})
        RequireRecipeImage(name);
    if (step.empty())
        return;
    const std::wstring food = step.front().Get(L"food");
    RequireRecipeImage(L"icon_" + food);
    if (!parameters.empty())
        RequireRecipeImage(parameters.front().Get(L"food-prefix") + food);
}

} // namespace larkmead
