/*
 * Lets the player punch shapes out of sheets of dough that slide in one at a time. The constructor
 * reads the step, lays out one preview per sheet and calls NextSheet, which copies the dough
 * picture and shares the copy between the large sheet and its preview, so a hole appears in both.
 * UpdateSelf waits for the slide to end before it sets mSheetReady, which opens OnMouseDown for
 * cutting and shows either the Next or the Done button. The step ends when the good cuts reach the
 * goal or when Done is clicked.
 */
#include "minigames/cutting/CutDough.h"

#include "app/AppBase.h"
#include "app/Cursor.h"
#include "app/GameApp.h"
#include "cooking/Compositing.h"
#include "data/Localization.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Motion.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

namespace {

void SetCursorKind(int kind) {
    if (gApp)
        gApp->SetCursor(kind);
}

} // namespace

CutDough::CutDough(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mDoughImage = GetRequiredImage(step.Get(L"food"));
    mCutterImage = GetRequiredImage(step.Get(L"cutter"));
    mHoleImage = GetRequiredImage(step.Get(L"cutter") + L"_hole");
    mCutterHalfWidth = WidthOf(mCutterImage) / 2;
    mCutterHalfHeight = HeightOf(mCutterImage) / 2;
    mSheetsLeft = ParseInt(step.Get(L"sheets"));
    if (mSheetsLeft < 1) {
        // The previews share the width between the sheets; there is always at least one to cut.
        os::LogWarning("the dough step \"" + text::ToUtf8(GetStepRecord().id) +
                       "\" has no sheets; it gets one");
        mSheetsLeft = 1;
    }
    const int sheets = mSheetsLeft;
    mGoal = ParseInt(step.Get(L"goal"));
    mItemCount = std::max(mGoal, 1);
    mCutSound = GetParamSound(L"sound");

    Image* bar = GetRequiredImage(L"bottomhud_wood_blank");
    AddWidget(new PassiveWidget(0, mHeight - HeightOf(bar), bar));
    mBottomHudImage = nullptr;
    mCentreX = mWidth / 2;
    mCentreY = (PlayAreaTop + mHeight - HeightOf(bar)) / 2;

    mNextButton = AddTextButton(55, mHeight / 2, L"Next");
    mDoneButton = AddTextButton(55, mHeight / 2, L"Done");
    UpdateTitle();

    const double previewScale = GetParamFloat(L"preview-scale");
    const int previewY = GetParamInt(L"preview-y");
    // Each preview is centred in its own slot: with a width of 900 and three sheets, a slot is 300
    // wide and the centres lie at 150, 450 and 750. The count is at least 1 here, so the division
    // cannot fail.
    const int slot = mWidth / sheets;
    for (int i = 0; i < sheets; ++i) {
        auto* preview = new DynamicWidget(slot / 2 - WidthOf(mDoughImage) / 2 + i * slot,
                                          previewY - HeightOf(mDoughImage) / 2, mDoughImage, 1);
        preview->MultiplyScale(previewScale, previewScale);
        preview->mMouseVisible = false;
        AddWidget(preview);
        mPreviews.push_back(preview);
    }
    NextSheet();
}

CutDough::~CutDough() = default;

// Counts off the sheet being brought in, so mSheetsLeft is what remains after it: three sheets
// give 2, 1, 0, and UpdateSelf offers Done at 0.
void CutDough::NextSheet() {
    --mSheetsLeft;
    mNextButton->SetVisible(false);
    mDoneButton->SetVisible(false);
    if (mSheet)
        mSheet->MoveTo(mSheet->mX - mWidth, kKeep, 0, 0, true, kAutoSpeed);
    if (!mDoughImage || mPreviewIndex + 1 >= static_cast<int>(mPreviews.size()))
        return;
    auto copy =
        compositing::CopyRect(*mDoughImage, Rect(0, 0, mDoughImage->GetWidth(), mDoughImage->GetHeight()));
    // mSheetImage and the large sheet borrow the copy. The release below hands it to the preview,
    // so the pointer must not outlive that widget.
    mSheetImage = copy.get();
    mSheet = new DynamicWidget(mCentreX + mWidth - mDoughImage->GetWidth() / 2,
                               mCentreY - mDoughImage->GetHeight() / 2, mSheetImage, 1);
    mSheet->mMouseVisible = false;
    AddWidget(mSheet);
    mSheet->MoveTo(mSheet->mX - mWidth, kKeep, 0, 0, false, kAutoSpeed);
    // The preview shows the same picture, holes and all, and keeps it after the sheet has gone.
    DynamicWidget* preview = mPreviews[++mPreviewIndex];
    preview->ReplaceImage(copy.release());
    preview->TakeImageOwnership();
    mSheetReady = false;
}

