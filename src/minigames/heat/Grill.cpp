/*
 * Cooks a row of foods on a grill with a few spots and moves them to a serving sheet. Grill
 * handles the drops: a raw food goes from the end of the row to a free spot and starts its cook
 * timer, and a cooked one goes to the sheet and is scored. In between, each GrillableFood runs
 * itself through countdowns: when the cook timer ends it shows a line to draw, and completing the
 * line turns or bastes it. A patience timer runs while a line or a cooked food waits, and burns
 * the food at 0. The step ends when both the row and the grill are empty.
 */
#include "minigames/heat/Grill.h"

#include "anim/AnimationWidget.h"
#include "app/GameApp.h"
#include "cooking/Path.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Effects.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

// GrillableFood::UpdateSelf tests the countdown against 30, 20 and 10 as plain numbers, so this
// value and those tests have to change together.
constexpr int kTurnUpdates = 30;
constexpr int kTurningLineLength = 100;
constexpr int kBasterColumns = 3;
constexpr int kFlashInterval = 50;
constexpr int kFlashStart = -20;

// The columns are set before the base class receives the image in the constructor. The 9 and 7
// have to agree with GetFrameCount, since Burn takes the last frame from there.
Image* GrillImage(const std::wstring& food, bool marinate) {
    Image* image = GetRequiredImage(L"grill_" + food);
    if (image)
        image->SetColumns(marinate ? 9 : 7);
    return image;
}

} // namespace

GrillableFood::GrillableFood(int x, int y, const std::wstring& food, int interval, int patience,
                             bool marinate)
    : DraggableWidget(x, y, GrillImage(food, marinate), -1), mInterval(interval), mPatience(patience),
      mMarinate(marinate), mImage(GetRequiredImage(L"grill_" + food)) {
    mDragEnabled = true;
    Image* arrow = GetRequiredImage(L"arrow_down");
    // The arrow is centred across the food and ends at mid-height: 30 high on a food 80 high, it
    // covers y 10 to 40.
    mArrow = new DynamicWidget((mWidth - FrameWidthOf(arrow)) / 2, mHeight / 2 - FrameHeightOf(arrow), arrow);
    AddWidget(mArrow);
    mArrow->SetVisible(false);
    mArrow->mMouseVisible = false;
}

int GrillableFood::GetFrameCount() const {
    return mMarinate ? 9 : 7;
}

void GrillableFood::Move(int x, int y) {
    GlideTo(x, y, 0, 0, false, 0);
    // The home position moves along, so it names the new place and not the one the food has left.
    mHomePosition = {x, y};
}

void GrillableFood::OnMouseDown(int x, int y, int clickCode) {
    DraggableWidget::OnMouseDown(x, y, clickCode);
    // A press that the base class did not take up leaves the arrows as they are. Otherwise stage 0
    // points to the free grill spots, and later stages to the serving sheet.
    if (!mIsDown || !mDragEnabled)
        return;
    mArrow->SetVisible(false);
    if (auto* grill = dynamic_cast<Grill*>(CurrentMinigame))
        grill->ShowDropArrows(mStage == 0);
}

void GrillableFood::Draw(Graphics* g) {
    if (!mImage)
        return;
    g->DrawImagePartMirrored(mImage, 0, 0, mImage->GetFrameRect(mStage + mTurnFrame), mFacing);
    // While basting, the top rows of the frame two further on are drawn over the current one. A
    // count of 20 shows 20 basted rows, and the count is capped at the frame's height.
    if (mRevealCount > 0) {
        Rect basted = mImage->GetFrameRect(mStage + 2);
        basted.height = std::min(mRevealCount, basted.height);
        g->DrawImagePartMirrored(mImage, 0, 0, basted, mFacing);
    }
}

