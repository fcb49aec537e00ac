#pragma once

#include "cooking/ScriptedMinigame.h"

#include <deque>
#include <memory>
#include <string>

namespace larkmead {

class AnimationWidget;
class DynamicWidget;
class Image;

/// The step "fold": a scripted step of traced strokes ("trace", "trace-circle") and painting phases
/// ("marinate"), in which the player brushes a coating over a script object until enough of it is covered.
class Fold : public ScriptedMinigame {
public:
    /// The script waits in this state while the player paints.
    static constexpr AnimatorWaitState kPainting = static_cast<AnimatorWaitState>(4);
    static constexpr int kEvaluationPeriod = 10;
    static constexpr int kMaxStampsPerMove = 50;
    static constexpr int kNoDirection = 4;

    explicit Fold(RecipeRun* run);
    ~Fold() override;

    void UpdateSelf() override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    void OnMouseDown(int x, int y, int clickCode) override;
    void OnMouseUpCount(int x, int y, int clickCode) override;
    void OnMouseDrag(int x, int y) override;
    bool HandleCustomCommand(std::wstring& tag) override;
    void OnAnimationSignal(int widgetId, const std::wstring& message) override;

    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    bool IsPainting() const { return GetWaitState() == kPainting; }
    /// Stamps the mask with its top-left corner at (x, y) on the screen.
    void Stamp(int x, int y);
    /// The mask's top-left corner for a pointer at (x, y).
    Point StampPosition(int x, int y) const;

    double mTargetAlpha = 0;
    int mLastX = 0;
    int mLastY = 0;
    int mUpdateCounter = 0;
    bool mDirty = false;
    int mObjectX = 0;
    int mObjectY = 0;
    double mStampSpacing = 0;
    Image* mStamp = nullptr;
    /// The painted object's own picture: its alpha marks what must be covered.
    Image* mObjectImage = nullptr;
    /// White at first; stamps darken it.
    std::unique_ptr<Image> mPaint;
    /// What shows of the object; the object owns it.
    Image* mResult = nullptr;
    Image* mBrush = nullptr;
    int mDirection = kNoDirection;
    int mBrushDx = 0;
    int mBrushDy = 0;
    bool mShowCursor = true;
    AnimationWidget* mCursorAnimation = nullptr;
    std::deque<int> mSamples;
    int mMemory = 1;
    std::wstring mArrowName;
    bool mMouseDown = false;

private:
    /// False when there is nothing to paint: no object, no picture or no mask.
    bool BeginPainting();
    void EndPainting();
};

} // namespace larkmead
