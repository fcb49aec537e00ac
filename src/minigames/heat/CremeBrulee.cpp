/*
 * Lets the player brown a custard by holding a torch over it. While the torch is down, the step
 * stamps a mask into a heat map at the flame's hot point at fixed intervals, then recomputes three
 * overlay layers and the two bars from the whole map. The heat map is the lasting record; the
 * layers are derived from it. Drawing puts the plain custard down first and the layers over it.
 */
#include "minigames/heat/CremeBrulee.h"

#include "app/GameApp.h"
#include "cooking/Compositing.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/RequiredAssets.h"

namespace larkmead {

namespace {

constexpr int kCustardLooks = 4;
constexpr int kFlameFrameTime = 15;
constexpr uint32_t kWhiteArgb = 0xFFFFFFFF;

} // namespace

// The torch.

Blowtorch::Blowtorch(int x, int y, int topY, int rangeY)
    : DraggableWidget(x, y, GetRequiredImage(L"kitchentorch"), -1) {
    mDragEnabled = true;
    // 96 is mFlameY + mHotY (71 + 25), the distance from the torch's corner down to its hot point.
    // Changing either offset means changing this number too.
    mBounds.y = topY - 96;
    mBounds.height = rangeY;
    mFlameImage = GetRequiredImage(L"kitchentorch_flame");
    if (mFlameImage)
        mFlameImage->SetColumns(2);
    mTorchSound = LookupSoundId(L"stovetopmed");
}

void Blowtorch::UpdateSelf() {
    DraggableWidget::UpdateSelf();
    // One column stands in for a missing picture, so the modulo below does not divide by zero.
    const int columns = mFlameImage ? mFlameImage->GetColumns() : 1;
    // With two columns the timer runs from 0 to 29: 0 to 14 show the first frame, 15 to 29 the
    // second.
    mFlameTimer = (mFlameTimer + 1) % (columns * kFlameFrameTime);
    if (mIsDown)
        MarkDirty();
}

void Blowtorch::Draw(Graphics* g) {
    // Drawn before the torch, so the torch covers the flame where they overlap.
    if (mIsDown && mFlameImage)
        g->DrawImageFrame(mFlameImage, mFlameX, mFlameY, mFlameTimer / kFlameFrameTime);
    DraggableWidget::Draw(g);
}

void Blowtorch::OnMouseDown(int x, int y, int clickCode) {
    DraggableWidget::OnMouseDown(x, y, clickCode);
    if (gGameApp)
        gGameApp->StartLoopingSound(mTorchSound);
}

void Blowtorch::OnMouseUp(int x, int y) {
    DraggableWidget::OnMouseUp(x, y);
    if (gGameApp)
        gGameApp->StopLoopingSound(mTorchSound);
}

Point Blowtorch::GetHotPoint() const {
    const Point corner = GetAbsolutePosition();
    return {corner.x + mFlameX + mHotX, corner.y + mFlameY + mHotY};
}

// The step.

CremeBrulee::CremeBrulee(RecipeRun* run) : Minigame(run, true) {
    mTorchMask = GetRequiredImage(L"kitchentorch_mask");
    mShowHud = true;
    SetProgressBarHud(false, 1);
    mHalfThreshold = GetParamFloat(L"min-target");
    mFullThreshold = GetParamFloat(L"max-target");
    // The button's height is taken from the width: it stands at the middle of the left edge.
    mDoneButton = AddButton(70, mWidth / 2, L"Done");

    Image* custard = GetRequiredImage(L"torch_cremebrulee");
    if (custard) {
        custard->SetColumns(kCustardLooks);
        for (int i = 0; i < kCustardLooks; ++i)
            mFrames[i] = compositing::CopyRect(*custard, custard->GetFrameRect(i));
    } else {
        // Empty pictures let the code below use each frame without a null test.
        for (auto& frame : mFrames)
            frame = std::make_unique<Image>();
    }
    // Layer i belongs to frame i + 1, since frame 0 is the plain custard. The fill of 0 is fully
    // transparent, so nothing shows before the first heat.
    for (int i = 0; i < 3; ++i)
        mLayers[i] = compositing::MakeFilled(mFrames[i + 1]->GetWidth(), mFrames[i + 1]->GetHeight(), 0);
    mHeatMap = compositing::MakeFilled(mFrames[0]->GetWidth(), mFrames[0]->GetHeight(), kWhiteArgb);

    mCustardY = GetParamInt(L"food-y");
    mCustardX = (mWidth - mHeatMap->GetWidth()) / 2;
    mTotalAlpha = static_cast<double>(compositing::SumAlpha(*mFrames[0]));

    const int maskHeight = mTorchMask ? mTorchMask->GetHeight() : 0;
    // The upper limit lies half a mask above the custard, so the hot point can get past its top
    // edge.
    mTorch = new Blowtorch(GetParamInt(L"torch-x"), GetParamInt(L"torch-y"), mCustardY - maskHeight / 2,
                           custard ? custard->GetHeight() : 0);
    AddWidget(mTorch);
}

CremeBrulee::~CremeBrulee() = default;

void CremeBrulee::UpdateSelf() {
    Minigame::UpdateSelf();
    // After a stamp the timer is 4; three updates return here with 3, 2 and 1, and the fourth
    // stamps again. It also runs down with the torch up, so after a pause a new press marks at
    // once.
    if (mPaintTimer > 0 && --mPaintTimer > 0)
        return;
    if (!mTorch->mIsDown || !mTorchMask || !IsPlaying())
        return;
    const Point hot = mTorch->GetHotPoint();
    // The hot point is in screen coordinates; subtracting the custard's corner turns it into a
    // place on the heat map.
    compositing::StampOver(*mHeatMap, *mTorchMask, hot.x - mCustardX, hot.y - mCustardY);
    mPaintTimer = kPaintInterval;
    UpdateBrowning();
}

void CremeBrulee::UpdateBrowning() {
    Image* const sources[4] = {mFrames[0].get(), mFrames[1].get(), mFrames[2].get(), mFrames[3].get()};
    Image* const layers[3] = {mLayers[0].get(), mLayers[1].get(), mLayers[2].get()};
    const compositing::BrowningSums sums = compositing::Brown(sources, layers, *mHeatMap);
    // A custard picture with no opaque pixel has nothing to brown (and nothing to divide by).
    if (mTotalAlpha > 0) {
        // Both shares are measured against the plain custard's summed alpha: 600000 browned out of
        // 1000000 gives a progress of 0.6.
        SetProgress(static_cast<double>(sums.browned) / mTotalAlpha);
        SetMistakes(static_cast<double>(sums.burnt) / mTotalAlpha);
    }
    MarkDirty();
}

void CremeBrulee::Draw(Graphics* g) {
    Minigame::Draw(g);
    g->DrawImage(mFrames[0].get(), mCustardX, mCustardY);
    for (const auto& layer : mLayers)
        g->DrawImage(layer.get(), mCustardX, mCustardY);
}

void CremeBrulee::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    // The finished test keeps a further click from advancing the script after the end.
    if (mDoneButton && id == mDoneButton->mId && !IsFinished())
        NextScriptStep();
}

void CremeBrulee::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& /*step*/) {
    RequireRecipeImage(L"torch_cremebrulee");
}

} // namespace larkmead
