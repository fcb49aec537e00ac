/*
 * Clicks on sheets of dough and checks which presses count as good cuts, what they take out of the
 * sheet, and when the cutter and the buttons show. Dough is measured as the alpha left in the
 * sheet's image, so a hole can be seen even where no good cut was counted. Tests that click wait
 * first for play to start and then for the sheet to come to rest, because a press on a sheet that
 * is not ready does nothing.
 */
#include "minigames/KindFixture.h"
#include "minigames/StampPlayers.h"

#include "app/AppBase.h"
#include "app/Cursor.h"
#include "cooking/Compositing.h"
#include "data/Localization.h"
#include "minigames/cutting/CutDough.h"
#include "widgets/ButtonWidget.h"

namespace larkmead::test {
namespace {

class CutDoughTest : public KindTest {
protected:
    /// The biscuit step of "Star Biscuits": two sheets, ten stars.
    CutDough* OpenDemo() { return mDough = Open<CutDough>(L"star_biscuits", 0); }

    // The values are passed as text, as step attributes are, so that counts such as 0 or -2 reach
    // the step just as a script would give them.
    CutDough* OpenSheets(const std::wstring& sheets, const std::wstring& goal = L"10") {
        return mDough = OpenStep<CutDough>({{.attributes = {{L"name", L"cut-dough"},
                                                            {L"time", L"3000"},
                                                            {L"food", L"cookie_dough"},
                                                            {L"cutter", L"cutter_star"},
                                                            {L"sheets", sheets},
                                                            {L"goal", goal}}}});
    }

    StampPlayer Stamper() { return StampPlayer(*mGame); }
    // Compare readings from before and after a click on the same sheet: a lower sum means that the
    // click punched something out.
    int64_t Dough() const { return compositing::SumAlpha(*mDough->mSheetImage); }

    CutDough* mDough = nullptr;
};

TEST_F(CutDoughTest, AGoodPlayerCutsTheGoalFromWholeDoughForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Stamper().PlayWell(mDough);
    ASSERT_TRUE(mDough->IsFinished());
    EXPECT_FALSE(mDough->mTimedOut);
    EXPECT_EQ(mDough->mGoodCuts, 10);
    // The index counts from 0, so 1 stands for the second sheet.
    EXPECT_EQ(mDough->mPreviewIndex, 1) << "both sheets were used";
    EXPECT_EQ(mDough->GetScore(), 100);
}

TEST_F(CutDoughTest, CutsOverTheEdgeOrOverAHolePunchButCountNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mDough));
    ASSERT_TRUE(player.WaitForSheet(mDough));
    const Rect sheet = StampPlayer::SheetArea(mDough);
    const Point good = StampPlayer::GoodCuts(mDough).front();
    player.ClickAt(good);
    EXPECT_EQ(mDough->mGoodCuts, 1);
    EXPECT_EQ(mDough->mTitleText, L"Biscuits to cut: 9");
    // The same place again, then a little beside it: each overlaps the first hole.
    for (const Point at : {good, Point{good.x + 20, good.y}}) {
        // Taken anew on each round, since the press before may have removed dough. The check below
        // allows an equal sum, because a repeat on the very same spot may find nothing left to
        // punch.
        const int64_t before = Dough();
        player.ClickAt(at);
        EXPECT_EQ(mDough->mGoodCuts, 1);
        EXPECT_EQ(mDough->mFaceImage, LookupImage(L"hud_" + mDough->mChefName + L"_upset"));
        EXPECT_LE(Dough(), before);
    }
    // Half over the edge: it still cuts.
    const int64_t before = Dough();
    // The press lands 10 pixels inside the left edge, so the cutter hangs over it while its centre
    // is still on the sheet.
    player.ClickAt({sheet.x + 10, sheet.y + sheet.height / 2});
    EXPECT_EQ(mDough->mGoodCuts, 1);
    EXPECT_LT(Dough(), before) << "the hole is punched even so";
    // Beside the sheet nothing happens at all.
    const int64_t outside = Dough();
    player.ClickAt({sheet.x - 30, sheet.y + sheet.height / 2});
    EXPECT_EQ(Dough(), outside);
    // One good cut towards a goal of ten gives 1 / 10 = 0.1, and the three bad cuts after it took
    // nothing off.
    EXPECT_DOUBLE_EQ(mDough->mProgress, 0.1) << "bad cuts never lower the score";
    ExpectScreen("cut_dough");
}

