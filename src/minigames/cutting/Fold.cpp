/*
 * Adds tracing and painting commands to a scripted minigame; painting makes a picture appear under
 * the player's strokes. BeginPainting swaps the object's picture for an empty one and keeps the
 * original as the source. Mouse presses, drags and animation signals pass through Stamp, which
 * marks the white mask mPaint and sets mDirty. UpdateSelf turns the mask into the visible result
 * at intervals and calls EndPainting once enough alpha is showing, which lets the script go on.
 */
#include "minigames/cutting/Fold.h"

#include "anim/AnimationWidget.h"
#include "app/AppBase.h"
#include "app/Cursor.h"
#include "app/DebugLog.h"
#include "cooking/Compositing.h"
#include "cooking/CookMenu.h"
#include "data/RecipeStats.h"
#include "platform/text/Format.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/Transform.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larkmead {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBrushColumns = 5;
constexpr int kTrailLength = 3;

void SetCursorKind(int kind) {
    if (gApp)
        gApp->SetCursor(kind);
}

} // namespace

Fold::Fold(RecipeRun* run) : ScriptedMinigame(run, true, false) {
    mStampSpacing = GetParamFloat(L"interpolate-rate");
    for (const wchar_t* tag : {L"trace", L"trace-circle", L"marinate"})
        mProgressTags.insert(tag);
    ResizeMouseTrail(kTrailLength);
}

Fold::~Fold() = default;

bool Fold::HandleCustomCommand(std::wstring& tag) {
    const bool handled = ScriptedMinigame::HandleCustomCommand(tag);
    if (tag == L"trace") {
        AddLineTrace();
        return true;
    }
    if (tag == L"trace-circle") {
        AddCircleTrace();
        return true;
    }
    if (tag == L"marinate") {
        if (BeginPainting())
            return true;
        // Nothing could be painted: the script goes on, and nothing is counted for it.
        mLastTag.clear();
        tag.clear();
        return false;
    }
    return handled;
}

// Problems are reported before the failing exit, so a command lacking both object and mask gets
// both messages. Past that exit an object picture and a mask exist, and only then does the step
// begin to wait.
bool Fold::BeginPainting() {
    DynamicWidget* object = FindObject(L"id");
    Image* image = object ? object->mImage : nullptr;
    mStamp = GetImageAttribute(L"mask");
    if (!object) {
        ReportProblem(HasAttribute(L"id") ? L"there is no object \"" + GetAttribute(L"id") + L"\" to paint"
                                          : L"the attribute \"id\" is missing");
    } else if (!image) {
        ReportProblem(L"the object \"" + GetAttribute(L"id") + L"\" has no picture to paint");
    }
    if (!HasAttribute(L"mask"))
        ReportProblem(L"the attribute \"mask\" is missing");
    // A mask that names no picture has been reported by its lookup.
    if (!image || !mStamp)
        return false;
    SetWaitState(kPainting);
    mUpdateCounter = 0;
    mDirty = false;
    mBrush = HasAttribute(L"brush") ? GetImageAttribute(L"brush") : nullptr;
    if (mBrush && !GetBoolAttributeOr(L"rotate", false))
        mBrush->SetColumns(kBrushColumns);
    mBrushDx = GetIntAttributeOr(L"brush-dx", 0);
    mBrushDy = GetIntAttributeOr(L"brush-dy", 0);
    mDirection = kNoDirection;
    mSamples.clear();
    mMemory = GetIntAttributeOr(L"memory", 1);
    mCursorAnimation = nullptr;
    if (HasAttribute(L"animation")) {
        mCursorAnimation = new AnimationWidget(GetAttribute(L"animation"), 0, 0);
        mCursorAnimation->SetVisible(false);
        AddWidget(mCursorAnimation);
    }
    mShowCursor = GetBoolAttributeOr(L"show", true);
    mArrowName = GetAttribute(L"arrow");

    // Stamps are converted with this saved position, so the object must not move while it is being
    // painted.
    mObjectX = object->mX;
    mObjectY = object->mY;
    mObjectImage = image;
    if (mWidgetManager)
        mWidgetManager->ReleaseMouseButtons();
    mMouseDown = false;

    mPaint = compositing::MakeFilled(image->GetWidth(), image->GetHeight(), 0xFFFFFFFF);
    auto result = compositing::MakeFilled(image->GetWidth(), image->GetHeight(), 0);
    result->SetPremultiplied(image->IsPremultiplied());
    result->CopyFrameGrid(*image);
    const double total = static_cast<double>(compositing::SumAlpha(*image));
    // The tolerance is the share of the original alpha that must show: 0.9 of a total of 1,000,000
    // sets a target of 900,000.
    mTargetAlpha = GetDoubleAttribute(L"tolerance") * total;
    WriteLog(text::Format(L"Started marinating\nTotal alpha: %f\nTarget alpha: %f", total, mTargetAlpha));
    // mResult is a borrowed pointer. The object owns the picture from the next lines on, while
    // UpdateSelf keeps writing to it.
    mResult = result.get();
    object->ReplaceImage(result.release());
    object->TakeImageOwnership();
    return true;
}

