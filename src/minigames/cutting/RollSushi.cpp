/*
 * Plays the sushi step as a series of rolls tracked by mPhase. NextRoll starts a roll; UpdateSelf
 * moves it on when the mat stops or its animation reaches a frame; OnButtonPress and
 * OnPathCompleted move it on when the player acts. The constructor walks the script to its last
 * command before play begins, so one more NextScriptStep ends the step.
 */
#include "minigames/cutting/RollSushi.h"

#include "cooking/DraggableWidget.h"
#include "cooking/Path.h"
#include "data/Localization.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"
#include "platform/text/Format.h"
#include "platform/text/Utf8.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Motion.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

const std::wstring kMatImage = L"sushimat";
constexpr int kMatFrames = 4;

} // namespace

RollSushi::RollSushi(RecipeRun* run) : Minigame(run, true) {
    mRollsLeft = ParseInt(GetStepAttributes().Get(L"count"));
    SetProgressBarHud(true, mRollsLeft);
    while (!IsOnLastCommand()) {
        NextScriptStep();
        // Reads the command NextScriptStep has just moved to. The icon's (0, 0) is provisional:
        // UpdateSelf places the column anew for each roll.
        const std::wstring food = GetAttribute(L"food");
        auto* icon = new FoodIcon(0, 0, GetRequiredImage(L"icon_" + food), L"", food);
        mIcons.push_back(icon);
        AddWidget(icon);
    }
    // Each roll asks for the top two icons of the column.
    if (mIcons.size() < 2) {
        mTooFewFillings = true;
        os::LogWarning(
            text::Format("the sushi step \"%s\" names %d fillings; it needs at least two and ends at once",
                         text::ToUtf8(GetStepRecord().id), static_cast<int>(mIcons.size())));
        for (FoodIcon* icon : mIcons)
            icon->mVisible = false;
        // mMat stays null on this path, so UpdateSelf has to test mTooFewFillings before it looks
        // at the mat.
        return;
    }
    NextRoll();
}

RollSushi::~RollSushi() = default;

void RollSushi::NextRoll() {
    for (FoodIcon* icon : mIcons)
        icon->mVisible = false;
    if (mMat)
        mMat->MoveTo(mMat->mX, mMat->mY, -mWidth, 0, true, kAutoSpeed);
    // Tests before it decrements: with a count of 2 the calls see 2, 1 and 0, so two mats come in
    // and the third call ends the step.
    if (mRollsLeft-- <= 0) {
        if (!IsFinished())
            NextScriptStep();
        return;
    }
    mMat = new DynamicWidget(mWidth, GetParamInt(L"mat-y"), GetRequiredImage(kMatImage), 1, kMatFrames);
    mMat->MoveTo(GetParamInt(L"mat-x"), 0, 0, 0, false, kAutoSpeed);
    AddWidget(mMat);
    // With a mat 300 high this starts at 260. A filling 50 high is then laid at 260 - 50 - 20 =
    // 190, and a second one at 120.
    mStackY = mMat->mHeight - 40;
    mLaidFillings.clear();
    mPhase = kMatSliding;
}

void RollSushi::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished())
        return;
    if (mTooFewFillings) {
        SetProgress(0);
        NextScriptStep();
        return;
    }
    if (mPhase == kMatSliding && !mMat->IsMoving()) {
        // Shuffling is what makes the choice random, since the wanted fillings are simply indices
        // 0 and 1 afterwards. The order must then hold until the roll ends, because mWanted refers
        // to positions in mIcons.
        Shuffle(mIcons);
        int y = GetParamInt(L"icon-y");
        const int iconX = GetParamInt(L"icon-x");
        for (FoodIcon* icon : mIcons) {
            icon->Move(mWidth, y);
            icon->GlideTo(iconX - icon->mWidth / 2, y, 0, 0, false, kAutoSpeed);
            icon->mVisible = true;
            y += icon->mHeight + 20;
        }
        mWanted = {0, 1};
        std::wstring title =
            InsertFoodForms(LocalizationTable.Get(L"roll_sushi_msg"), mIcons[0]->mFood, L"food1");
        mTitleText = InsertFoodForms(title, mIcons[1]->mFood, L"food2");
        mPhase = kChoosing;
    } else if (mPhase == kRolling) {
        if (mMat->GetFrame() >= kMatFrames - 1) {
            mMat->CycleFrames(0, 0);
            // NextRoll also leaves kRolling, so the last frame is handled once per roll.
            NextRoll();
        } else if (mMat->GetFrame() == 1) {
            // The fillings are the mat's children and would still show on top of it as it closes.
            for (PassiveWidget* filling : mLaidFillings)
                filling->mVisible = false;
        }
    }
}

void RollSushi::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    if (mPhase != kChoosing || IsFinished())
        return;
    int index = -1;
    for (int i = 0; i < static_cast<int>(mIcons.size()); ++i) {
        if (mIcons[i]->mId == id)
            index = i;
    }
    if (index < 0)
        return;
    FoodIcon* icon = mIcons[index];
    icon->mVisible = false;
    // A wrong filling uses up the roll: NextRoll runs without the AddSuccess that a completed path
    // earns.
    if (!mWanted.contains(index)) {
        ShowUpsetChef();
        NextRoll();
        return;
    }
    mWanted.erase(index);
    ShowHappyChef();
    Image* laid = GetRequiredImage(L"roll_" + icon->mFood);
    const int laidWidth = laid ? laid->GetWidth() : 0;
    mStackY -= (laid ? laid->GetHeight() : 0) + 20;
    auto* filling = new PassiveWidget((mMat->mWidth - laidWidth) / 2, mStackY, laid);
    // As a child of the mat the filling uses the mat's coordinates and leaves with it.
    mMat->AddWidget(filling);
    mLaidFillings.push_back(filling);
    if (mWanted.empty()) {
        for (FoodIcon* other : mIcons)
            other->mVisible = false;
        AddWidget(new LinePath(PathOffset{}, mMat->mX + mMat->mWidth / 2, mMat->GetScaledBottom() - 35, 0,
                               -200, false, true, this));
        mPhase = kRollShown;
    }
}

void RollSushi::OnPathCompleted(int /*pathId*/) {
    if (mPhase != kRollShown)
        return;
    AddSuccess();
    mMat->CycleFrames(10, 0, FrameCycle::kForward, 0, -1, 0);
    mPhase = kRolling;
}

void RollSushi::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    RequireRecipeImage(kMatImage);
    // Element 0 is the step itself; the fillings follow it.
    for (size_t i = 1; i < step.size(); ++i) {
        const std::wstring food = step[i].Get(L"food");
        RequireRecipeImage(L"icon_" + food);
        RequireRecipeImage(L"roll_" + food);
    }
}

} // namespace larkmead
