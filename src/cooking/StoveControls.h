#pragma once

#include "render/Transform.h"
#include "widgets/Component.h"
#include "widgets/Slider.h"

#include <memory>

namespace larkmead {

class Image;
class Minigame;

/// The flame under a pot or a pan. Its look follows the heat level, 0 (off) to 3 (high), and it plays the
/// level's stove-top loop. Not a widget: the vessel that owns it updates and draws it.
class Burner : public Component {
public:
    /// "burner_fire" holds the flames in rows (high, medium, low) of two flickers each.
    Burner(int x, int y);

    /// One flicker frame every 15 updates.
    void Draw(Graphics* g) override;
    void Update() override;

    /// Switches the loop over: one loop runs for the level, none at 0. Levels other than 1 to 3 show no
    /// flame and play nothing.
    void SetHeatLevel(int level);
    int GetHeatLevel() const { return mLevel; }

    int mLevel = 0;
    /// 0 to 29.
    int mFlameTimer = 0;
};

/// The heat control at the bottom left of a stove step: a marker the player drags along a track. Until the
/// marker is first grabbed it blinks and a two-headed arrow shows how to move it.
class HeatSlider : public Slider {
public:
    /// Every stove step places it at (20, 460).
    HeatSlider(int x, int y, SliderListener* listener);
    ~HeatSlider() override;

    /// 0 off, 1 low, 2 medium, 3 high: the value splits at 0.08, 0.394 and 0.715, each split belonging to
    /// the lower level.
    int GetHeatLevel() const;
    void SetHintShown(bool on);

    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void OnMouseDown(int x, int y, int clickCode) override;

    /// Drawn by the heat slider itself, 10 pixels left of the widget; the slider has no track of its own.
    Image* mHeatTrack = nullptr;
    Image* mNormalMarker = nullptr;
    Image* mHighlightMarker = nullptr;
    bool mHintShown = false;
    std::unique_ptr<Image> mArrowImage;
    Transform mArrowTransform;
    /// Counts the updates of a blink: 40 highlighted, 40 not.
    int mBlinkCounter = 0;

private:
    /// Null when the slider lies on something else.
    Minigame* GetMinigame() const;
};

} // namespace larkmead
