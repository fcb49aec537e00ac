#pragma once

#include "anim/AnimationWidget.h"
#include "widgets/DynamicWidget.h"

#include <string>

namespace larkmead {

class Image;
class Slider;

/// A card of the row that slides along the bottom bar toward the step marker, naming one action. It lights
/// up while it is in the marker's zone and carries a tick or a cross once judged. A card for an ingredient
/// has a bubble above it saying what to add.
class StepNotice : public DynamicWidget {
public:
    /// Stands `gap` pixels right of `previousX`, on the bottom edge of the screen. The label is a text key;
    /// empty, the action is the key.
    StepNotice(int previousX, int gap, const std::wstring& action, const std::wstring& label);
    ~StepNotice() override;

    /// Slides left at `mScrollSpeed` until it is off the screen, and then removes itself.
    void StartScrolling();
    void SetFood(const std::wstring& food);
    /// The tick or the cross, once.
    void ShowResultMark(bool success);

    // The marker's zone, in the play field's x.
    static constexpr int kZoneLeft = 75;
    static constexpr int kZoneRight = 116;
    static constexpr int kMarkerCenterX = 96;
    bool IsInMarkerZone() const { return mX <= kZoneRight && mX + mWidth >= kZoneLeft; }
    bool HasPassedMarker() const { return mX + mWidth < kZoneLeft; }

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void DrawOverlay(Graphics* g) override;

    std::wstring mAction;
    std::wstring mFood;
    std::wstring mLabelText;
    std::wstring mFoodText;
    /// 0 to 3 for a heat action, else -1.
    int mHeatLevel = -1;
    /// 0 to 3 for a speed action, else -1.
    int mSpeedLevel = -1;
    double mScrollSpeed = 1.0;
    bool mResultShown = false;
    Image* mHighlightImage = nullptr;
    Image* mNormalImage = nullptr;
    bool mInMarkerZone = false;
};

/// Shows how to drag a slider: its script moves an object along the slider, and the slider, and whoever
/// listens to it, follow as if the player dragged it.
class SliderTutorial : public AnimationWidget {
public:
    /// Runs "slider_tutorial" with the variable "delay".
    SliderTutorial(Slider* slider, double targetValue, int delay);
    ~SliderTutorial() override;

    void UpdateSelf() override;
    /// "slide": moves the object "id" at "speed" to where the slider has the target value.
    bool HandleCustomCommand(std::wstring& tag) override;

    WeakRef<Slider> mSlider;
    double mTargetValue;
    WeakRef<DynamicWidget> mSlideObject;
    int mSlideStartX = 0;
};

} // namespace larkmead
