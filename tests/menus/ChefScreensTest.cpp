/*
 * Checks the screens on which a chef slides in, speaks and leaves, while a worker thread draws the
 * message into an image. JoinTextWorker only ends the drawing; an update after it puts the text on
 * the screen, so tests join, run updates and then look at mTextWidget. Tests of movement and
 * closing show the menu in a running game with the main menu beneath, while tests of layout and
 * wording build it on the stack and read its fields. One test replaces the font with a wrapper
 * that forces a fixed order on the two threads.
 */
#include "data/GameData.h"
#include "data/ResourceTables.h"
#include "menus/ChefMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuSession.h"
#include "render/D3DInterface.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/DynamicWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace larkmead {
namespace {

using namespace test;

class ChefScreensTest : public MenuSession {
protected:
    // The name matters to the tests: it is what [player] turns into in the expected texts.
    void SetUp() override { EnterAs(L"Ann"); }

    // The returned pointer is good only while the screen is open. After a click on "Continue" the
    // tests look the menu up again with Find.
    ChefMessageMenu* ShowMessage(const std::wstring& text, bool slideIn = true, bool slideOut = true) {
        auto* menu = new ChefMessageMenu(text, nullptr, &CountryList[0].chef, slideIn, slideOut);
        ShowMenu(menu);
        return menu;
    }
};

TEST_F(ChefScreensTest, TheMessageAppearsOnceTheTextIsDrawnAndTheChefStandsStill) {
    ChefMessageMenu* menu = ShowMessage(L"Hello [player]! Are you hungry, [player]?");
    EXPECT_EQ(menu->mText, L"Hello Ann! Are you hungry, Ann?");
    EXPECT_LT(menu->mBody->mX, 0) << "the chef slides in from the left";
    menu->JoinTextWorker();
    RunUpdates(*mGame);
    ASSERT_NE(menu->mTextWidget, nullptr);
    EXPECT_FALSE(menu->mTextWidget->mVisible) << "not while the chef is still moving";
    // The limit of 1000 ends the wait if the text never appears, so a failure does not hang the
    // test.
    ASSERT_TRUE(RunUntil(
        *mGame, [&] { return menu->mTextWidget->mVisible; }, 1000));
    EXPECT_FALSE(menu->mBody->IsMoving());
    EXPECT_EQ(menu->mBody->mX, 0);
    Watch(1);
    ExpectScreen("chef_message");

    ClickButton(L"Continue");
    ASSERT_TRUE(RunUntil(
        *mGame, [&] { return !Find<ChefMessageMenu>(); }, 1000))
        << "the chef walks off";
    EXPECT_TRUE(HasFocus<MainMenu>());
}

TEST_F(ChefScreensTest, ContinueBeforeTheTextIsReadyStillClosesTheScreen) {
    for (const bool slideOut : {true, false}) {
        ShowMessage(L"A long story that the player does not wait for.", false, slideOut);
        // Nothing joins the worker first, so the screen may have to close while its text is still
        // being drawn.
        ClickButton(L"Continue");
        if (!slideOut) {
            EXPECT_FALSE(Find<ChefMessageMenu>()) << "without the slide the chef leaves in the same update";
        }
        ASSERT_TRUE(RunUntil(
            *mGame, [&] { return !Find<ChefMessageMenu>(); }, 1000));
        Watch(2);
    }
    EXPECT_TRUE(HasFocus<MainMenu>());
}

TEST_F(ChefScreensTest, MoreClicksOnContinueDoNotSlowTheChefOnItsWayOut) {
    // Updates from the first "Continue" until the screen has closed, with or without a click on each.
    const auto updatesToLeave = [&](bool keepClicking) {
        ShowMessage(L"Off I go.", false, true);
        Watch(2);
        ClickButton(L"Continue");
        // Leaving means moving left, hence a negative speed. It is taken after the first click and
        // is the measure for the updates that follow.
        const double pace = Find<ChefMessageMenu>()->mBody->mVelocity.x;
        EXPECT_LT(pace, 0);
        // Starts at 1 because ClickButton runs an update itself; the loop relies on the same thing
        // when it clicks in place of RunUpdates.
        int updates = 1;
        // Looked up afresh on each pass, since any click or update may close the screen and leave
        // an older pointer dangling.
        while (ChefMessageMenu* open = Find<ChefMessageMenu>()) {
            // The speed is compared only during the slide, because a chef that has come to rest no
            // longer has it.
            if (open->mBody->IsMoving()) {
                EXPECT_DOUBLE_EQ(open->mBody->mVelocity.x, pace);
            }
            if (keepClicking)
                ClickButton(L"Continue");
            else
                RunUpdates(*mGame);
            if (++updates > 1000)
                break;
        }
        return updates;
    };
    const int once = updatesToLeave(false);
    EXPECT_LT(once, 100);
    // Equal counts show that the further clicks neither restart the slide nor cut it short.
    EXPECT_EQ(updatesToLeave(true), once);
    EXPECT_TRUE(HasFocus<MainMenu>());
}

TEST_F(ChefScreensTest, ContinueWhileTheChefSlidesInSendsItOutFromWhereItStands) {
    for (const bool slideOut : {true, false}) {
        SCOPED_TRACE(slideOut ? "gliding out" : "leaving at once");
        ChefMessageMenu* menu = ShowMessage(L"Not now, chef.", true, slideOut);
        // Four updates should leave the chef partly in view. The three assertions below make sure
        // of that, as otherwise the click would not interrupt a slide at all.
        RunUpdates(*mGame, 4);
        int x = menu->mBody->mX;
        ASSERT_TRUE(menu->mBody->IsMoving());
        ASSERT_GT(x, -menu->mBody->mWidth);
        ASSERT_LT(x, 0);
        ClickButton(L"Continue");
        if (!slideOut) {
            EXPECT_FALSE(Find<ChefMessageMenu>()) << "the chef neither glides back in nor lingers";
            continue;
        }
        // Turned round at once, and never further in nor faster than the slide-in went.
        for (int updates = 0; ChefMessageMenu* open = Find<ChefMessageMenu>(); ++updates) {
            ASSERT_LT(updates, 100);
            ASSERT_LE(open->mBody->mX, x);
            // Each update may move the chef at most 12 pixels to the left: from -100 the next
            // position has to lie between -112 and -100.
            ASSERT_GE(open->mBody->mX, x - 12);
            x = open->mBody->mX;
            RunUpdates(*mGame);
        }
    }
    EXPECT_TRUE(HasFocus<MainMenu>());
}

TEST_F(ChefScreensTest, TextThatCouldNotBeDrawnForWantOfADeviceIsDrawnWhenThereIsOne) {
    // The device has to go before the message opens, so that the worker finds none when it tries
    // to draw.
    mGame->mD3DInterface->ReleaseDeviceObjects();
    ChefMessageMenu* menu = ShowMessage(L"Drawn in the end.", false);
    menu->JoinTextWorker();
    RunUpdates(*mGame, 2);
    EXPECT_EQ(menu->mTextWidget, nullptr);
    mGame->ReapplyScreenMode();
    // There is no second join here: once the device is back, the text has to be ready and visible
    // within two updates.
    RunUpdates(*mGame, 2);
    ASSERT_NE(menu->mTextWidget, nullptr);
    EXPECT_TRUE(menu->mTextWidget->mVisible);
    const std::span<uint32_t> pixels = menu->mTextWidget->mImage->GetPixels();
    // The top byte of a pixel is its alpha, so this counts the pixels that are not fully
    // transparent, which are those the letters touched.
    EXPECT_GT(std::ranges::count_if(pixels, [](uint32_t pixel) { return pixel >> 24 != 0; }), 50);
}

/// Draws as the font it wraps, and lets the test take turns with the thread that draws `mText` into an image:
/// that thread waits for turn 1 before its first line and for turn 3 after it, and gives turn 2 in between.
class TurnTakingFont : public Font {
public:
    // The measures are copied as well as forwarded by the getters below, so code that reads the
    // fields directly sees the same numbers as code that calls the methods.
    TurnTakingFont(Font& inner, std::wstring text) : mInner(inner), mText(std::move(text)) {
        mAscent = inner.mAscent;
        mAscentPadding = inner.mAscentPadding;
        mHeight = inner.mHeight;
        mLineSpacingOffset = inner.mLineSpacingOffset;
    }

