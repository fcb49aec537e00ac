/*
 * Supplies what this game adds to the general application: its data files, board, buttons, title
 * screen and typed codes. The loading tasks are counted first, in a pass that reads just enough
 * for the intro, and the loading thread then does the full pass and reports them. Entering the
 * game creates the board and starts the music. Profiles are saved after a typed code and again at
 * the end.
 */
#include "app/MyGameApp.h"

#include "app/MyBoard.h"
#include "cooking/RecipeRun.h"
#include "data/CountryStats.h"
#include "data/GameData.h"
#include "data/GameStats.h"
#include "data/Localization.h"
#include "data/MinigameStats.h"
#include "data/ProfileManager.h"
#include "data/RecipeStats.h"
#include "data/ResourceTables.h"
#include "menus/MyTitleScreen.h"
#include "menus/NewTrophyMenu.h"
#include "menus/ScreenTransition.h"
#include "platform/audio/MusicInterface.h"
#include "render/Font.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace larkmead {

namespace {

/// The trophies, the countries' music, the profiles and the texts.
constexpr int kSingleTaskFiles = 4;

// Four times the speed at which `PlayMusicTrack` fades a track in.
constexpr double kFirstMusicFadeSpeed = 0.008;

/// The plate's shadow takes no clicks.
constexpr int kPlateShadowWidth = 7;
constexpr int kPlateShadowHeight = 9;

// Both codes have to be exactly eight characters long, because they are compared with the last
// eight typed.
constexpr std::wstring_view kUnlockCode = L"pladowex";
constexpr std::wstring_view kWinCode = L"quenmirt";
constexpr int kWinCodeScore = 100000;

void UnlockEverything(ProfileState& state) {
    for (const Category& category : CategoryList) {
        CategoryProgress& progress = state.categories[category.name];
        progress.recipeUnlocked = progress.examUnlocked = true;
        for (const Recipe& recipe : category.recipes)
            progress.recipes[recipe.id].tried = true;
    }
}

// Sets grades and score but unlocks nothing, so `UnlockEverything` has to run as well.
void WinEverything(ProfileState& state) {
    state.score = kWinCodeScore;
    state.beatGame = true;
    state.recipeGrade = state.examGrade = kBestGrade;
    for (const Category& category : CategoryList) {
        CategoryProgress& progress = state.categories[category.name];
        progress.recipeGrade = progress.examGrade = kBestGrade;
        for (const Recipe& recipe : category.recipes)
            progress.recipes[recipe.id].grade = kBestGrade;
        for (const Exam& exam : category.exams)
            progress.exams[exam.id].grade = kBestGrade;
    }
}

} // namespace

MyGameApp::MyGameApp() : GameApp("Larkmead 2", "v1.3", 800, 600) {
    mWidgetManager->mIgnoreRightButton = true;
    RegisterRoadScreens();
}

MyGameApp::~MyGameApp() {
    // The order matters: widgets go while the profiles and the recipe run still exist, and saving
    // has to come before the profiles are released.
    DestroyWidgets();
    SaveProfiles();
    RecipeRun::DeleteCurrent();
    ReleaseProfiles();
}

// The sum has to match the tasks reported while loading. A further single file in
// `LoadInBackground` needs its own `CompleteLoadingTask` call and a higher `kSingleTaskFiles`.
int MyGameApp::CountGameLoadTasks() {
    // The recipe reader needs the list of countries.
    CountryStats{LoadPass::Intro};
    const int minigameTasks = MinigameStats(LoadPass::Intro).GetCount();
    return minigameTasks + RecipeStats(LoadPass::Intro).GetCount() + kSingleTaskFiles;
}

void MyGameApp::LoadInBackground() {
    GameApp::LoadInBackground();
    // These objects are built for what their constructors do and are discarded at once.
    MinigameStats{LoadPass::Loading};
    RecipeStats{LoadPass::Loading};
    GameStats{};
    CompleteLoadingTask();
    CountryStats{LoadPass::Loading};
    CompleteLoadingTask();
    ProfileManager{};
    CompleteLoadingTask();
    MyLocalization{};
    CompleteLoadingTask();
}

void MyGameApp::EnterGame() {
    GameApp::EnterGame();
    mBoard = new MyBoard;
    mWidgetManager->AddWidget(mBoard);
    mMusicInterface->FadeIn(GetMusicConstant(L"main_menu_music"), audio::MusicInterface::kKeepPosition,
                            kFirstMusicFadeSpeed, true);
}

ButtonWidget* MyGameApp::MakeImageButton(int x, int y, const std::wstring& labelKey) {
    auto* button = new ButtonWidget(x, y, L"Plate", labelKey, true);
    button->SetFont(FontTable.Get(L"large"));
    button->SetStateFont(FontTable.Get(L"large_over"), ButtonWidget::kStateOver);
    button->SetStateFont(FontTable.Get(L"large_down"), ButtonWidget::kStateDown);
    button->SetStateFont(FontTable.Get(L"large_disabled"), ButtonWidget::kStateDisabled);
    button->mClip = false;
    button->mLabelWrapWidth = -1;
    // Shrinks the area that takes clicks, so a 200 x 60 plate answers on 193 x 51. With clipping
    // off, the shadow outside that area can still be drawn.
    button->Resize(button->mX, button->mY, button->mWidth - kPlateShadowWidth,
                   button->mHeight - kPlateShadowHeight);
    return button;
}

// Here `x` is the middle of the label, not its left edge: at 400, a label 120 wide starts at 340.
// Without a font, the button keeps the plate's size and place.
ButtonWidget* MyGameApp::MakeTextButton(int x, int y, const std::wstring& labelKey) {
    ButtonWidget* button = MakeImageButton(x, y, labelKey);
    button->mUpImage = button->mOverImage = button->mDownImage = nullptr;
    button->mImageBase.clear();
    if (Font* font = button->GetFont()) {
        // Measured once with the normal font, so a label changed later needs a new `Resize`.
        const int width = font->GetStringWidth(button->mLabel);
        button->Resize(x - width / 2, y, width, font->GetHeight());
    }
    return button;
}

Menu* MyGameApp::WrapMenu(Menu* menu) {
    return new ScreenTransition(menu);
}

TitleScreen* MyGameApp::MakeTitleScreen() {
    return new MyTitleScreen;
}

void MyGameApp::OnTypedCode(const std::wstring& text) {
    // The profiles and the recipes are the loading thread's until it has finished.
    if (!mLoaded || (text != kUnlockCode && text != kWinCode))
        return;
    ProfileState* state = GetCurrentProfileState();
    if (!state)
        return;
    // Runs for either code; the second one then adds the grades and the score.
    UnlockEverything(*state);
    if (text == kWinCode)
        WinEverything(*state);
    PlaySoundByName(L"correct");
    SaveProfiles();
}

} // namespace larkmead