// The line takes presses only near its start, so that the other items stay within reach while it waits.
void GrillableFood::ShowLine(int kind) {
    const int centreX = mX + mWidth / 2;
    LinePath* path = nullptr;
    if (kind == kTurningLine) {
        const int centreY = mY + mHeight / 2;
        // The stroke runs towards the side the food faces, which is also the way OnPathCompleted
        // makes it move.
        const int length = mFacing ? kTurningLineLength : -kTurningLineLength;
        path = new LinePath(centreX, centreY, centreX + length, centreY, false, true, this);
    } else {
        // The basting stroke covers the middle half of the food: on a height of 80 it runs from 20
        // to 60 below the top.
        const int top = mY + mHeight / 4;
        path = new LinePath(centreX, top, centreX, top + mHeight / 2, false, true, this);
    }
    path->mShowHint = false;
    mPath = path;
    if (mParent)
        mParent->AddWidget(path);
    // Patience starts with the line, so a line left undrawn ends in Burn.
    mPatienceTimer = mPatience;
    mPathKind = kind;
}

void GrillableFood::ShowArrow() {
    mArrow->SetVisible(true);
    mArrow->Flash(kFlashInterval, 0, kFlashStart);
}

void GrillableFood::Burn() {
    if (CurrentMinigame)
        CurrentMinigame->ShowUpsetChef();
    // The waiting line goes away, so it cannot be completed on a food that is already burnt.
    if (LinePath* path = mPath) {
        path->RemoveFromParent();
        mPath = nullptr;
    }
    mStage = GetFrameCount() - 1;
    // Draw adds this to the stage. A leftover 1 would point past the last frame.
    mTurnFrame = 0;
    // The food is disabled while it cooks; it has to be enabled again so that the player can take
    // it off the grill.
    SetDisabled(false);
    if (!mArrow->mVisible)
        ShowArrow();
    MarkDirty();
}

void GrillableFood::OnPathCompleted(int /*pathId*/) {
    mPath = nullptr;
    // Both timers stop during the turn or the basting, which would otherwise be cut short by Burn.
    mCookTimer = 0;
    mPatienceTimer = 0;
    if (mPathKind == kTurningLine) {
        mTurnCountdown = kTurnUpdates;
        // The shift is fixed here because mFacing flips in the middle of the turn, and the three
        // moves must go the same way. The next turn then goes the opposite way. A width of 80
        // gives moves of 40.
        mTurnShift = (mFacing ? mWidth : -mWidth) / 2;
        return;
    }
    // The count starts at 1 because 0 means that no basting is under way.
    mRevealCount = 1;
    Image* image = GetRequiredImage(L"baster_small");
    if (image)
        image->SetColumns(kBasterColumns);
    auto* baster = new DynamicWidget(mX + mWidth / 2 - 25, mY + 25 - FrameHeightOf(image), image);
    baster->CycleFrames(10, 0, FrameCycle::kBackAndForth);
    // The baster travels down the food's height while UpdateSelf uncovers it row by row.
    baster->MoveTo(baster->mX, baster->mY + mHeight, 0, 0, true, 1);
    baster->mMouseVisible = false;
    if (mParent)
        mParent->AddWidget(baster);
}

