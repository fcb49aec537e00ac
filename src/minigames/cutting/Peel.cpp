/*
 * Lets the player strip the skin off a row of foods with downward strokes. Peel turns pointer
 * positions into coordinates local to the present food, and PeeledFood stamps them into a canvas
 * that its UpdateSelf uses at intervals to erase the peel layer. A finished side starts a spin to
 * the next one; after the last side the food disables itself and slides off, which is the sign for
 * Peel to bring another. The step ends when the last food is removed from the widget tree.
 */
#include "minigames/cutting/Peel.h"

#include "app/AppBase.h"
#include "app/Cursor.h"
#include "cooking/Compositing.h"
#include "data/Parser.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/Motion.h"
#include "widgets/RequiredAssets.h"

#include <algorithm>
#include <cmath>

namespace larkmead {

namespace {

constexpr int kFoodLooks = 3;

void SetCursorKind(int kind) {
    if (gApp)
        gApp->SetCursor(kind);
}

// The result is never null: without an image it is an empty one. The copy matters because
// UpdateSelf mirrors mSource in place, which must not alter the shared picture that later foods
// load.
std::unique_ptr<Image> CopyOf(Image* image) {
    if (!image)
        return std::make_unique<Image>();
    return compositing::CopyRect(*image, Rect(0, 0, image->GetWidth(), image->GetHeight()));
}

} // namespace

// The food.

PeeledFood::PeeledFood(int x, int y, const std::wstring& food, int tolerance, int sides, int spinSpeed,
                       const std::vector<PeelerView>& peelers, int peelSound, int soundDelay,
                       double threshold)
    : DynamicWidget(x, y, GetRequiredImage(food + L"_peeled"), 1, kFoodLooks), mPeelers(peelers),
      mTolerance(tolerance), mSidesLeft(sides), mSpinSpeed(std::max(spinSpeed, 1)), mPeelSound(peelSound),
      mSoundDelay(soundDelay) {
    if (Image* peeled = GetRequiredImage(food + L"_peeled"))
        mWidth = peeled->GetFrameWidth();
    const int left = x - mWidth / 2;
    // x is the food's centre. At x 400 with a food 200 wide and a screen 800 wide, it starts at
    // 1100 and slides to 300.
    Move(left + GetScreenRect().width, y);
    MoveTo(left, y, 0, 0, false, kAutoSpeed);
    mMouseVisible = false;
    mMask = GetRequiredImage(L"peel_mask");
    for (int i = 0; i < static_cast<int>(mPeelers.size()); ++i) {
        if (mPeelers[i].isDefault) {
            mDefaultPeeler = i;
            break;
        }
    }
    mSource = CopyOf(GetRequiredImage(food + L"_unpeeled"));
    // This is the peel that may remain, so a lower threshold asks for more work: 0.1 of an alpha
    // sum of 50000 finishes a side at 5000 or less.
    mTarget = threshold * static_cast<double>(compositing::SumAlpha(*mSource));
    ResetSide();
}

PeeledFood::~PeeledFood() = default;

// Expects mSource to be ready and the previous layer widget to be detached already. The new widget
// owns the layer image; mLayer merely points at it.
void PeeledFood::ResetSide() {
    mCanvas = compositing::MakeFilled(mSource->GetWidth(), mSource->GetHeight(), 0);
    auto layer = CopyOf(mSource.get());
    mLayer = layer.get();
    mLayerWidget = new DynamicWidget(0, 0, layer.release(), 1);
    mLayerWidget->TakeImageOwnership();
    mLayerWidget->mMouseVisible = false;
    AddWidget(mLayerWidget);
    mStroking = false;
}

Point PeeledFood::GetBrushOrigin(int x, int y) const {
    const int width = mMask ? mMask->GetWidth() : 0;
    const int height = mMask ? mMask->GetHeight() : 0;
    return {x - width / 2, y - height / 2};
}

void PeeledFood::Stamp(int x, int y) {
    // Strokes are refused while the food slides or turns. During a turn there is no layer widget,
    // and this keeps mPainted false so that UpdateSelf does not draw into the old layer.
    if (IsSpinning() || IsMoving())
        return;
    mLastX = x;
    mLastY = y;
    mStroking = true;
    if (mMask)
        compositing::StampOver(*mCanvas, *mMask, x, y);
    mPainted = true;
}

void PeeledFood::PeelTo(int x, int y) {
    if (IsSpinning() || IsMoving())
        return;
    if (mStroking) {
        // Only a downward stroke peels; going up moves where the stroke starts from.
        if (y < mLastY) {
            // Following the pointer upwards without painting lets the next downward stroke begin
            // at the new height instead of joining up with the old one.
            mLastX = x;
            mLastY = y;
            return;
        }
        const double angle = std::atan2(y - mLastY, x - mLastX);
        const double stepX = std::cos(angle) * mStep;
        const double stepY = std::sin(angle) * mStep;
        const auto notPassed = [](double at, double step, int end) {
            return step >= 0 ? at < end : at >= end;
        };
        // Stamp overwrites mLastX and mLastY, so the walk needs its own position. A walk cut off
        // by kMaxStampsPerMove leaves a gap before the closing stamp.
        double px = mLastX;
        double py = mLastY;
        for (int i = 0; i < kMaxStampsPerMove && (notPassed(px, stepX, x) || notPassed(py, stepY, y)); ++i) {
            Stamp(static_cast<int>(px), static_cast<int>(py));
            px += stepX;
            py += stepY;
        }
    }
    Stamp(x, y);
}

void PeeledFood::UpdateSelf() {
    DynamicWidget::UpdateSelf();
    if (mSpinTimer > 0) {
        --mSpinTimer;
        // The constructor keeps mSpinSpeed at 1 or more, so the remainder is defined. At a speed
        // of 4 the timer starts at 8 with frame 1, shows frame 2 at 4 and returns to frame 0 at 0.
        if (mSpinTimer % mSpinSpeed == 0) {
            SetFrame((GetFrame() + 1) % kFoodLooks);
            if (GetFrame() == 0) {
                // Round to the other side: the food is drawn mirrored, and so is its peel.
                Flip(false);
                // The source has to be mirrored before ResetSide, which copies the new side's peel
                // from it.
                if (gApp)
                    gApp->MirrorImage(mSource.get());
                ResetSide();
            }
        }
    }
    if (!mPainted)
        return;
    if (++mEvalTimer < kEvaluationPeriod)
        return;
    mEvalTimer = 0;
    mPainted = false;
    const int64_t left =
        compositing::RevealLayer(*mLayer, *mSource, *mCanvas, compositing::Coverage::kMarked, true);
    MarkDirty();
    if (static_cast<double>(left) > mTarget)
        return;
    // With 2 sides, the first one finished leaves 1 and starts the spin; the second leaves 0 and
    // sends the food away.
    if (--mSidesLeft <= 0) {
        // Peel::UpdateSelf watches this flag to bring the next food, and drags skip a disabled
        // food while it slides out.
        SetDisabled(true);
        MoveTo(-mWidth, kKeep, 0, 0, true, kAutoSpeed);
        return;
    }
    mLayerWidget->RemoveFromParent();
    mLayerWidget = nullptr;
    mSpinTimer = 2 * mSpinSpeed;
    SetFrame(1);
}

void PeeledFood::DrawPeeler(Graphics* g, int x, int y) {
    if (mPeelers.empty())
        return;
    // Left third, middle third (the view marked as the default, else the first), right third.
    const int a = x - GetAbsolutePosition().x;
    const int last = static_cast<int>(mPeelers.size()) - 1;
    // For a food 300 wide, an offset of 50 from its left edge gives view 0, 150 the default view
    // and 250 view 2, or the last view if there are fewer. A pointer left of the food also gets
    // view 0.
    int index = 0;
    if (a >= 2 * mWidth / 3)
        index = std::min(2, last);
    else if (a >= mWidth / 3)
        index = mDefaultPeeler >= 0 ? mDefaultPeeler : 0;
    const PeelerView& view = mPeelers[index];
    if (view.image)
        g->DrawImage(view.image, x + view.dx - view.image->GetWidth() / 2, y + view.dy);
}

// The step.

Peel::Peel(RecipeRun* run) : Minigame(run, true) {
    const ScriptElement& step = GetStepAttributes();
    mTolerance = GetParamInt(L"tolerance");
    mSpinSpeed = GetParamInt(L"spin-speed");
    mFoodY = ParseInt(step.Get(L"y"));
    mCount = ParseInt(step.Get(L"count"));
    mPeelSound = GetParamSound(L"sound");
    mSoundDelay = GetParamInt(L"sound-delay");
    mThreshold = step.Has(L"target-threshold") ? ParseFloat(step.Get(L"target-threshold"))
                                               : GetParamFloat(L"target-threshold");
    mFoodName = step.Get(L"food");
    SetChecklistHud(std::max(mCount, 0), GetRequiredImage(L"icon_" + mFoodName), true);
    const ScriptElements& parameters = mDefinition->parameters;
    // The peeler views are the parameter elements that follow the one at mParamIndex, taken in
    // order from left to right.
    for (size_t i = static_cast<size_t>(mParamIndex) + 1; i < parameters.size(); ++i) {
        const ScriptElement& element = parameters[i];
        mPeelers.push_back({GetRequiredImage(element.Get(L"image")), ParseInt(element.Get(L"dx")),
                            ParseInt(element.Get(L"dy")), element.Get(L"default") == L"true"});
    }
    if (mPeelers.size() < 3 || std::ranges::none_of(mPeelers, &PeelerView::isDefault))
        os::LogWarning("minigames.xml: the peeling step \"" + text::ToUtf8(mDefinition->name) +
                       "\" wants three peeler views, the middle one marked default=\"true\"");
    NextFood();
}

void Peel::NextFood() {
    ++mIndex;
    // With mCount 2, index 0 brings a food, index 1 brings the second and marks one as done, and
    // index 2 just marks. mFood then still points at the last food until RemoveWidget clears it.
    if (mIndex < mCount) {
        mFood = new PeeledFood(mWidth / 2, mFoodY, mFoodName, mTolerance, mSides, mSpinSpeed, mPeelers,
                               mPeelSound, mSoundDelay, mThreshold);
        AddWidget(mFood);
    }
    if (mIndex >= 1)
        MarkItem(true, -1);
}

void Peel::RemoveWidget(Widget* widget) {
    Minigame::RemoveWidget(widget);
    // Earlier foods are removed too, but mFood has moved on to their successor by then, so they do
    // not end the step. The pointer is compared, not dereferenced.
    if (widget && widget == mFood) {
        // The last food has gone; nothing may look at it any more.
        mFood = nullptr;
        mDragging = false;
        NextScriptStep();
    }
}

void Peel::UpdateSelf() {
    Minigame::UpdateSelf();
    if (!mFood) {
        // A step without foods has nothing to peel.
        if (mCount <= 0 && !IsFinished())
            NextScriptStep();
        return;
    }
    if (mFood->mDisabled && mIndex < mCount)
        NextFood();
}

void Peel::OnMouseDown(int x, int y, int clickCode) {
    Minigame::OnMouseDown(x, y, clickCode);
    if (clickCode >= 0)
        mDragging = true;
}

void Peel::OnMouseDrag(int x, int y) {
    Minigame::OnMouseDrag(x, y);
    if (!IsPlaying() || !mFood || mFood->mDisabled)
        return;
    SetCursorKind(kCursorNone);
    const Point corner = mFood->GetAbsolutePosition();
    // With the food at (300, 200), the pointer at (350, 260) and a mask of 40 by 40, the local
    // point is (50, 60) and the stamp's corner (30, 40).
    const Point origin = mFood->GetBrushOrigin(x - corner.x, y - corner.y);
    mFood->PeelTo(origin.x, origin.y);
}

void Peel::OnMouseUp(int x, int y) {
    Minigame::OnMouseUp(x, y);
    mDragging = false;
    if (mFood)
        mFood->mStroking = false;
    SetCursorKind(kCursorPointer);
}

void Peel::DrawOverlayLayer(Graphics* g, int priority) {
    Minigame::DrawOverlayLayer(g, priority);
    if (mDragging && mFood && !mFood->mDisabled) {
        const Point newest = GetNewestMousePoint();
        mFood->DrawPeeler(g, newest.x, newest.y);
    }
}

int Peel::GetScore() {
    if (mCounted)
        return Minigame::GetScore();
    // A skill test keeps no checklist: each food peeled was counted as a success instead.
    const int entries = mSkillTest ? mItemCount : static_cast<int>(mChecklist.size());
    const int correct = mSkillTest ? mSuccessCount
                                   : static_cast<int>(std::ranges::count(
                                         mChecklist, static_cast<int>(kItemDone), &ChecklistEntry::state));
    // Without foods nothing was peeled.
    if (entries == 0)
        return 0;
    if (correct == entries)
        return 100;
    // One food short still earns half: of 4 foods, 4 peeled give 100, 3 give 50 and 2 give 0.
    return correct == entries - 1 ? 50 : 0;
}

void Peel::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    if (step.empty())
        return;
    const std::wstring food = step.front().Get(L"food");
    RequireRecipeImage(L"icon_" + food);
    RequireRecipeImage(food + L"_peeled");
    RequireRecipeImage(food + L"_unpeeled");
}

} // namespace larkmead
