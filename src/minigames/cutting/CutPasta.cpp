/*
 * Runs a step in which sheets slide in and are cut by dragging a wheel along a fixed list of
 * lines; ravioli add a filling and a covering sheet. The constructor builds the lines once, in
 * screen coordinates for a sheet at rest, and calls NextSheet. From there mPhase drives the order:
 * UpdateSelf notices the end of a slide or drop, OnButtonPress starts the cutting, and NextLine
 * puts out one PastaCutter at a time. A finished cutter removes itself, and RemoveWidget answers
 * with the next line or, after the last one, the next sheet.
 */
#include "minigames/cutting/CutPasta.h"

#include "cooking/Path.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/Icon.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr int kSideCutterX = 600;
constexpr int kSideCutterY = 200;
constexpr int kArrowOffsetX = 110;
/// How far the cutter's leading point lies ahead of its position.
constexpr int kLead = 20;

} // namespace

// The cutter.

PastaCutter::PastaCutter(int x1, int y1, int x2, int y2, DynamicWidget* sheet)
    : DraggableWidget(0, 0, GetRequiredImage(L"pastacutter_top"), -1), mSheet(sheet), mVertical(x1 == x2) {
    Image* cutter = mUpImage;
    const int cw = WidthOf(cutter);
    const int ch = HeightOf(cutter);
    Image* mark = GetRequiredImage(L"cut_pasta_line");
    const int iw = std::max(WidthOf(mark), 1);
    const int ih = std::max(HeightOf(mark), 1);
    if (mVertical) {
        // The wheel picture lies along a horizontal line, so a vertical one swaps width and
        // height. The box starts kLead before the line: for y from 100 to 400, mY runs from 80 to
        // 380 and the leading point covers 100 to 400.
        Resize(x1 - ch / 2, y1 - kLead, ch, cw);
        mEndX = mX;
        mEndY = y2 - kLead;
        LinePath::BuildArrowImage(mWidth / 2, 60, mWidth / 2, 150, false, mHintArrow, mHintTransform,
                                  L"directionalarrow");
        // Marks are laid end to end in the sheet's own coordinates: 300 pixels with a 32 pixel
        // mark take 10 pieces. Each begins with a clip of no height, so nothing shows until
        // RevealMarks extends it.
        for (int d = 0; d < y2 - y1; d += ih) {
            auto* piece = new DynamicWidget(x1 - sheet->mX - iw / 2, y1 + d - sheet->mY, mark, 1);
            piece->SetClipRect(piece->mX, piece->mY, piece->mX + iw, piece->mY, true);
            mLineMarks.push_back(piece);
        }
    } else {
        Resize(x1 - kLead, y1 - ch / 2, cw, ch);
        mEndX = x2 - kLead;
        mEndY = mY;
        LinePath::BuildArrowImage(60, mHeight / 2, 150, mHeight / 2, false, mHintArrow, mHintTransform,
                                  L"directionalarrow");
        for (int d = 0; d < x2 - x1; d += ih) {
            auto* piece = new DynamicWidget(x1 + d - sheet->mX, y1 - sheet->mY - iw / 2, mark, 1);
            // The mark is square, so its turn keeps it where it is.
            piece->RotateBy(90, 0);
            piece->SetClipRect(piece->mX, piece->mY, piece->mX, piece->mY + ih, true);
            mLineMarks.push_back(piece);
        }
    }
    for (DynamicWidget* piece : mLineMarks)
        sheet->AddWidget(piece);
    // The bounds hold the allowed positions, not the wheel's area. Across the line they are 1
    // pixel wide, which leaves no room for sideways movement.
    mBounds = {mX, mY, mEndX - mX + 1, mEndY - mY + 1};
    mDragEnabled = true;
}

PastaCutter::~PastaCutter() = default;

void PastaCutter::Draw(Graphics* g) {
    if (Image* image = mUpImage) {
        Transform turn;
        if (mVertical)
            turn.RotateDegrees(-90);
        g->DrawImageTransformedFloat(image, turn, mWidth / 2.0f, mHeight / 2.0f);
    }
    if (mHintArrow && !mIsDown)
        g->DrawImageTransformed(mHintArrow.get(), mHintTransform);
}

void PastaCutter::OnMouseDrag(int x, int y) {
    DraggableWidget::OnMouseDrag(x, y);
    // Only forward along the line.
    mBounds = {mX, mY, std::max(mEndX - mX + 1, 1), std::max(mEndY - mY + 1, 1)};
    RevealMarks();
    // Both sides are down to 1 at the end point. The removal comes last, after the marks have been
    // uncovered for the final position.
    if (mBounds.width + mBounds.height <= 2)
        RemoveFromParent();
}

