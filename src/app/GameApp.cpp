/*
 * Runs the game from the intro to the title screen and into play, and tracks its menus and the
 * pause on lost focus. StartIntro counts the loading tasks and shows the first screen while
 * LoadInBackground works on the loading thread. That thread only raises a counter, which TickAll
 * turns into repaints. The title screen gets its play button once loading has finished and the
 * screen exists, in whichever order that happens.
 */
#include "app/GameApp.h"

#include "anim/AnimationStats.h"
#include "app/Board.h"
#include "app/DebugLog.h"
#include "app/IntroScreen.h"
#include "app/LogoScreen.h"
#include "app/SoundPlayer.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "data/Fonts.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "platform/audio/MusicInterface.h"
#include "platform/text/Utf8.h"
#include "widgets/NoticeMenu.h"
#include "widgets/TitleScreen.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <array>
#include <utility>

namespace larkmead {

namespace {

constexpr std::array kDistributorImages = {"splash", "splash2"};

constexpr std::pair<CursorKind, const wchar_t*> kCursorImageNames[] = {{kCursorPointer, L"custom_pointer"},
                                                                       {kCursorHand, L"custom_hand"},
                                                                       {kCursorDragging, L"custom_dragging"},
                                                                       {kCursorText, L"custom_text"}};

} // namespace

GameApp* gGameApp = nullptr;

GameApp::GameApp(const std::string& productName, const std::string& version, int width, int height) {
    gGameApp = this;
    mCompanyName = "Tolvar";
    mProductName = productName;
    mProductVersion = version;
    mTitle = text::ToWide(productName);
    // The key must be set before the registry is read below, since GetSettings returns null for an
    // empty one.
    mRegistryKey = mCompanyName + "\\" + productName;
    mWidth = width;
    mHeight = height;
    mIsWindowed = false;
    mCustomCursorsEnabled = true;
    mVSyncUpdates = true;

    int customCursors = 0;
    // Only the presence of the value matters: once it has been stored, the notice is not shown
    // again.
    mShowCursorNotice = !RegistryReadInteger("CustomCursors", customCursors);
}

GameApp::~GameApp() {
    // The widgets go first, while gGameApp and the log still exist: a board being removed uses
    // both. The log closes only after the last lines are written.
    DestroyWidgets();
    ResetAllTables();
    WriteLog(L"Stopped Game");
    WriteLog(L"", false);
    CloseDebugLog();
    mSoundPlayer.reset();
    gGameApp = nullptr;
}

void GameApp::Initialize() {
    AppBase::Initialize();
    // The base class may have begun to shut down during its own start, and then no intro may
    // begin.
    if (mShuttingDown)
        return;
    mSoundPlayer = std::make_unique<SoundPlayer>(this);
    StartIntro();
}

void GameApp::StartIntro() {
    // The player's own volume comes back with the music, in LoadInBackground.
    mMusicInterface->SetVolume(1.0);

    int tasks = Assets(LoadPass::Intro).GetCount();
    LookUpCursorImages();
    tasks += Fonts(LoadPass::Intro).GetCount();
    tasks += AnimationStats(LoadPass::Intro).GetCount();
    tasks += 1; // The constants.
    // The total is set before any screen appears. An override of CountGameLoadTasks has to match
    // each task it adds with a CompleteLoadingTask call, or the count falls short of the total.
    mTotalLoadingTasks = tasks + CountGameLoadTasks();

    if (mShowLogoFirst)
        AddDialog(new LogoScreen);
    else
        ShowTitleScreen();
}

void GameApp::LookUpCursorImages() {
    for (const auto& [kind, name] : kCursorImageNames)
        SetCursorImage(kind, LookupImage(name));
}

void GameApp::TickAll() {
    if (mSoundPlayer)
        mSoundPlayer->Update();

    // The loading thread only counts; the widget tree belongs to this thread.
    const int finished = mFinishedLoadingTasks;
    // The exchange remembers the new count and compares it with the old one, so several tasks
    // finished between two ticks cost one repaint.
    if (std::exchange(mTasksShown, finished) != finished && mTitleScreen)
        mTitleScreen->MarkDirty();

    AppBase::TickAll();
}

int GameApp::CountGameLoadTasks() {
    return 0;
}

void GameApp::LoadInBackground() {
    // The temporary objects do their loading in their constructors. OpenDebugLog has to follow
    // Constants, because it reads the constant "logging".
    Assets{LoadPass::Loading};
    SetMusicVolume(GetMusicVolume());
    SetSfxVolume(GetSfxVolume());
    Fonts{LoadPass::Loading};
    Constants{};
    CompleteLoadingTask();
    AnimationStats{LoadPass::Loading};
    OpenDebugLog();
    WriteLog(L"Started Game");
}

void GameApp::CompleteLoadingTask() {
    ++mFinishedLoadingTasks;
}

void GameApp::OnLoadingFinished() {
    AppBase::OnLoadingFinished();
    if (mShutdownRequested)
        return;
    if (mTitleScreen)
        mTitleScreen->ShowPlayButton();
    // If the intro is still running there is no title screen yet; ShowTitleScreen reads this flag
    // later and shows the button itself.
    mLoadedForTitle = true;
}

void GameApp::ShowNextIntroScreen() {
    while (mIntroScreenCount < std::ssize(kDistributorImages)) {
        // The index advances even when an image is missing, so each name is tried once. Without
        // "splash", the first call shows "splash2" and the next goes on to the title screen.
        if (std::unique_ptr<Image> picture{GetImage(kDistributorImages[mIntroScreenCount++])}) {
            AddDialog(new DistributorScreen(std::move(picture)));
            return;
        }
    }
    ShowTitleScreen();
}

void GameApp::ShowTitleScreen() {
    mTitleScreen = MakeTitleScreen();
    if (!mTitleScreen)
        return;
    AddDialog(mTitleScreen);
    if (mLoadedForTitle)
        mTitleScreen->ShowPlayButton();
}

void GameApp::EnterGame() {
    // TickAll must not touch the title screen once the game has begun.
    mTitleScreen = nullptr;
    // The data may have put a cursor among the intro's images.
    for (const auto& [kind, name] : kCursorImageNames)
        SetCursorImage(kind, nullptr);
    // The cursors have let go of their images above, so freeing cannot leave them pointing at
    // deleted ones; the names are then looked up afresh.
    FreeIntroAssets();
    LookUpCursorImages();
}

void GameApp::OnGotFocus() {
    AppBase::OnGotFocus();
    AdjustFocusPause(false);
}

void GameApp::OnLostFocus() {
    AppBase::OnLostFocus();
    AdjustFocusPause(true);
}

void GameApp::AdjustFocusPause(bool pause) {
    if (HasScreensaverPreview())
        return;
    if (pause) {
        // Losses of focus are counted, and a return without an earlier loss does not take the
        // count below zero.
        ++mFocusPauseCount;
        SetCursor(kCursorPointer);
    } else if (mFocusPauseCount > 0) {
        --mFocusPauseCount;
    }
    if (mBoard)
        mBoard->SetPaused(IsFocusPaused());
    if (mFocusMenu)
        mFocusMenu->SetActive(!IsFocusPaused());
}

void GameApp::SetFocusMenu(Menu* menu) {
    // The old menu is switched off before the new one is switched on, so the two are not active
    // together. Null leaves no menu with the focus.
    if (mFocusMenu)
        mFocusMenu->SetActive(false);
    mFocusMenu = menu;
    if (menu)
        menu->SetActive(true);
}

void GameApp::AddOpenMenu(Menu* menu) {
    mOpenMenus.push_back(menu);
}

void GameApp::RemoveOpenMenu(Menu* menu) {
    if (auto open = std::ranges::find(mOpenMenus, menu); open != mOpenMenus.end())
        mOpenMenus.erase(open);
    // Closing a menu that lacks the focus leaves the focus where it is; otherwise it passes to the
    // menu opened last.
    if (menu != mFocusMenu)
        return;
    if (!mOpenMenus.empty())
        mWidgetManager->SetFocus(mOpenMenus.back());
    // Nobody took over, and the menu is about to be deleted.
    if (menu == mFocusMenu)
        mFocusMenu = nullptr;
}

void GameApp::RememberOpenMenus() {
    for (const Menu* menu : mOpenMenus)
        mRememberedMenuIds.push_back(menu->mId);
    mOpenMenus.clear();
}

void GameApp::CloseRememberedMenus() {
    // The exchange empties the list before the first dialog goes, so the loop runs over its own
    // copy.
    for (int id : std::exchange(mRememberedMenuIds, {}))
        RemoveDialogById(id);
}

void GameApp::ShowCursorNoticeOnce() {
    if (std::exchange(mShowCursorNotice, false))
        ShowMenu(new NoticeMenu(L"cursor_notice"));
}

ButtonWidget* GameApp::MakeImageButton(int, int, const std::wstring&) {
    return nullptr;
}

ButtonWidget* GameApp::MakeTextButton(int, int, const std::wstring&) {
    return nullptr;
}

Menu* GameApp::WrapMenu(Menu* menu) {
    return menu;
}

void GameApp::OnTypedCode(const std::wstring&) {}

TitleScreen* GameApp::MakeTitleScreen() {
    return nullptr;
}

void GameApp::KeepOnAbnormalEnd() {
    // Profiles are saved in any case, whereas the base class saves settings only after they have
    // been read.
    SaveProfiles();
    AppBase::KeepOnAbnormalEnd();
}

} // namespace larkmead