void Fold::EndPainting() {
    WriteLog(L"Done marinating");
    if (mCursorAnimation) {
        mCursorAnimation->RemoveFromParent();
        mCursorAnimation = nullptr;
    }
    if (mWidgetManager)
        mWidgetManager->ReleaseMouseButtons();
    mMouseDown = false;
    Step(true);
}

Point Fold::StampPosition(int x, int y) const {
    const int width = mStamp ? mStamp->GetWidth() : 0;
    const int height = mStamp ? mStamp->GetHeight() : 0;
    return {x - width / 2, y - height / 2};
}

// Takes the mask's top left corner on the screen. The saved corner is where the next drag starts
// filling in, and mDirty leaves the picture update to UpdateSelf.
void Fold::Stamp(int x, int y) {
    mLastX = x;
    mLastY = y;
    if (mPaint && mStamp)
        compositing::StampOver(*mPaint, *mStamp, x - mObjectX, y - mObjectY);
    mDirty = true;
}

void Fold::OnMouseDown(int x, int y, int clickCode) {
    Minigame::OnMouseDown(x, y, clickCode);
    if (clickCode < 0 || !IsPainting())
        return;
    if (mCursorAnimation)
        mCursorAnimation->SetIntVariable(L"marinating", 1);
    mMouseDown = true;
    if (mBrush) {
        const Point at = StampPosition(x, y);
        // This also resets the last corner, so the first drag does not draw a line from the
        // previous stroke.
        Stamp(at.x, at.y);
    }
}

void Fold::OnMouseUpCount(int x, int y, int clickCode) {
    ScriptedMinigame::OnMouseUpCount(x, y, clickCode);
    if (clickCode < 0 || !IsPainting())
        return;
    mMouseDown = false;
    if (mCursorAnimation)
        mCursorAnimation->SetIntVariable(L"marinating", 0);
    if (mBrush && mBrush->GetColumns() > 1)
        mDirection = kNoDirection;
}

void Fold::OnMouseDrag(int x, int y) {
    Minigame::OnMouseDrag(x, y);
    if (!IsPainting() || !mMouseDown || !mBrush || !IsPlaying())
        return;

    // The brush turns to a new quarter only when `memory` samples in a row say so.
    const Point delta = GetMouseTrailDelta();
    if (delta.x != 0 || delta.y != 0) {
        // Quarters are centred on the axes: a delta of (0, -5) gives 45 degrees and quarter 0,
        // while (5, 0) gives -45, wrapped to 315, and quarter 3. Minus x is quarter 1 and plus y
        // is quarter 2.
        double a = -std::atan2(delta.y, delta.x) - kPi / 4;
        if (mDirection == kNoDirection) {
            while (a < 0)
                a += 2 * kPi;
            mDirection = static_cast<int>(a / (kPi / 2)) % 4;
        } else {
            a -= mDirection * kPi / 2;
            while (a < 0)
                a += 2 * kPi;
            // Here the angle is relative to the present quarter, which spans 0 to 90 degrees. The
            // limits are 112.5 and 337.5, so a movement less than 22.5 degrees outside it is
            // ignored and the brush does not flicker at a boundary. From quarter 3, a delta of (0,
            // -5) gives 135 and so quarter 0.
            if (a >= 1.9634954084936207 && a <= 5.890486225480862)
                mSamples.push_back((mDirection + static_cast<int>(a / (kPi / 2))) % 4);
            if (static_cast<int>(mSamples.size()) >= mMemory && !mSamples.empty()) {
                const int front = mSamples.front();
                mSamples.pop_front();
                // With a memory of 3, samples 0, 1, 1 drop the 0 and wait; one more 1 turns the
                // brush. With a memory of 1 the remaining list is empty and the first sample turns
                // it.
                if (std::ranges::all_of(mSamples, [front](int sample) { return sample == front; })) {
                    mDirection = front;
                    mSamples.clear();
                }
            }
        }
    }

    const Point target = StampPosition(x, y);
    const double dx = target.x - mLastX;
    const double dy = target.y - mLastY;
    const double distance = std::hypot(dx, dy);
    if (distance > 0 && mStampSpacing > 0) {
        const double stepX = dx * mStampSpacing / distance;
        const double stepY = dy * mStampSpacing / distance;
        const auto notReached = [](double at, double step, int end) {
            return step >= 0 ? at < end : at > end;
        };
        // Copied before the loop because Stamp overwrites the last corner, and kept as doubles so
        // that fractions add up. From (0, 0) to (6, 8) with a spacing of 4 the steps are 2.4 and
        // 3.2, giving stamps at (0, 0), (2, 3) and (4, 6).
        double px = mLastX;
        double py = mLastY;
        for (int i = 0;
             i < kMaxStampsPerMove && (notReached(px, stepX, target.x) || notReached(py, stepY, target.y));
             ++i) {
            Stamp(static_cast<int>(px), static_cast<int>(py));
            px += stepX;
            py += stepY;
        }
    }
    // Lands on the pointer even if the loop hit its limit or there was no spacing to fill with.
    Stamp(target.x, target.y);
}