void PastaCutter::RevealMarks() {
    for (DynamicWidget* piece : mLineMarks) {
        // The clip is in sheet coordinates: with mY at 180 and the sheet at 50, the cut shows down
        // to 180 + 20 - 50 = 150.
        if (mVertical)
            piece->SetClipRect(piece->mX, piece->mY, piece->mX + piece->mWidth, mY + kLead - mSheet->mY,
                               true);
        else
            piece->SetClipRect(piece->mX, piece->mY, mX + kLead - mSheet->mX, piece->mY + piece->mHeight,
                               true);
    }
}

// The step.

CutPasta::CutPasta(RecipeRun* run) : CutPasta(run, false) {}

CutPasta::CutPasta(RecipeRun* run, bool ravioli) : Minigame(run, false), mRavioli(ravioli) {
    // Pasta takes its layout from the step, ravioli from the definition.
    const auto layout = [&](const std::wstring& name) {
        return ravioli ? GetParamInt(name) : GetIntAttribute(name);
    };
    const std::wstring grid = ravioli ? L"ravioli" : L"pasta";
    mCount = GetIntAttribute(L"count");
    mCols = std::max(layout(L"cols"), 0);
    mRows = std::max(layout(L"rows"), 0);
    mFoodX = layout(L"food-x");
    mFoodY = layout(L"food-y");
    mGridX = layout(grid + L"-x");
    mGridY = layout(grid + L"-y");
    mGridDx = layout(grid + L"-dx");
    mGridDy = layout(grid + L"-dy");
    mSheetImage = GetRequiredImage(ravioli ? GetParamString(L"image") : GetAttribute(L"image"));
    if (ravioli)
        mFillingImage = GetRequiredImage(GetAttribute(L"filling"));
    const int marginTop = layout(L"margin-top");
    const int marginBottom = layout(L"margin-bottom");
    const int marginLeft = layout(L"margin-left");
    const int marginRight = layout(L"margin-right");

    SetProgressBarHud(true, std::max(mCount, 1));

    Image* side = GetRequiredImage(L"pastacutter_side");
    mSideCutter = new Icon(kSideCutterX, kSideCutterY, side, 0);
    mSideCutter->mListener = this;
    mSideCutter->SetVisible(false);
    AddWidget(mSideCutter);
    Image* arrow = GetRequiredImage(L"arrow_right");
    mArrow = new DynamicWidget(mSideCutter->mX - kArrowOffsetX,
                               mSideCutter->mY + mSideCutter->mHeight / 2 - HeightOf(arrow) / 2, arrow, 1);
    mArrow->SetVisible(false);
    mArrow->mMouseVisible = false;
    AddWidget(mArrow);

    const int width = WidthOf(mSheetImage);
    const int height = HeightOf(mSheetImage);
    // There is one more line than columns, starting from the right: two columns 50 apart with the
    // leftmost line at 110 give x 210, 160 and 110. NextLine follows this order.
    for (int n = mCols; n >= 0; --n) {
        const int x = mFoodX + mGridX + n * mGridDx;
        mLines.push_back({x, mFoodY + marginTop, x, mFoodY + height - marginBottom});
    }
    for (int i = 0; i <= mRows; ++i) {
        const int y = mFoodY + mGridY + i * mGridDy;
        mLines.push_back({mFoodX + marginLeft, y, mFoodX + width - marginRight, y});
    }
    NextSheet();
}

CutPasta::~CutPasta() = default;

void CutPasta::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    Minigame::ListImages(parameters, step);
    for (const wchar_t* name : {L"pastacutter_side", L"pastacutter_top", L"cut_pasta_line"})
        RequireImage(name);
}