TEST_F(CutDoughTest, APlayerWhoCutsOnlyAlongTheEdgeGetsNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mDough));
    // A pass cuts along one sheet and then presses Next, or Done when Next is hidden. With two
    // sheets that makes two passes, and the step being finished ends the loop.
    while (player.WaitForSheet(mDough) && !mDough->IsFinished()) {
        const Rect sheet = StampPlayer::SheetArea(mDough);
        // Centres 8 pixels below the top edge make the cutter stick out over it, so none of these
        // presses can be a good cut.
        for (int x = sheet.x + 10; x < sheet.x + sheet.width; x += 60)
            player.ClickAt({x, sheet.y + 8});
        player.ClickAt(
            StampPlayer::CentreOf(mDough->mNextButton->mVisible ? mDough->mNextButton : mDough->mDoneButton));
    }
    EXPECT_FALSE(mDough->mTimedOut) << "Done after the last sheet";
    EXPECT_EQ(mDough->mGoodCuts, 0);
    EXPECT_EQ(mDough->GetScore(), 0);
}

TEST_F(CutDoughTest, APressBeforeTheSheetRestsDoesNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mDough));
    ASSERT_TRUE(player.WaitForSheet(mDough));
    player.ClickAt(StampPlayer::CentreOf(mDough->mNextButton));
    // The test rests on this: the next sheet must still be on its way, or the click below would be
    // an ordinary cut.
    ASSERT_FALSE(mDough->mSheetReady);
    const int64_t whole = Dough();
    // Aimed at where the sheet is now, so that a press ignored for missing the dough cannot pass
    // for one ignored because the sheet is not ready.
    const Point middle = StampPlayer::CentreOf(mDough->mSheet);
    player.ClickAt(middle);
    EXPECT_EQ(Dough(), whole);
    EXPECT_EQ(mDough->mGoodCuts, 0);
}

TEST_F(CutDoughTest, TheCutterShowsOverThePlayAreaButNotOverTheButtons) {
    ASSERT_NE(OpenDemo(), nullptr);
    StampPlayer player = Stamper();
    ASSERT_TRUE(player.WaitUntilPlaying(mDough));
    ASSERT_TRUE(player.WaitForSheet(mDough));
    struct Case {
        Point at;
        bool shown;
    };
    for (const Case& c : {Case{StampPlayer::CentreOf(mDough->mSheet), true},
                          Case{StampPlayer::CentreOf(mDough->mNextButton), false}, Case{{400, 20}, false}}) {
        // The move is followed by an update and a draw before anything is read, so that both the
        // cutter and the cursor have caught up with the new position.
        MouseMove(*mGame, c.at.x, c.at.y);
        RunUpdates(*mGame);
        test::Draw(*mGame);
        EXPECT_EQ(mDough->IsCutterShown(), c.shown) << c.at.x << ", " << c.at.y;
        // The cutter takes the place of the cursor: exactly one of them shows at each of these
        // points.
        EXPECT_EQ(gApp->GetCursor() == kCursorNone, c.shown);
    }
}

TEST_F(CutDoughTest, ButtonsFollowTheSheetsAndNoSheetsStillGivesOne) {
    struct Case {
        std::wstring sheets;
        int previews;
        bool next;
    };
    // Counts of 0 and -2 are raised to one sheet. Next shows only when another sheet follows, and
    // Done takes its place on the last one.
    for (const Case& c :
         {Case{L"1", 1, false}, Case{L"3", 3, true}, Case{L"0", 1, false}, Case{L"-2", 1, false}}) {
        SCOPED_TRACE(testing::PrintToString(c.sheets));
        ASSERT_NE(OpenSheets(c.sheets), nullptr);
        EXPECT_EQ(static_cast<int>(mDough->mPreviews.size()), c.previews);
        StampPlayer player = Stamper();
        ASSERT_TRUE(player.WaitUntilPlaying(mDough));
        ASSERT_TRUE(player.WaitForSheet(mDough));
        EXPECT_EQ(mDough->mNextButton->mVisible, c.next);
        EXPECT_EQ(mDough->mDoneButton->mVisible, !c.next);
    }
}

TEST_F(CutDoughTest, ATitleWithStrayConversionsIsShownSafely) {
    const std::wstring saved = LocalizationTable.Get(L"cut-dough_cook_msg");
    // Set before the step opens, because the title is read straight after. In a printf-style call
    // %s would take an argument as a pointer, and the final % begins a conversion that never ends;
    // the count of 10 must still appear in the text.
    LocalizationTable.Set(L"cut-dough_cook_msg", L"%s left: %d of %d, 100%");
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_NE(mDough->mTitleText.find(L"10"), std::wstring::npos);
    LocalizationTable.Set(L"cut-dough_cook_msg", saved);
}

} // namespace
} // namespace larkmead::test
