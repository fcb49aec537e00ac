#pragma once

#include "cooking/Minigame.h"

#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class ButtonWidget;
class DynamicWidget;
class Image;

/// The step "bake": the player types the oven temperature on the keypad and switches the oven on; a
/// marker then runs ever faster along the baking bar through underdone, good, great (a drifting zone),
/// good and burnt, until the player switches the oven off. The zone it stopped in gives the score and the
/// food shows that stage. A wrong temperature upsets the chef and ends the step with nothing baked.
class Bake : public Minigame {
public:
    /// One slice of the baking bar: drawn with `image` up to `position` on the x axis.
    struct Zone {
        Image* image = nullptr;
        int position = 0;
    };

    static constexpr int kKeypadSize = 12;
    static constexpr int kOvenOnKey = 10;
    static constexpr int kOvenOffKey = 11;
    /// The fourth zone position passed: the marker has reached its end.
    static constexpr int kZoneCount = 5;

    explicit Bake(RecipeRun* run);
    ~Bake() override;

    void UpdateSelf() override;
    void UpdateFractionSelf(float fraction) override;
    void Draw(Graphics* g) override;
    void DrawBottomHud(Graphics* g) override;
    int GetScore() override;
    void GetResultImages(std::vector<Image*>& images) override;
    void OnButtonPress(int id) override;

    /// The oven and its keypad; the food pictures are the step's own images.
    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);
    /// Where the keypad button `index` is centred.
    static Point KeypadCentre(int index);
    static constexpr Point kCancelCentre{79, 482};

    std::vector<DynamicWidget*> mBakeItems;
    std::vector<Zone> mZones;
    Component mMarker;
    double mMarkerSpeed = 0;
    double mSpeedFactor = 0;
    int mZoneIndex = 0;
    int mMaxPosition = 0;
    double mDriftSpeed = 0;
    int mDriftMin = 0;
    int mDriftMax = 0;
    double mGreatStart = 0;
    int mGreatWidth = 0;
    int mOvenSound = 0;
    int mTemperature = 0;
    int mTyped = 0;
    /// Updates until the step ends; 0 when not counting.
    int mDoneCountdown = 0;
    int mDoneTime = 0;
    std::vector<ButtonWidget*> mKeypad;
    ButtonWidget* mCancelButton = nullptr;

private:
    void EndBaking();
    void StopOvenSound();

    bool mOvenSoundOn = false;
    std::vector<std::unique_ptr<Image>> mResultImages;
};

} // namespace larkmead
