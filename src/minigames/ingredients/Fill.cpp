/*
 * Runs a filling step in which trays slide in and the player squeezes a bag over one cell after
 * another. UpdateSelf drives it through mState: it waits for a tray to stop, then for a press on
 * the bag, fills while the press lasts and takes the release as the end of the cell. NextCell
 * scores the cell just left and sets up the next, and calls NextTray when the tray has no more.
 * What became of the cells is kept beyond their trays for GetResultImages.
 */
#include "minigames/ingredients/Fill.h"

#include "app/GameApp.h"
#include "cooking/SqueezeBag.h"
#include "cooking/VerticalMeter.h"
#include "data/RecipeStats.h"
#include "platform/os/Numeric.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf8.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>

namespace larkmead {

namespace {

constexpr int kCellFrames = 3;
constexpr int kMarkDelay = 50;
constexpr int kMarkFade = 50;

} // namespace

Fill::Fill(RecipeRun* run) : Minigame(run, true) {
    mFillSpeed = GetParamFloat(L"fill-speed");
    mTraySpeed = GetParamInt(L"tray-speed");
    mOverfillSound = GetParamSound(L"sound");
    mTraysLeft = GetIntAttribute(L"count");
    mMeterDx = GetIntAttribute(L"meter-x");
    mMeterDy = GetIntAttribute(L"meter-y");
    mBagDy = GetIntAttribute(L"bag-dy");
    mFoodImage = GetRequiredImage(GetAttribute(L"food"));
    if (mFoodImage)
        mFoodImage->SetColumns(kCellFrames);
    const int cols = GetIntAttributeOr(L"cols", 1);
    const int rows = GetIntAttributeOr(L"rows", 1);
    SetProgressBarHud(true, std::max(cols, 0) * std::max(rows, 0) * std::max(mTraysLeft, 0));

    mMeter = new VerticalMeter(0, 0, 0);
    mMeter->AddZone(GetRequiredImage(L"meter_green"), GetDoubleAttribute(L"good-min"));
    mMeter->AddZone(GetRequiredImage(L"meter_red"), GetDoubleAttribute(L"good-max"));
    mMeter->SetVisible(false);
    AddWidget(mMeter);
    NextTray();
}

Fill::~Fill() = default;

// The count drops in UpdateSelf when a tray has stopped, not here. With two trays it goes from 2
// to 1 and then to 0 as they arrive; the call after the second finds 0 and brings nothing, and
// once that tray has left, the count becomes -1 and the step ends.
void Fill::NextTray() {
    mState = kWaitingForTray;
    if (mTray) {
        if (mBag)
            mBag->SetVisible(false);
        mMeter->SetVisible(false);
        SendOut(mTray, mTraySpeed);
        // The tray leaving takes its bag and cells along. It stays the tray until the next one comes in, so
        // that after the last one the step waits for it to be gone.
        mBag = nullptr;
    }
    mCells.clear();
    if (mTraysLeft == 0)
        return;
    mTray = BringIn(GetRequiredImage(GetAttribute(L"tray")), GetIntAttribute(L"tray-x"),
                    GetIntAttribute(L"tray-y"), mTraySpeed);

    mBag = new SqueezeBag(mWidth, mHeight, GetParamImage(L"bag"), GetParamInt(L"bag-dx"),
                          GetParamInt(L"bag-dy"));
    mBag->SetVisible(false);
    mTray->AddWidget(mBag);

    const int cols = GetIntAttributeOr(L"cols", 1);
    const int rows = GetIntAttributeOr(L"rows", 1);
    const int width = mFoodImage ? mFoodImage->GetFrameWidth() : 0;
    const int height = mFoodImage ? mFoodImage->GetFrameHeight() : 0;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int x = GetIntAttribute(L"food-x") + c * GetIntAttribute(L"food-dx");
            const int y = GetIntAttribute(L"food-y") + r * GetIntAttribute(L"food-dy");
            auto* cell = new DynamicWidget(x - width / 2, y - height / 2, mFoodImage, 1);
            cell->mMouseVisible = false;
            mTray->AddWidget(cell);
            mCells.push_back(cell);
            // mAllCells and mAllCellFrames must grow together, since one index serves both.
            mAllCells.push_back(cell);
            mAllCellFrames.push_back(kEmpty);
        }
    }
}