void Fold::OnAnimationSignal(int widgetId, const std::wstring& message) {
    ScriptedMinigame::OnAnimationSignal(widgetId, message);
    if (mCursorAnimation && widgetId == mCursorAnimation->mId && message == L"brush" && IsPainting()) {
        const Point at = StampPosition(mMouseX, mMouseY);
        Stamp(at.x, at.y);
    }
}

void Fold::UpdateSelf() {
    ScriptedMinigame::UpdateSelf();
    if (!IsPainting() || !mDirty || !mPaint || IsFinished())
        return;
    // Counts only updates with paint waiting. mDirty stays set until the evaluation, so the last
    // stamp of a stroke is taken in as well.
    if (++mUpdateCounter < kEvaluationPeriod)
        return;
    mUpdateCounter = 0;
    mDirty = false;
    const int64_t sum =
        compositing::RevealLayer(*mResult, *mObjectImage, *mPaint, compositing::Coverage::kDarkened, false);
    MarkDirty();
    if (sum > 0 && !mArrowName.empty()) {
        // The hint goes once painting has begun.
        DynamicWidget* arrow = GetObject(mArrowName);
        if (arrow && arrow->mParent && !arrow->mPendingRemoval) {
            arrow->RemoveFromParent();
            return;
        }
        mArrowName.clear();
    }
    WriteLog(
        text::Format(L"Updated image, good alpha = %f, target = %f", static_cast<double>(sum), mTargetAlpha));
    if (static_cast<double>(sum) >= mTargetAlpha)
        EndPainting();
}

void Fold::DrawOverlayLayer(Graphics* g, int priority) {
    const bool showing = IsPainting() && !IsPaused() && IsPlaying() &&
                         (mMouseDown || (mShowCursor && mMouseY >= PlayAreaTop)) &&
                         (mBrush || mCursorAnimation);
    if (showing) {
        SetCursorKind(kCursorNone);
        if (mBrush && mBrush->GetColumns() >= 2) {
            g->DrawImageFrame(mBrush, mMouseX + mBrushDx, mMouseY + mBrushDy, mDirection);
        } else if (mBrush) {
            // One picture turned and flipped to each quarter.
            const int d = mDirection % 4;
            const int width = mBrush->GetWidth();
            const int height = mBrush->GetHeight();
            Transform transform;
            if (d == 0 || d == 1)
                transform.Scale(1, -1);
            if (d % 2 == 1)
                transform.RotateDegrees(90);
            // Quarters 0 and 1 place the brush above the pointer: a height of 60 and a brush-dy of
            // 10 put its centre 40 above for them and 40 below for 2 and 3.
            const int offsetY = (d == 0 || d == 1) ? -height - mBrushDy : mBrushDy;
            g->DrawImageTransformed(mBrush, transform, static_cast<float>(mMouseX + width / 2 + mBrushDx),
                                    static_cast<float>(mMouseY + offsetY + height / 2));
        } else {
            g->Translate(mMouseX, mMouseY);
            // The widget stays hidden otherwise, so that it is not also drawn at its own place; it
            // is shown just for this call, and the translation is undone after it.
            mCursorAnimation->SetVisible(true);
            mCursorAnimation->Draw(g);
            mCursorAnimation->SetVisible(false);
            g->Translate(-mMouseX, -mMouseY);
        }
    } else if (gApp && gApp->GetCursor() == kCursorNone) {
        SetCursorKind(kCursorPointer);
    }
    ScriptedMinigame::DrawOverlayLayer(g, priority);
}

void Fold::ListImages(const ScriptElements& parameters, const ScriptElements& step) {
    ScriptedMinigame::ListImages(parameters, step);
    // The first element is the step itself and the commands follow it. The brush is optional, the
    // mask is not.
    for (size_t i = 1; i < step.size(); ++i) {
        if (step[i].Tag() != L"marinate")
            continue;
        if (step[i].Has(L"brush"))
            RequireRecipeImage(step[i].Get(L"brush"));
        RequireRecipeImage(step[i].Get(L"mask"));
    }
}

} // namespace larkmead