    int GetAscent() override { return mInner.GetAscent(); }
    int GetAscentPadding() override { return mInner.GetAscentPadding(); }
    int GetDescent() override { return mInner.GetDescent(); }
    int GetHeight() override { return mInner.GetHeight(); }
    int GetLineSpacingOffset() override { return mInner.GetLineSpacingOffset(); }
    int GetLineSpacing() override { return mInner.GetLineSpacing(); }
    int GetStringWidth(const std::wstring& text) override { return mInner.GetStringWidth(text); }
    int GetCharWidth(wchar_t character) override { return mInner.GetCharWidth(character); }
    int GetCharWidthKerned(wchar_t character, wchar_t previous) override {
        return mInner.GetCharWidthKerned(character, previous);
    }
    // The copy starts with its own turn and its own counters, so draws made through it do not show
    // in the font the test holds.
    Font* Duplicate() override { return new TurnTakingFont(mInner, mText); }

    void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const FRect& clip) override {
        const bool worker = std::this_thread::get_id() != mMainThread;
        // Text is measured by a draw into nowhere.
        if (text != mText || g->mDestination == &ImageInterface::GetDefault()) {
            // Other texts and mere measuring pass straight through. If they counted, a measuring
            // draw would use up the worker's first turn before any letter reached the image.
            mInner.DrawString(g, x, y, text, color, clip);
            return;
        }
        // Only the worker's first draw waits; with the count past 0, later ones run freely.
        if (worker && mWorkerDraws == 0)
            WaitFor(1);
        mInner.DrawString(g, x, y, text, color, clip);
        // Counted after the draw, so a count of 1 just below means that the first text has been
        // drawn.
        ++(worker ? mWorkerDraws : mMainDraws);
        if (worker && mWorkerDraws == 1) {
            // Holds the worker with its text drawn but its job unfinished, which gives the main
            // thread a fixed moment to draw in.
            Give(2);
            WaitFor(3);
        }
    }