void GrillableFood::UpdateSelf() {
    DraggableWidget::UpdateSelf();
    if (mRevealCount != 0) {
        ++mRevealCount;
        MarkDirty();
        // A food 60 high is done after 59 updates, as the count began at 1. The stage then moves
        // to the frame already uncovered, and the other side gets a full cooking interval.
        if (mRevealCount >= mHeight) {
            mStage += 2;
            mRevealCount = 0;
            mCookTimer = mInterval;
            return;
        }
    }
    // Smoke, turning and both timers stand still while the food is held, so it does not burn in
    // the player's hand.
    if (mIsDown)
        return;

    if (mSmokeTimer > 0)
        --mSmokeTimer;
    // A food smokes while its cook timer runs, or past stage 0 while it can be taken. Raw foods in
    // the row and served ones, which are disabled, do not.
    if (mSmokeTimer == 0 && (mCookTimer > 0 || (mStage > 0 && !mDisabled)) && mParent) {
        const wchar_t* script = IsBurnt() ? L"dark-saute-smoke" : L"light-saute-smoke";
        mParent->AddWidget(new AnimationWidget(script, mX - 30 + Rand(FrameWidthOf(mImage) - 40),
                                               mY - 30 + Rand(FrameHeightOf(mImage) - 40)));
        // Each stage takes 5 updates off the wait, so at stage 4 the puffs come 20 updates sooner
        // than at stage 0.
        mSmokeTimer = Rand(20) + 40 - 5 * mStage;
    }

    // One turn from stage 0 shows frame 1 from 30, frame 3 from 20, when the stage rises and the
    // food is mirrored, and frame 2 from 10.
    if (mTurnCountdown >= 1) {
        if (mTurnCountdown == 30 || mTurnCountdown == 20 || mTurnCountdown == 10)
            Move(mX + mTurnShift, mY);
        if (mTurnCountdown == 20) {
            mStage += 2;
            mFacing = !mFacing;
        } else {
            if (mTurnCountdown == 30 || mTurnCountdown == 10)
                mTurnFrame = 1 - mTurnFrame;
        }
        MarkDirty();
        if (--mTurnCountdown > 0)
            return;
        // An unfinished food cooks again, except that a marinated one at stage 2 is basted first.
        // A cooked one can now be lifted, and its patience starts.
        if (!IsCooked()) {
            if (mMarinate && mStage == 2)
                ShowLine(kBastingLine);
            else
                mCookTimer = mInterval;
        } else {
            mPatienceTimer = mPatience;
            SetDisabled(false);
            ShowArrow();
        }
        return;
    }

    if (mCookTimer > 0 && --mCookTimer == 0) {
        ShowLine(kTurningLine);
        return;
    }
    if (mPatienceTimer > 0 && --mPatienceTimer == 0)
        Burn();
}

