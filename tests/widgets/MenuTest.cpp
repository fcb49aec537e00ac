/*
 * Exercises menus as dialogs of a running application: how they pause and block what they cover,
 * slide in, lay out their content and close. Open yields a weak reference, so a test sees a closed
 * dialog as null once a tick has deleted it. Confirm and notice dialogs are given kSlideTicks
 * updates before a click is expected to work. The fixture's image, font and constants have fixed
 * sizes, from which the expected positions can be worked out by hand.
 */
#include "widgets/Menu.h"

#include "app/Board.h"
#include "data/Localization.h"
#include "menus/MyTitleScreen.h"
#include "widgets/ConfirmMenu.h"
#include "widgets/Icon.h"
#include "widgets/NoticeMenu.h"
#include "widgets/SceneFixture.h"

namespace larkmead::test {
namespace {

struct CountingMenu : Menu {
    using Menu::Menu;
    void UpdateSelf() override { ++updates; }
    void OnButtonClick(int) override { ++clicks; }
    int updates = 0;
    int clicks = 0;
};

class MenuTest : public SceneTest {
protected:
    MenuTest() {
        AddSolidImage(L"Dialog", 541, 401, kBluePixel);
        IntConstantTable.Set(L"dialog_title_y", 60);
        IntConstantTable.Set(L"dialog_text_x", 40);
        IntConstantTable.Set(L"confirm_button_y", 300);
        IntConstantTable.Set(L"notice_button_y", 200);
        for (const wchar_t* key :
             {L"quit_title", L"quit_text", L"quit_confirm", L"quit_cancel", L"notice_button"})
            LocalizationTable.Set(key, key);
    }

    void ClickOn(const Widget* widget) {
        const Point corner = widget->GetAbsolutePosition();
        Click(mApp, corner.x + widget->mWidth / 2, corner.y + widget->mHeight / 2);
    }

    static constexpr int kSlideTicks = 18;
    FakeFont* mFont = AddFont(L"medium_light");
};

TEST_F(MenuTest, PausesWhatItCoversUntilItCloses) {
    auto below = Open(new CountingMenu);
    Icon* icon = below->AddIcon(50, 10, AddSolidImage(L"icon", 20, 20));
    auto above = Open(new CountingMenu(LookupImage(L"Dialog"), true, true));
    // Centring 541 by 401 on a screen of 800 by 600 leaves 129.5 and 99.5, which round up.
    EXPECT_EQ(above->GetRect(), Rect(130, 100, 541, 401));

    // The icon lies outside the dialog's rectangle, so the click fails because its menu is
    // inactive, not because something covers the spot.
    ClickOn(icon);
    Tick();
    EXPECT_EQ(below->clicks + below->updates, 0);
    EXPECT_EQ(above->updates, 1);
    below->SetPauseWhenInactive(false);
    Tick();
    EXPECT_EQ(below->updates, 1);
    below->SetPauseWhenInactive(true);

    above->RemoveFromParent();
    Tick();
    ClickOn(icon);
    EXPECT_FALSE(above);
    EXPECT_EQ(below->updates, 2);
    EXPECT_EQ(below->clicks, 1);

    mApp.AdjustFocusPause(true);
    EXPECT_TRUE(icon->IsPaused());
    mApp.AdjustFocusPause(false);
    EXPECT_FALSE(icon->IsPaused());
}

TEST(MenuWithAppTest, ReportsTypedCodesAndIsWrappedOnRequest) {
    struct App : TestApp {
        void OnTypedCode(const std::wstring& text) override { codes.push_back(text); }
        Menu* WrapMenu(Menu* menu) override {
            AddDialog(menu);
            return new Menu;
        }
        std::vector<std::wstring> codes;
    } app;
    ShowMenu(new Menu);
    const bool customCursors = app.AreCustomCursorsEnabled();
    TypeText(app, L"abc efghi");
    // The last eight characters are reported as soon as there are eight, and again for the next
    // one typed.
    EXPECT_THAT(app.codes, testing::ElementsAre(L"abc efgh", L"bc efghi"));
    EXPECT_NE(app.AreCustomCursorsEnabled(), customCursors);

    auto* wrapped = new Menu;
    wrapped->mShowThroughTransition = true;
    ShowMenu(wrapped);
    // WrapMenu adds the menu itself and ShowMenu adds the one returned; with the first menu that
    // makes three.
    EXPECT_EQ(app.GetDialogCount(), 3);
}

TEST_F(MenuTest, SnapshotShowsTheLastFrameOrAFreshOne) {
    auto menu = Open(new Menu(AddSolidImage(L"red", 800, 600)));
    Draw(mApp);
    // The new image has not been drawn yet, so the snapshot that reuses the last frame is still
    // red.
    menu->mComponentImage = LookupImage(L"Dialog");
    menu->TakeSnapshot(false);
    EXPECT_EQ(PixelAt(*menu->GetSnapshot(), 5, 5), kRedPixel);
    menu->TakeSnapshot(true);
    EXPECT_EQ(PixelAt(*menu->GetSnapshot(), 5, 5), kBluePixel);
}

TEST_F(MenuTest, NoticeBouncesInAndTakesClicksOnlyThen) {
    Open(new Menu(AddSolidImage(L"red", 800, 600)));
    auto notice = Open(new NoticeMenu(L"quit"));
    EXPECT_EQ(notice->mY, 600);
    Tick(kSlideTicks - 1);
    // One tick before it comes to rest, the dialog is 6 pixels above its final 100. A click at
    // this moment must have no effect.
    EXPECT_EQ(notice->mY, 94);
    EXPECT_EQ(ScreenPixel(mApp, 400, 96), kBluePixel);
    ClickOn(notice->mButton);
    Tick();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->mY, 100);
    EXPECT_EQ(ScreenPixel(mApp, 400, 96), kRedPixel);