    void Give(int turn) {
        // The turn changes under the lock, so a thread that has just checked it and is about to
        // sleep cannot miss the notification.
        const std::lock_guard lock(mMutex);
        mTurn = turn;
        mChanged.notify_all();
    }

    /// False when the turn did not come, so that a broken test ends.
    bool WaitFor(int turn) {
        std::unique_lock lock(mMutex);
        // A turn that has already passed counts as come, so it does not matter whether Give or
        // WaitFor runs first: after Give(3), a wait for 1 returns at once.
        return mChanged.wait_for(lock, std::chrono::minutes(1), [&] { return mTurn >= turn; });
    }

    // Atomic because the worker writes this count while the test reads it from another thread.
    std::atomic<int> mWorkerDraws = 0;
    std::atomic<int> mMainDraws = 0;

private:
    Font& mInner;
    const std::wstring mText;
    // Taken when the font is constructed, so it has to be built on the main thread for the two
    // threads to be told apart.
    const std::thread::id mMainThread = std::this_thread::get_id();
    std::mutex mMutex;
    std::condition_variable mChanged;
    int mTurn = 0;
};

// One device serves both threads; what each draws into stays its own.
TEST_F(ChefScreensTest, TheTextWorkerAndTheMainThreadDrawIntoImagesOfTheirOwn) {
    // The font recognises its text by comparing the whole string, so this must be a single line
    // without placeholders.
    const std::wstring text = L"Hello.";
    auto font = std::make_unique<TurnTakingFont>(*GetRequiredFont(L"small"), text);
    // The table takes over the pointer below; this reference stays good as long as the table keeps
    // the font.
    TurnTakingFont& turns = *font;
    // Has to happen before ShowMessage, which starts the worker that uses this font.
    FontTable.Set(L"small", std::move(font));
    const auto drawInto = [](Image& image) {
        ASSERT_TRUE(image.Create(16, 16));
        Graphics g(&image);
        g.SetColor(kWhite);
        g.FillRect(0, 0, 16, 16);
    };

    ChefMessageMenu* menu = ShowMessage(text, false);
    // Drawn before turn 1 is given, so the worker cannot have drawn its text yet.
    Image before;
    drawInto(before);
    // The white fill is so far only on the device and has not been read back into the image's
    // pixels. The same check after the worker's draw shows that the worker left it alone.
    ASSERT_TRUE(before.IsTargetNewer());
    turns.Give(1);
    ASSERT_TRUE(turns.WaitFor(2)) << "the worker drew nothing";
    EXPECT_TRUE(before.IsTargetNewer()) << "the worker read the main thread's image back";
    // Drawn while the worker waits for turn 3, between its drawing and the end of its job.
    Image during;
    drawInto(during);
    // Must come before the join, which would otherwise wait until the worker's own wait of a
    // minute ran out.
    turns.Give(3);
    menu->JoinTextWorker();
    RunUpdates(*mGame);

    EXPECT_EQ(turns.mWorkerDraws, 1);
    EXPECT_EQ(turns.mMainDraws, 0) << "the worker's drawing was taken from it and done again";
    ASSERT_NE(menu->mTextWidget, nullptr);
    const std::span<uint32_t> pixels = menu->mTextWidget->mImage->GetPixels();
    EXPECT_GT(std::ranges::count_if(pixels, [](uint32_t pixel) { return pixel >> 24 != 0; }), 20);
    for (Image* image : {&before, &during}) {
        const std::span<uint32_t> drawn = image->GetPixels();
        // Opaque white everywhere means that no letter strayed into these images and that no part
        // of the fill was lost.
        EXPECT_THAT(std::vector(drawn.begin(), drawn.end()), testing::Each(0xFFFFFFFFu));
    }
}