Grill::Grill(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mMarinate = step.Get(L"marinate") == L"true" || step.Get(L"marinate") == L"1";
    mInterval = ParseInt(step.Get(L"interval"));
    mPatience = ParseInt(step.Get(L"patience"));
    const int count = ParseInt(step.Get(L"count"));
    const std::wstring food = step.Get(L"food");
    const int dx = ParseInt(step.Get(L"dx"));
    const int dy = ParseInt(step.Get(L"dy"));
    const int spacing = ParseInt(step.Get(L"spacing"));
    const int grillFoodDx = ParseInt(step.Get(L"grill-food-dx"));
    const int grillFoodDy = ParseInt(step.Get(L"grill-food-dy"));
    const int startX = GetParamInt(L"start-x");
    const int startY = GetParamInt(L"start-y");
    const int endX = GetParamInt(L"end-x");
    const int endY = GetParamInt(L"end-y");

    // Without charcoal, UpdateSelf makes no flames, as it tests mCharcoal first.
    if (mVersion != L"griddle") {
        mFireTimer = 0;
        mCharcoal = new DynamicWidget(GetParamInt(L"charcoal-x"), GetParamInt(L"charcoal-y"),
                                      GetRequiredImage(L"grill_charcoal"));
        mCharcoal->SetOpacityPulse(0.7, 0.3, 150);
        mCharcoal->mMouseVisible = false;
        AddWidget(mCharcoal);
        AddWidget(new PassiveWidget(GetParamInt(L"grill-top-x"), GetParamInt(L"grill-top-y"),
                                    GetRequiredImage(L"grill_top")));
    }
    Image* sheet = GetParamImage(L"sheet");
    AddWidget(new PassiveWidget(startX, startY, sheet));
    mServingSheet = new PassiveWidget(endX, endY, sheet);
    AddWidget(mServingSheet);
    Image* upArrow = GetRequiredImage(L"arrow_up");
    mUpArrow = new DynamicWidget(endX + mServingSheet->mWidth / 2 - FrameWidthOf(upArrow) / 2,
                                 endY + mServingSheet->mHeight - 20, upArrow);
    mUpArrow->mMouseVisible = false;
    AddWidget(mUpArrow);
    mUpArrow->SetVisible(false);
    SetProgressBarHud(false, count);

    for (int i = 0; i < count; ++i) {
        auto* item =
            new GrillableFood(startX + dx + i * spacing, startY + dy, food, mInterval, mPatience, mMarinate);
        AddWidget(item);
        // mWaiting shrinks as foods go onto the grill, while mFoods keeps them all so that
        // OnButtonClick can find them by id.
        mWaiting.push_back(item);
        mFoods.push_back(item);
        item->SetDisabled(true);
        mServingPlaces.push_back({endX + dx + i * spacing, endY + dy});
    }
    OfferNext();

    // The spots are sized after the last food in the row; with a count of 0 they have no size.
    const int w = mWaiting.empty() ? 0 : mWaiting.back()->mWidth;
    const int h = mWaiting.empty() ? 0 : mWaiting.back()->mHeight;
    Image* downArrow = GetRequiredImage(L"arrow_down");
    const int capacity = GetParamInt(L"grill-capacity");
    for (int i = 0; i < capacity; ++i) {
        GrillSpot spot;
        // A spot is one and a half foods wide, and the arrow stands at its middle: for a food 80
        // wide, the area is 120 and the arrow is centred at 60.
        spot.area = Rect(GetParamInt(L"grill-x") + grillFoodDx + i * GetParamInt(L"grill-dx"),
                         GetParamInt(L"grill-y") + grillFoodDy, w * 3 / 2, h);
        spot.arrow = new DynamicWidget(spot.area.x + w * 3 / 4 - FrameWidthOf(downArrow) / 2,
                                       spot.area.y + h / 2 - FrameHeightOf(downArrow), downArrow);
        spot.arrow->mMouseVisible = false;
        AddWidget(spot.arrow);
        spot.arrow->SetVisible(false);
        mGrillSpots.push_back(spot);
    }

    const ScriptElements& parameters = mDefinition->parameters;
    // The sounds are read from the elements after this step's own parameters and keyed by the
    // number of foods on the grill. A later entry for the same number replaces the earlier one.
    for (size_t i = static_cast<size_t>(mParamIndex) + 1; i < parameters.size(); ++i) {
        if (parameters[i].Tag() == L"sound")
            mSizzleSounds[ParseInt(parameters[i].Get(L"items"))] = LookupSoundId(parameters[i].Get(L"name"));
    }
}

Grill::~Grill() = default;

void Grill::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mFireTimer > 0)
        --mFireTimer;
    if (mFireTimer == 0 && mCharcoal) {
        auto* flame = new AnimationWidget(L"grill-fire", 0, 0);
        flame->SetIntVariable(L"x", Rand(mCharcoal->mWidth - 120) - 80);
        flame->SetIntVariable(L"y", Rand(mCharcoal->mHeight - 50) - 170);
        flame->mMouseVisible = false;
        mCharcoal->AddWidget(flame);
        mFireTimer = Rand(2) + 2;
    }
}

void Grill::HideArrows() {
    for (GrillSpot& spot : mGrillSpots)
        spot.arrow->SetVisible(false);
    mUpArrow->SetVisible(false);
}

void Grill::OfferNext() {
    if (mWaiting.empty())
        return;
    // Only the end of the row can be taken; its arrow tells the player which one that is.
    GrillableFood* next = mWaiting.back();
    next->SetDisabled(false);
    next->ShowArrow();
}