void Fill::UpdateSelf() {
    Minigame::UpdateSelf();
    if (mTraysLeft < 0 || IsFinished())
        return;
    if (mState == kWaitingForTray) {
        if (mTray && mTray->IsMoving())
            return;
        if (mTraysLeft-- == 0) {
            // Whatever elements follow the step's own, the step is over.
            while (NextScriptStep()) {
            }
            return;
        }
        if (mBag)
            mBag->SetVisible(true);
        mCell = -1;
        // Set before NextCell, which may go straight on to NextTray and its kWaitingForTray; set
        // afterwards, it would overwrite that state. The release below keeps the same order.
        mState = kReady;
        NextCell();
        return;
    }
    if (!mBag || mCell < 0 || mCell >= static_cast<int>(mCells.size()))
        return;
    if (mState == kReady) {
        if (!mBag->mIsDown)
            return;
        mState = kSqueezing;
    } else if (!mBag->mIsDown) {
        // Letting go ends the cell whatever its level, so a cell cannot be topped up with a second
        // press.
        mState = kReady;
        NextCell();
        return;
    }
    mFill = std::min(mFill + mFillSpeed, 1.0);
    mMeter->SetValue(mFill);
    DynamicWidget* cell = mCells[mCell];
    const int frame = cell->GetFrame();
    // The frame follows the meter's zone by at most one step a tick and never goes back, so the
    // overfill sound plays once for a cell.
    if (frame < kOverfilled && mMeter->GetZoneIndex() > frame) {
        cell->SetFrame(frame + 1);
        // The present tray's cells are the last ones in mAllCells. With six cells a tray, cell 2
        // of the second tray is 12 - 6 + 2 = 8.
        mAllCellFrames[mAllCells.size() - mCells.size() + mCell] = frame + 1;
        if (frame + 1 == kOverfilled && gGameApp)
            gGameApp->PlaySampleAtPan(mOverfillSound, 0);
    }
    mBag->SetSqueeze(mFill);
}

void Fill::NextCell() {
    // The first call for a tray comes with mCell at -1 and scores nothing.
    if (mCell >= 0 && mCell < static_cast<int>(mCells.size())) {
        DynamicWidget* cell = mCells[mCell];
        // Too little and too much both count as a mistake.
        const bool good = cell->GetFrame() == kFilled;
        if (good) {
            AddSuccess();
            ShowHappyChef();
        } else {
            AddMistake();
            ShowUpsetChef();
        }
        auto* mark = new FadeWidget(0, 0, GetRequiredImage(good ? L"checkmark_hud" : L"error_hud"),
                                    kMarkDelay, kMarkFade);
        mark->Move((cell->mWidth - mark->mWidth) / 2, (cell->mHeight - mark->mHeight) / 2);
        cell->AddWidget(mark);
    }
    ++mCell;
    mFill = 0;
    if (mCell >= static_cast<int>(mCells.size())) {
        NextTray();
        return;
    }
    DynamicWidget* cell = mCells[mCell];
    const double scale = cell->GetScaleY();
    // The lower edge of a cell scaled about its middle: with a height of 80 and a scale of 0.5, 40
    // for the scaled height and 20 for the gap above it put the edge 60 below mY.
    const int bottom =
        cell->mY + TruncateToInt(cell->mHeight * scale) + TruncateToInt(cell->mHeight * (1 - scale) / 2);
    // The bag's own offsets, from the definition, place its nozzle on that point.
    mBag->PlaceAt(cell->mX + cell->mWidth / 2, bottom + mBagDy);
    mBag->SetSqueeze(0);

    // The meter belongs to the step and the cell to the tray, so the tray's position is added
    // here; the bag, a child of the tray, needs no such shift.
    mMeter->Move(mTray->mX + cell->GetScaledRight() + mMeterDx,
                 mTray->mY + mMeterDy + cell->mY + cell->mHeight / 2 - mMeter->mHeight / 2);
    mMeter->SetValue(0);
    BringToFront(mMeter);
    mMeter->SetVisible(true);
    mTray->PutBehind(mBag, cell);
}

void Fill::GetResultImages(std::vector<Image*>& images) {
    if (!gApp || !mFoodImage)
        return;
    const int width = mFoodImage->GetFrameWidth();
    const int height = mFoodImage->GetFrameHeight();
    const auto copyFrame = [&](int frame) {
        // The step owns the copies and the caller gets plain pointers, which are valid as long as
        // mResultImages holds them.
        mResultImages.emplace_back(gApp->CopyImageRect(mFoodImage, {frame * width, 0, width, height}));
        images.push_back(mResultImages.back().get());
    };
    // A cell that has gone with its tray is read from the frame recorded for it.
    for (size_t i = 0; i < mAllCells.size(); ++i)
        copyFrame(mAllCells[i] ? mAllCells[i]->GetFrame() : mAllCellFrames[i]);
    if (mTraysLeft > 0) {
        // Read from the step's own element: the script may have moved on by now.
        const ScriptElement& step = GetStepAttributes();
        // A missing attribute counts as 1, like the defaults in NextTray, while an unreadable or
        // negative one counts as 0 and adds no pictures.
        const auto countOf = [&](const wchar_t* name) {
            return step.Has(name) ? std::max(text::ToInt(text::ToUtf8(step.Get(name))).value_or(0), 0) : 1;
        };
        const int cols = countOf(L"cols");
        const int rows = countOf(L"rows");
        for (int i = 0; i < cols * rows * mTraysLeft; ++i)
            copyFrame(kEmpty);
    }
}

void Fill::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (!step.empty()) {
        for (const wchar_t* name : {L"tray", L"food"}) {
            // An image the step does not name is skipped, while the meter's pictures are required
            // in any case.
            if (const std::wstring& image = step.front().Get(name); !image.empty())
                RequireRecipeImage(image);
        }
    }
    for (const wchar_t* name : {L"meter_yellow", L"meter_green", L"meter_red", L"meter_indicator"})
        RequireRecipeImage(name);
}

} // namespace larkmead