// Free running, for the race checker to watch.
TEST_F(ChefScreensTest, TheScreenGoesOnDrawingWhileTheWorkerDrawsTheText) {
    ChefMessageMenu* menu =
        ShowMessage(L"A long message, so that the worker has many letters to draw while the "
                    L"screen behind it is drawn frame after frame. And a few words more.");
    // Deliberately ahead of the join, so that frames can be drawn while the worker is still busy.
    Watch(10);
    menu->JoinTextWorker();
    ASSERT_TRUE(RunUntil(
        *mGame, [&] { return menu->mTextWidget && menu->mTextWidget->mVisible; }, 1000));
    const std::span<uint32_t> pixels = menu->mTextWidget->mImage->GetPixels();
    EXPECT_GT(std::ranges::count_if(pixels, [](uint32_t pixel) { return pixel >> 24 != 0; }), 500);
}

TEST_F(ChefScreensTest, TheMoodChangesOnlyTheHeadsPicture) {
    const ChefInfo& chef = CountryList[1].chef;
    ChefMenu happy(LookupImage(L"MainMenu"), L"happy", true, &chef);
    ChefMenu upset(LookupImage(L"MainMenu"), L"upset", false, &chef);
    EXPECT_EQ(happy.mHead->mImage, LookupImage(chef.chefName + L"_headhappy"));
    EXPECT_EQ(upset.mHead->mImage, LookupImage(chef.chefName + L"_headupset"));
    // The height comes from the neutral head for either mood, so a mood picture of another height
    // does not shift the head. A neutral head 120 pixels high gives -120 for both.
    EXPECT_EQ(happy.mHead->mY, -LookupImage(chef.chefName + L"_headneutral")->GetHeight());
    EXPECT_EQ(upset.mHead->mY, happy.mHead->mY);
    EXPECT_EQ(happy.mHead->mX, chef.headX);
    // The third argument decides where the chef stands: with true the lower edge is at the chef's
    // own bottom, with false at the lower edge of the menu.
    EXPECT_EQ(happy.mBody->mY + happy.mBody->mHeight, chef.bottom);
    EXPECT_EQ(upset.mBody->mY + upset.mBody->mHeight, upset.mHeight);
}

TEST_F(ChefScreensTest, AChefWithoutPicturesLeavesAnEmptyPlace) {
    const ChefInfo nobody{.chefName = L"nobody", .headX = 10, .bottom = 500};
    auto* menu = new ChefMessageMenu(L"Who said that?", nullptr, &nobody, true, true);
    ShowMenu(menu);
    menu->JoinTextWorker();
    // With no body to wait for, the text must still become visible, and the screen must still
    // close afterwards.
    Watch(100);
    ASSERT_NE(menu->mTextWidget, nullptr);
    EXPECT_TRUE(menu->mTextWidget->mVisible);
    ClickButton(L"Continue");
    EXPECT_TRUE(RunUntil(
        *mGame, [&] { return !Find<ChefMessageMenu>(); }, 100));
}

TEST_F(ChefScreensTest, WithoutAChefThePlayersOwnStandsThere) {
    ChefMenu firstCountrys(nullptr, L"happy", false, nullptr);
    EXPECT_EQ(firstCountrys.mChef->chefName, CountryList[0].chef.chefName);
    // The profile stores the chef by name. Until one is set, the first country's chef is used.
    GetCurrentProfileState()->chef = CountryList[2].chef.chefName;
    ChefMenu players(nullptr, L"happy", false, nullptr);
    EXPECT_EQ(players.mChef->chefName, CountryList[2].chef.chefName);
}

TEST_F(ChefScreensTest, TheFirstVisitOfACountryIsIntroducedByItsChef) {
    auto* menu = new IntroCategoryMenu(&CountryList[0].chef, CountryList[0].name, false);
    EXPECT_EQ(menu->mText, ReplaceAll(GetLocalizedString(L"intro_brinholm_recipes"), L"[player]", L"Ann"));
    // The line above would also hold if the text had no placeholder at all; this one makes sure
    // that the name really appears.
    EXPECT_THAT(menu->mText, testing::HasSubstr(L"Ann"));
    ShowMenu(menu);
    ClickButton(L"Continue");
    EXPECT_TRUE(RunUntil(
        *mGame, [&] { return !Find<IntroCategoryMenu>(); }, 1000));
}

TEST_F(ChefScreensTest, APlayerNamedLikeThePlaceholderIsShownAsSuch) {
    // The inserted name is itself a placeholder, so a replacement that searched its own output
    // again would never come to an end.
    RenameProfile(ProfileList.selected, L"[player]");
    ChefMessageMenu menu(L"Hi [player], [player]!", nullptr, nullptr, false, false);
    EXPECT_EQ(menu.mText, L"Hi [player], [player]!");
}

} // namespace
} // namespace larkmead