// Spots with a food on them get no arrow, in keeping with OnButtonClick, which refuses them.
void Grill::ShowDropArrows(bool uncooked) {
    if (!uncooked) {
        mUpArrow->SetVisible(true);
        mUpArrow->Flash(kFlashInterval, 0, kFlashStart);
        return;
    }
    for (GrillSpot& spot : mGrillSpots) {
        if (spot.occupant)
            continue;
        spot.arrow->SetVisible(true);
        spot.arrow->Flash(kFlashInterval, 0, kFlashStart);
    }
}

// The number on the grill has to match an entry exactly; at a number without one, the grill falls
// silent. Call this after mOnGrill has changed.
void Grill::UpdateSizzleSound() {
    if (!gGameApp)
        return;
    gGameApp->StopAllLoopingSounds();
    if (const auto found = mSizzleSounds.find(mOnGrill); found != mSizzleSounds.end())
        gGameApp->StartLoopingSound(found->second);
}

void Grill::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    GrillableFood* item = nullptr;
    for (GrillableFood* food : mFoods) {
        if (food->mId == id)
            item = food;
    }
    if (!item)
        return;
    HideArrows();
    // The centre of the food decides where it was dropped, not the mouse position.
    const int centreX = item->mX + item->mWidth / 2;
    const int centreY = item->mY + item->mHeight / 2;

    // A food at the end of the row is still raw and can go to a spot; what gets past this block
    // has been on the grill.
    if (!mWaiting.empty() && mWaiting.back() == item) {
        for (GrillSpot& spot : mGrillSpots) {
            if (spot.occupant || !spot.area.Contains(centreX, centreY))
                continue;
            spot.occupant = item;
            item->Move(spot.area.x, spot.area.y);
            item->SetDisabled(true);
            item->StartCookTimer();
            ++mOnGrill;
            UpdateSizzleSound();
            // The food leaves the row before OfferNext, which would otherwise enable the one just
            // placed.
            mWaiting.pop_back();
            OfferNext();
            return;
        }
        item->ReturnHome();
        // Pressing the food hid its arrow, so it is offered again.
        OfferNext();
        return;
    }

    const Rect sheet(mServingSheet->mX, mServingSheet->mY, mServingSheet->mWidth, mServingSheet->mHeight);
    if (!item->IsCooked() || !sheet.Contains(centreX, centreY)) {
        item->ReturnHome();
        return;
    }
    // The spot is freed once the drop on the sheet is accepted; a food sent home keeps its spot.
    for (GrillSpot& spot : mGrillSpots) {
        if (spot.occupant == item)
            spot.occupant = nullptr;
    }
    // When the places run out, the last one is used again and the foods stack there.
    Point place = mLastServingPlace;
    if (!mServingPlaces.empty()) {
        place = mServingPlaces.front();
        mServingPlaces.pop_front();
    }
    mLastServingPlace = place;
    item->Move(place.x, place.y);
    item->SetDisabled(true);
    // A patience timer left running would burn the food on the sheet after it has been scored.
    item->mPatienceTimer = item->mCookTimer = item->mTurnCountdown = 0;
    item->mArrow->SetVisible(false);
    --mOnGrill;
    UpdateSizzleSound();
    if (!item->IsBurnt())
        AddSuccess();
    else
        AddMistake();
    // An empty grill alone is not enough, since foods may still wait in the row.
    if (mOnGrill == 0 && mWaiting.empty())
        NextScriptStep();
}

// The charcoal and grill top are listed for the griddle as well, though the constructor does not
// use them there.
void Grill::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    for (const wchar_t* name : {L"fire", L"smokepuff_dark", L"smokepuff_light", L"grill_charcoal",
                                L"grill_top", L"arrow_up", L"arrow_down", L"baster_small"})
        RequireRecipeImage(name);
    if (!step.empty())
        RequireRecipeImage(L"grill_" + step.front().Get(L"food"));
    if (!parameters.empty())
        RequireRecipeImage(parameters.front().Get(L"sheet"));
}

} // namespace larkmead