    ClickOn(notice->mButton);
    Tick();
    EXPECT_FALSE(notice);
}

TEST_F(MenuTest, QuitIsLaidOutAndQuitsOnlyWhenConfirmed) {
    auto menu = Open(new ConfirmQuitMenu);
    Tick(kSlideTicks);
    mFont->mDrawn.clear();
    Render();
    ASSERT_THAT(mFont->DrawnTexts(), testing::ElementsAre(L"quit_title", L"quit_text"));
    // The title's ten characters take 100 of the 541 pixels, and half of the remaining 441 is 220.
    EXPECT_EQ(mFont->mDrawn[0].x, 220);
    // The text is centred between the title's lower edge, baseline 60 plus descent 5, and the
    // buttons at 300. With its height of 20 that puts the top at 345 / 2 = 172, and the ascent of
    // 15 makes the baseline 187.
    EXPECT_EQ(mFont->mDrawn[1].y, (60 + 5 + 300 - 20) / 2 + 15);
    EXPECT_EQ(menu->mConfirmButton->mX + menu->mConfirmButton->mWidth / 2, 370);

    ClickOn(menu->mCancelButton);
    Tick();
    EXPECT_FALSE(menu);
    EXPECT_FALSE(mApp.mShuttingDown);

    menu = Open(new ConfirmQuitMenu);
    Tick(kSlideTicks);
    ClickOn(menu->mConfirmButton);
    EXPECT_TRUE(mApp.mShuttingDown);
}

TEST_F(MenuTest, BackToMainMenuOpensItBeforeClosingTheRest) {
    struct FakeBoard : Board {
        void ShowMainMenu() override {
            dialogsBefore = gApp->GetDialogCount();
            ShowMenu(mainMenu = new Menu);
        }
        void ShowMapMenu() override {}
        int dialogsBefore = 0;
        Menu* mainMenu = nullptr;
    } board;
    mApp.mBoard = &board;
    Open(new Menu);
    auto confirm = Open(new ConfirmMainMenu(L"quit"));
    Tick(kSlideTicks);
    ClickOn(confirm->mConfirmButton);
    Tick();
    // The board is local to this test and the ASSERT below may return early, so the application's
    // pointer to it is cleared first.
    mApp.mBoard = nullptr;

    EXPECT_EQ(board.dialogsBefore, 2);
    ASSERT_EQ(mApp.GetDialogCount(), 1);
    EXPECT_FALSE(board.mainMenu->IsPaused());
}

TEST_F(MenuTest, DialogSurvivesMissingAssets) {
    // The table owned the font that AddFont created, so mFont must not be used from here on.
    ResetAllTables();
    Open(new ConfirmQuitMenu);
    Tick(30);
    Draw(mApp);
    ExpectWarnings({"image \"Dialog\" is missing", "font \"medium_light\" is missing"});
}

TEST_F(MenuTest, TitleScreenShowsItsBarAndThenItsPlayButton) {
    AddSolidImage(L"table_top", 800, 600, kBlackPixel);
    AddSolidImage(L"Loadingbar_base", 300, 10, kBluePixel);
    AddSolidImage(L"Loadingbar_Top", 300, 10);
    AddSolidImage(L"PlayGameUp", 100, 40);
    auto title = Open(new MyTitleScreen);
    // The 300-wide bar spans 250 to 550. An empty bar shows its base near the left end, and a full
    // one shows its top image near the right end, at 540.
    EXPECT_EQ(PixelAt(*Render(), 260, 455), kBluePixel);
    FinishLoading(mApp);
    EXPECT_EQ(PixelAt(*Render(), 540, 455), kRedPixel);

    title->ShowPlayButton();
    // The background is as black as the cleared picture, so the button alone counts as painted.
    EXPECT_EQ(PaintedArea(), Rect(350, 440, 100, 40));
    mApp.mPlayerName = L"Ann";
    ClickOn(title->mPlayButton);
    Tick();
    EXPECT_FALSE(title);
}

} // namespace
} // namespace larkmead::test
