#pragma once

#include "cooking/ScriptedMinigame.h"
#include "widgets/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class ButtonWidget;
class DynamicWidget;
class Image;

/// The step "final" that ends every recipe: the dish is laid out on a plate from the pictures of the step
/// before, photographed for the profile and covered; the run's points count up, the score flies into its
/// box, the cover lifts, the grade shows as stars with the chef's verdict, a song plays and the player
/// continues. The step's record is its script; "add-final" places a picture of the previous step.
class Final : public ScriptedMinigame {
public:
    enum State : int {
        kLayingOut = 0,
        kCounting = 1,
        kScoreFlying = 2,
        kCoverLifting = 3,
        kVerdict = 4,
        kDone = 5,
    };

    // Fixed places on the 800 by 600 screen.
    static constexpr int kScoreBoxX = 608;
    static constexpr int kScoreBoxY = 125;
    static constexpr int kTitleBoxY = 550;
    /// Where the count-up's line and the score picture start.
    static constexpr int kScoreTextY = 300;
    /// The points added on each update of the count-up.
    static constexpr int kCountStep = 3;
    /// Below this grade the dish failed: nothing is laid out and "yuck" lies on the plate.
    static constexpr int kPassingGrade = 4;

    explicit Final(RecipeRun* run);
    ~Final() override;

    /// The screen below shows through.
    bool IsTranslucent() const override { return true; }
    void RemoveWidget(Widget* widget) override;
    void UpdateSelf() override;
    void Draw(Graphics* g) override;
    void DrawOverlayLayer(Graphics* g, int priority) override;
    bool HandleCustomCommand(std::wstring& tag) override;
    void OnScriptFinished() override;
    void OnButtonClick(int id) override;

    /// The scripted images, then the plate cover that the step's angle asks for.
    static void ListImages(const ScriptElements& parameters, const ScriptElements& step);

    /// The run's grade when the step was made.
    int GetRunGrade() const { return mGrade; }

    WeakRef<DynamicWidget> mCover;
    WeakRef<DynamicWidget> mScoreWidget;
    std::unique_ptr<Image> mScorePicture;
    int mShownPoints = 0;
    int mPointsEarned = 0;
    int mPointsPossible = 0;
    double mScoreScale = 0;
    int mCenterX = 385;
    bool mTopDown = false;
    std::wstring mTitle;
    int mCountSound;
    int mSadSound;
    int mHappySound;
    int mSadSong;
    int mHappySong;
    int mSadSongDelay = 0;
    int mHappySongDelay = 0;
    int mSong;
    int mSongDelay = 0;
    int mState = kLayingOut;
    ButtonWidget* mOptionsMenuButton = nullptr;
    ButtonWidget* mContinueButton = nullptr;
    /// Copies of the previous step's food pictures, which "add-final" picks by index. Copies, because the
    /// run closes that step, and its pictures with it, once this one is shown.
    std::vector<std::unique_ptr<Image>> mResultImages;

private:
    void AddFinal();
    /// Draws the dish as it lies on the plate, crops and shrinks it and hands it to the run.
    void TakeDishPicture();
    void MakeScorePicture();
    void ShowVerdict();
    /// The song has waited long enough: it plays and the buttons come on.
    void StartSong();

    int mGrade = 0;
};

} // namespace larkmead