// Both starts the step and closes each sheet. The index is -1 on the first call, so no success is
// counted then; with three sheets, the fourth call counts the last one and ends the step.
void CutPasta::NextSheet() {
    if (mSheetIndex >= 0) {
        AddSuccess();
        ShowHappyChef();
    }
    ++mSheetIndex;
    if (mSheetIndex >= mCount) {
        NextScriptStep();
        return;
    }
    if (DynamicWidget* cut = mRavioli ? mTopSheet : mSheet)
        cut->MoveTo(kKeep, kKeep, -mWidth, 0, true, -1);
    mTopSheet = nullptr;
    mSheet = new DynamicWidget(mFoodX + mWidth, mFoodY, mSheetImage, 1);
    AddWidget(mSheet);
    PutBehind(mSheet, mSideCutter);
    // The sheet was placed one screen width to the right, so this relative move brings it to rest
    // at mFoodX, where the lines expect it.
    mSheet->MoveTo(kKeep, kKeep, -mWidth, 0, false, -1);
    if (mRavioli) {
        for (int c = 0; c < mCols; ++c) {
            for (int r = 0; r < mRows; ++r)
                mSheet->AddWidget(
                    new DynamicWidget(mGridX + c * mGridDx, mGridY + r * mGridDy, mFillingImage, 1, 2));
        }
    }
    mPhase = kSliding;
}

void CutPasta::NextLine() {
    ++mLineIndex;
    if (mLineIndex >= static_cast<int>(mLines.size())) {
        NextSheet();
        return;
    }
    const std::array<int, 4>& line = mLines[mLineIndex];
    auto* cutter = new PastaCutter(line[0], line[1], line[2], line[3], mRavioli ? mTopSheet : mSheet);
    cutter->mListener = this;
    mCutter = cutter;
    AddWidget(cutter);
}

void CutPasta::RemoveWidget(Widget* widget) {
    // Compared before the base call, as the weak reference may no longer lead to the widget
    // afterwards.
    const bool cutter = widget && widget == mCutter.Get();
    Minigame::RemoveWidget(widget);
    // Other removals, or one outside the cutting phase or after the end, must not put out a new
    // cutter.
    if (cutter && mPhase == CuttingPhase() && !IsFinished())
        NextLine();
}

void CutPasta::ShowSideCutter() {
    BringToFront(mSideCutter);
    BringToFront(mArrow);
    mSideCutter->SetVisible(true);
    mArrow->SetVisible(true);
    mArrow->Flash(50, 0, -20);
    mPhase = WaitingPhase();
    StartIntro();
}

void CutPasta::UpdateSelf() {
    Minigame::UpdateSelf();
    if (IsFinished() || !mSheet)
        return;
    if (mPhase == kSliding && !mSheet->IsMoving()) {
        if (!mRavioli) {
            ShowSideCutter();
            return;
        }
        // The top sheet drops onto the filling.
        mTopSheet = new DynamicWidget(mFoodX, mFoodY, mSheetImage, 1);
        AddWidget(mTopSheet);
        PutBehind(mTopSheet, mSideCutter);
        mTopSheet->MultiplyScale(2, 2);
        mTopSheet->PulseScale(0.5, 0.5, 0.02);
        // This value is 1, the same as kWaiting for plain pasta, so a test on it must look at
        // mRavioli too.
        mPhase = CutRavioli::kDropping;
    } else if (mRavioli && mPhase == CutRavioli::kDropping && mTopSheet && !mTopSheet->IsMoving()) {
        mSheet->RemoveFromParent();
        // From here mSheet names the sheet to be cut. The old one has left with its filling, and
        // the packets below take the same grid places.
        mSheet = mTopSheet;
        Image* packet = GetRequiredImage(L"raviolipacket");
        for (int c = 0; c < mCols; ++c) {
            for (int r = 0; r < mRows; ++r)
                mTopSheet->AddWidget(new PassiveWidget(mGridX + c * mGridDx, mGridY + r * mGridDy, packet));
        }
        ShowSideCutter();
    }
}

// The index equals the number of sheets finished: of three, all done gives 100, two done gives 50,
// and fewer give 0.
int CutPasta::GetScore() {
    if (mSheetIndex == mCount)
        return 100;
    if (mSheetIndex == mCount - 1)
        return 50;
    return 0;
}

void CutPasta::OnButtonPress(int id) {
    Minigame::OnButtonPress(id);
    if (id != mSideCutter->mId || !mSideCutter->mVisible || mPhase != WaitingPhase())
        return;
    mSideCutter->SetVisible(false);
    mArrow->SetVisible(false);
    mPhase = CuttingPhase();
    // NextLine adds one first, so the lines start at 0 for each sheet.
    mLineIndex = -1;
    NextLine();
}

CutRavioli::CutRavioli(RecipeRun* run) : CutPasta(run, true) {}

void CutRavioli::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    CutPasta::ListImages(parameters, step);
    // The packet picture is looked up in the middle of play, when the top sheet has landed, so it
    // is required here in advance.
    RequireImage(L"raviolipacket");
    if (!step.empty())
        RequireImage(step.front().Get(L"filling"));
}

} // namespace larkmead
