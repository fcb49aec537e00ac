#pragma once

#include "app/AppBase.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class Board;
class ButtonWidget;
class Image;
class Menu;
class SoundPlayer;
class TitleScreen;

/// The game layer of the application: loading, the intro screens, the open menus, the focus pause and the
/// services that screens and minigames call.
class GameApp : public AppBase {
public:
    GameApp(const std::string& productName, const std::string& version, int width, int height);
    ~GameApp() override;

    void Initialize() override;
    void TickAll() override;

    // Loading and the intro.
    void LoadInBackground() override;
    void OnLoadingFinished() override;
    /// Counts one finished task for the loading bar. Called on the loading thread.
    void CompleteLoadingTask();
    /// After the logo: the two distributor screens, then the title screen.
    void ShowNextIntroScreen();
    /// The title screen's play button was clicked.
    virtual void EnterGame();

    // The focus pause.
    void OnGotFocus() override;
    void OnLostFocus() override;

    /// Saves the profiles as well.
    void KeepOnAbnormalEnd() override;
    void AdjustFocusPause(bool pause);
    bool IsFocusPaused() const { return mFocusPauseCount > 0; }

    // Menus. Only the focus menu takes input.
    void SetFocusMenu(Menu* menu);
    void AddOpenMenu(Menu* menu);
    void RemoveOpenMenu(Menu* menu);
    /// Sets the open menus aside, to be closed together by `CloseRememberedMenus`.
    void RememberOpenMenus();
    void CloseRememberedMenus();
    /// On the first run, tells the player about the custom cursors.
    void ShowCursorNoticeOnce();

    // What the particular game supplies.
    virtual ButtonWidget* MakeImageButton(int x, int y, const std::wstring& labelKey);
    virtual ButtonWidget* MakeTextButton(int x, int y, const std::wstring& labelKey);
    /// The screen to show in place of one that wants to appear through a transition.
    virtual Menu* WrapMenu(Menu* menu);
    /// Receives the last eight characters typed in a menu.
    virtual void OnTypedCode(const std::wstring& text);
    /// Null for a game without a title screen.
    virtual TitleScreen* MakeTitleScreen();

    // Sound and music.
    /// Unlike the base version, the second argument is a number of updates within which a repeat is dropped.
    void PlaySampleAtPan(int soundId, int minimumGap) override;
    void PlaySoundByName(const std::wstring& name);
    /// Fades out whatever plays and fades the track in, looping.
    void PlayMusicTrack(int musicId);
    void StartLoopingSound(int soundId);
    void StopLoopingSound(int soundId);
    void StopAllLoopingSounds();

    /// Shifts the hue of every pixel, and scales then offsets its saturation, lightness and alpha.
    void AdjustImageColours(Image* image, int hueShift, int saturationOffset, double saturationScale,
                            int lightnessOffset, double lightnessScale, int alphaOffset, double alphaScale);

    /// The current player's name; empty while there is none.
    std::wstring mPlayerName;
    Board* mBoard = nullptr;
    TitleScreen* mTitleScreen = nullptr;
    Menu* mFocusMenu = nullptr;
    /// In the order they were added to the widget manager.
    std::list<Menu*> mOpenMenus;

protected:
    /// The last step of `Initialize`: loads what the intro needs, counts the rest and shows the first screen.
    virtual void StartIntro();
    /// How many tasks the game adds to `LoadInBackground`.
    virtual int CountGameLoadTasks();

    bool mShowLogoFirst = true;

private:
    void ShowTitleScreen();
    void LookUpCursorImages();

    std::unique_ptr<SoundPlayer> mSoundPlayer;
    /// By id, because one of them may close on its own meanwhile.
    std::vector<int> mRememberedMenuIds;
    int mFocusPauseCount = 0;
    int mIntroScreenCount = 0;
    int mTasksShown = 0;
    bool mLoadedForTitle = false;
    bool mShowCursorNotice = false;
};

extern GameApp* gGameApp;

} // namespace larkmead