void CutDough::UpdateSelf() {
    Minigame::UpdateSelf();
    // The rest runs once per sheet, when the slide has stopped; until then both buttons stay
    // hidden and presses cut nothing.
    if (mSheetReady || !mSheet || mSheet->IsMoving())
        return;
    mSheetReady = true;
    mNextButton->SetVisible(mSheetsLeft > 0);
    mDoneButton->SetVisible(mSheetsLeft <= 0);
}

void CutDough::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    if (IsFinished())
        return;
    if (id == mNextButton->mId)
        NextSheet();
    else if (id == mDoneButton->mId)
        NextScriptStep();
}

Point CutDough::GetPointer() const {
    // Over a button the minigame hears no moves; the manager knows where the pointer is.
    if (mWidgetManager)
        return {mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY};
    return {mMouseX, mMouseY};
}

bool CutDough::IsCutterShown() const {
    const Point pointer = GetPointer();
    const auto over = [&](const ButtonWidget* button) {
        return button->mVisible && button->Contains(pointer.x, pointer.y);
    };
    return !mIntroRunning && !IsFinished() && !IsPaused() && mSheetReady && pointer.y >= PlayAreaTop &&
           !over(mNextButton) && !over(mDoneButton);
}

void CutDough::DrawOverlayLayer(Graphics* g, int priority) {
    if (IsCutterShown()) {
        SetCursorKind(kCursorNone);
        const Point pointer = GetPointer();
        // Centred with the same half sizes that OnMouseDown uses, so the hole lands where the
        // cutter is drawn.
        g->DrawImage(mCutterImage, pointer.x - mCutterHalfWidth, pointer.y - mCutterHalfHeight);
    } else if (gApp && gApp->GetCursor() == kCursorNone) {
        // Brings the pointer back only if it was hidden, so another cursor set elsewhere is left
        // alone.
        SetCursorKind(kCursorPointer);
    }
    Minigame::DrawOverlayLayer(g, priority);
}

void CutDough::OnMouseDown(int x, int y, int clickCode) {
    Minigame::OnMouseDown(x, y, clickCode);
    if (clickCode < 0 || !mSheetReady || !mSheet || !mSheetImage || !mHoleImage || IsFinished())
        return;
    const Rect sheet(mSheet->mX, mSheet->mY, mSheet->mWidth, mSheet->mHeight);
    if (!sheet.Contains(x, y))
        return;
    // The press must stay half a cutter from each edge: on a 400 wide sheet at x 100 with a half
    // width of 30, x may run from 130 to about 470. A press at 120 still punches but is bad.
    const Rect inner(sheet.x + mCutterHalfWidth, sheet.y + mCutterHalfHeight,
                     sheet.width - 2 * mCutterHalfWidth, sheet.height - 2 * mCutterHalfHeight);
    bool bad = !inner.Contains(x, y);
    // The hole is punched in every case; it is bad where it meets dough already gone.
    if (compositing::Punch(*mSheetImage, *mHoleImage, x - mCutterHalfWidth - sheet.x,
                           y - mCutterHalfHeight - sheet.y))
        bad = true;
    MarkDirty();
    if (bad) {
        ShowUpsetChef();
        return;
    }
    ++mGoodCuts;
    if (gGameApp)
        gGameApp->PlaySampleAtPan(mCutSound, 0);
    ShowHappyChef();
    AddSuccess();
    UpdateTitle();
    // The goal ends the step at once, even with sheets left. A bad cut has returned earlier and
    // does not count towards it.
    if (mGoodCuts == mGoal)
        NextScriptStep();
}

void CutDough::UpdateTitle() {
    if (!mSkillTest)
        mTitleText = FormatTextWithInt(LocalizationTable.Get(L"cut-dough_cook_msg"), mGoal - mGoodCuts);
}

// The names must match those the constructor looks up, the "_hole" suffix included.
void CutDough::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (step.empty())
        return;
    RequireRecipeImage(step.front().Get(L"food"));
    RequireRecipeImage(step.front().Get(L"cutter"));
    RequireRecipeImage(step.front().Get(L"cutter") + L"_hole");
}

} // namespace larkmead
