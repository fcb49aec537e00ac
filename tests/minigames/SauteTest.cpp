/*
 * Plays the sauté step through simulated mouse input and also calls the pan's push code directly.
 * A test first opens a step, either from a recipe or from a list of cook times, and the helpers
 * then work on the pointer kept in mSaute. Tests of cooking tip the ingredients in and wait for
 * the drop to end before they stir or wait. Tests of the push geometry place pieces at chosen
 * points in a pan of their own, and the scoring tests write the checklist states by hand and read
 * the score back.
 */
#include "minigames/HeatPlayers.h"
#include "minigames/KindFixture.h"

#include "app/GameApp.h"
#include "minigames/heat/Saute.h"
#include "platform/audio/SoundManager.h"
#include "support/Sandbox.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

// Both open helpers overwrite mSaute, so a test that opens several steps in a loop has to fetch
// pans and icons again after each opening.
class SauteTest : public KindTest {
protected:
    /// "Garden Pan": onions and mushrooms.
    Saute* OpenDemo() { return mSaute = Open<Saute>(L"garden_pan", 0); }

    /// A step of the test's own: one ingredient for each (cook time, overcook time).
    Saute* OpenWith(const std::vector<std::pair<int, int>>& times, int count = 6) {
        // The first element describes the step itself; one more element follows for each
        // ingredient.
        ScriptElements elements = {{.attributes = {{L"name", L"saute"}, {L"time", L"6000"}}}};
        // Foods repeat after three, and the third is onion again, so a step with three ingredients
        // has two onion entries that differ by position alone.
        const wchar_t* foods[] = {L"onion", L"mushroom", L"onion"};
        for (size_t i = 0; i < times.size(); ++i)
            elements.push_back({.attributes = {{L"tag", L"ingredient"},
                                               {L"food", foods[i % 3]},
                                               {L"count", std::to_wstring(count)},
                                               {L"cook-time", std::to_wstring(times[i].first)},
                                               {L"overcook-time", std::to_wstring(times[i].second)}}});
        return mSaute = OpenStep<Saute>(std::move(elements));
    }

    // Builds a new player on each call, so nothing stored in the player object lasts from one call
    // to the next.
    HeatPlayer Heat() { return HeatPlayer(*mGame); }

    /// Adds every ingredient and waits until their pieces have dropped in.
    void AddAll() {
        // A failed ASSERT leaves just this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(WaitUntilPlaying());
        Heat().AddAll(mSaute);
        ASSERT_EQ(mSaute->mPans.size(), mSaute->mIngredients.size());
        // mDropIn gives null once a pan's drop has ended; the tests that read or push pieces need
        // them at rest.
        ASSERT_TRUE(RunUntil([&] {
            return std::ranges::none_of(mSaute->mPans,
                                        [](const SauteedFood* pan) { return pan->mDropIn.Get(); });
        }));
    }

    /// A pan of its own, for the geometry of the pushes.
    SauteedFood* MakePan(std::vector<Point> pieces) {
        LoadEveryImage();
        // The centre is (400, 300) and the radius 160; the push tests write their points relative
        // to these numbers.
        auto* pan = new SauteedFood(400, 300, 160, L"onion", 0, 1000, 1000, 0);
        pan->mPieces = std::move(pieces);
        // Starts with the cooldown already full, so the first push takes effect without any
        // updates being run.
        pan->mPushCooldown = SauteedFood::kPushCooldown;
        mSaute->AddWidget(pan);
        return pan;
    }

    // Counts by projecting each checklist entry onto its state, so the entry itself needs no
    // comparison operator.
    int CountEntries(int state) const {
        return static_cast<int>(
            std::ranges::count(mSaute->mChecklist, state, &Minigame::ChecklistEntry::state));
    }

    Saute* mSaute = nullptr;
};

TEST_F(SauteTest, AGoodPlayerStirsBothIngredientsGoldenForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    Heat().PlayWell(mSaute);
    ASSERT_TRUE(mSaute->IsFinished());
    EXPECT_FALSE(mSaute->mTimedOut);
    EXPECT_EQ(CountEntries(Minigame::kItemDone), 2);
    EXPECT_EQ(mSaute->GetScore(), 100);
}

TEST_F(SauteTest, TheIconsStandInAColumnFromTwentyPixelsBelowTheTopDisplay) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_NE(mSaute->mTopHudImage, nullptr);
    // The expected tops are summed from the icons' own heights: the first stands at columnTop, the
    // second at columnTop plus the first height plus 10.
    const int columnTop = mSaute->mTopHudImage->GetHeight() + 20;
    int top = columnTop;
    for (const Saute::Ingredient& ingredient : mSaute->mIngredients) {
        EXPECT_EQ(ingredient.icon->mY, top);
        top += ingredient.icon->mHeight + 10;
    }
    // A press just above the first icon's lower edge tips that ingredient in.
    ASSERT_TRUE(WaitUntilPlaying());
    const FoodIcon* first = mSaute->mIngredients[0].icon;
    // The point comes from columnTop rather than from the icon's mY, four pixels inside the lower
    // edge, so an icon standing five pixels too high would be missed.
    ClickAt({first->mX + first->mWidth / 2, columnTop + first->mHeight - 4});
    ASSERT_EQ(mSaute->mPans.size(), 1u);
    EXPECT_EQ(mSaute->mIngredients[0].checklistIndex, 0);
}

TEST_F(SauteTest, ThePanShowsRawPiecesTurningGolden) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_NO_FATAL_FAILURE(AddAll());
    RunUpdates(*mGame, 100);
    Heat().Stir(mSaute);
    ExpectScreen("saute_raw");
    ASSERT_TRUE(RunUntil([&] { return mSaute->mPans[1]->mStage == 1; }));
    Heat().Stir(mSaute);
    RunUpdates(*mGame, 60);
    ExpectScreen("saute_cooking");
}

TEST_F(SauteTest, APlayerWhoNeverStirsBurnsEverythingBeforeItCooks) {
    // Without a stir mUnstirred climbs to its limit, which burns the pan (stage 2) while its
    // progress is still short of the 800 it needs.
    ASSERT_NE(OpenWith({{800, 800}, {900, 800}}), nullptr);
    ASSERT_NO_FATAL_FAILURE(AddAll());
    ASSERT_TRUE(RunUntil([&] { return mSaute->mPans[0]->mStage == 2; }, 600));
    EXPECT_EQ(mSaute->mPans[0]->mUnstirred, SauteedFood::kUnstirredLimit);
    EXPECT_LT(mSaute->mPans[0]->mProgress, 800) << "burnt before its cook time";
    // The wait above watched just the first pan; a few more updates let the second one burn and
    // the checklist catch up.
    RunUpdates(*mGame, 5);
    EXPECT_EQ(CountEntries(Minigame::kItemWrong), 2);
    Heat().ClickAt(HeatPlayer::CentreOf(mSaute->mDoneButton));
    ASSERT_TRUE(mSaute->IsFinished());
    EXPECT_EQ(mSaute->GetScore(), 0);
}

TEST_F(SauteTest, ThePushesSetTheCookingBackAtMostOnceIn15Updates) {
    ASSERT_NE(OpenWith({}), nullptr);
    // The push at x = 410 is 10 pixels from the first piece and 110 from the second, so just the
    // first one moves.
    SauteedFood* pan = MakePan({{400, 300}, {300, 300}});
    pan->mProgress = 20;
    // A piece within reach, not under the pointer, moves away by its radius.
    pan->PushPieces(410, 300);
    EXPECT_EQ(pan->mPieces[0], Point(400 - pan->mPieceRadius, 300));
    EXPECT_EQ(pan->mPieces[1], Point(300, 300));
    // A push that moves something takes 8 off the progress, 20 to 12, and restarts the cooldown
    // from 0.
    EXPECT_EQ(pan->mProgress, 12);
    EXPECT_EQ(pan->mPushCooldown, 0);
    pan->mPushCooldown = 14;
    pan->PushPieces(310, 300);
    EXPECT_EQ(pan->mPieces[1], Point(300, 300)) << "too soon";
    pan->mPushCooldown = 15;
    // Less than the 8 a push costs, so the subtraction has to stop at 0.
    pan->mProgress = 5;
    pan->PushPieces(310, 300);
    EXPECT_EQ(pan->mPieces[1], Point(300 - pan->mPieceRadius, 300));
    EXPECT_EQ(pan->mProgress, 0) << "never below 0";
    // A piece exactly under the pointer, and one out of reach, stay.
    pan->mPushCooldown = 15;
    // An arbitrary count that a real stir would change; together with the cooldown it shows that
    // an empty push leaves no trace.
    pan->mUnstirred = 100;
    pan->PushPieces(pan->mPieces[0].x, pan->mPieces[0].y);
    EXPECT_EQ(pan->mPushCooldown, 15) << "nothing moved: no stir";
    EXPECT_EQ(pan->mUnstirred, 100);
}

TEST_F(SauteTest, PiecesPushedTowardTheRimStopOnTheInnerCircle) {
    ASSERT_NE(OpenWith({}), nullptr);
    // The pieces start 130 to the right of the centre and 135 above it; the push at 120 comes from
    // the inner side and drives the first one outward.
    SauteedFood* pan = MakePan({{400 + 130, 300}, {400, 300 - 135}});
    const int inner = pan->mInnerRadius;
    ASSERT_EQ(inner, 160 - pan->mPieceRadius);
    pan->PushPieces(400 + 120, 300);
    // Taken relative to the pan's centre, so that its length can be compared with the inner
    // radius.
    const Point first{pan->mPieces[0].x - 400, pan->mPieces[0].y - 300};
    // Pieces have whole-pixel positions, so the distance may miss the circle by a rounding error.
    EXPECT_NEAR(std::hypot(first.x, first.y), inner, 1.5);
    EXPECT_EQ(first.y, 0);
    // The line-circle crossing nearer 19/20 of the pushed point.
    struct Case {
        Point from, to;
        int radius;
        Point expected;
    };
    // Points are relative to the centre. A line meets the circle twice, here at 138 and -138 on
    // the x axis; 19/20 of (200, 0) is 190, so 138 is taken. On the diagonal the crossing is 138 /
    // √2 = 97.58, cut to 97.
    const Case cases[] = {
        {{100, 0}, {200, 0}, 138, {138, 0}},
        {{0, -120}, {0, -160}, 138, {0, -138}},
        {{90, 90}, {110, 110}, 138, {97, 97}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SauteedFood::ClampToCircle(c.from, c.to, c.radius), c.expected)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

TEST_F(SauteTest, ARightButtonPressDoesNotStirButADragDoes) {
    ASSERT_NE(OpenWith({{2000, 2000}}), nullptr);
    ASSERT_NO_FATAL_FAILURE(AddAll());
    SauteedFood* pan = mSaute->mPans[0];
    // Lets mUnstirred rise past 15, so that the checks below can tell a stir, which brings it
    // down, from none.
    RunUpdates(*mGame, 20);
    const Point piece = pan->mPieces[0];
    // Five pixels beside the piece: within reach, but not exactly on it, since a piece right under
    // the pointer does not move.
    const Point at{piece.x + 5, piece.y};
    MouseMove(*mGame, at.x, at.y);
    Click(*mGame, at.x, at.y, Button::Right);
    RunUpdates(*mGame);
    EXPECT_EQ(pan->mPieces[0], piece);
    EXPECT_GT(pan->mUnstirred, 15);
    // Starts 60 pixels away on both axes and ends beside the piece, so the pointer arrives there
    // with the left button held.
    Drag({{at.x + 60, at.y + 60}, at});
    EXPECT_LT(pan->mUnstirred, 15) << "the drag stirred";
}

TEST_F(SauteTest, DoneBeforeEveryIngredientIsAddedEndsTheStep) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Heat().ClickAt(HeatPlayer::CentreOf(mSaute->mIngredients[0].icon));
    Heat().ClickAt(HeatPlayer::CentreOf(mSaute->mDoneButton));
    ASSERT_TRUE(mSaute->IsFinished());
    EXPECT_EQ(CountEntries(Minigame::kItemDone), 0);
    EXPECT_EQ(mSaute->GetScore(), 0);
}

TEST_F(SauteTest, TheScoreRowSaysHowManyMustBeCooked) {
    struct Case {
        int cooked;
        int score;
    };
    // Three ingredients: at least 2 for half marks, 3 for full.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 50}, Case{3, 100}}) {
        // Opened anew for each case; nothing is cooked, as the score is worked out from the
        // checklist states alone.
        ASSERT_NE(OpenWith({{100, 100}, {100, 100}, {100, 100}}), nullptr);
        // Marks the first entries done and the rest wrong: with cooked = 2 the states are done,
        // done, wrong, worth 50.
        for (int i = 0; i < 3; ++i)
            mSaute->mChecklist[i].state = i < c.cooked ? Minigame::kItemDone : Minigame::kItemWrong;
        EXPECT_EQ(mSaute->GetScore(), c.score) << c.cooked << " cooked";
    }
}

TEST_F(SauteTest, WithoutAScoreRowForTheCountTheChecklistScores) {
    Definition(L"saute");
    auto& parameters = MinigameInfoMap[L"saute"].parameters;
    // Removes the score rows for all counts, so whatever number of ingredients is opened finds
    // none.
    std::erase_if(parameters, [](const ScriptElement& element) { return element.Tag() == L"score"; });
    // Has to exist before the step is opened, because the warning is logged during the opening.
    LogCapture log;
    ASSERT_NE(OpenWith({{100, 100}, {100, 100}}), nullptr);
    EXPECT_THAT(log.Warnings(), testing::HasSubstr("no \"score\" row for 2 ingredients"));
    EXPECT_EQ(mSaute->GetScore(), 0) << "nothing cooked scores nothing";
    mSaute->mChecklist[0].state = Minigame::kItemDone;
    mSaute->mChecklist[1].state = Minigame::kItemDone;
    EXPECT_EQ(mSaute->GetScore(), 100);
}

TEST_F(SauteTest, TheSizzleChangesWithTheNumberOfIngredientsAndStopsAtTheEnd) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    const auto playing = [&](const wchar_t* name) {
        return mGame->mSoundManager->CountPlaying(LookupSoundId(name));
    };
    Heat().ClickAt(HeatPlayer::CentreOf(mSaute->mIngredients[0].icon));
    EXPECT_EQ(playing(L"sizzle1"), 1);
    Heat().ClickAt(HeatPlayer::CentreOf(mSaute->mIngredients[1].icon));
    // Checks that the old loop has stopped as well as that the new one runs; otherwise both could
    // sound together unnoticed.
    EXPECT_EQ(playing(L"sizzle1"), 0);
    EXPECT_EQ(playing(L"sizzle2"), 1);
    Heat().ClickAt(HeatPlayer::CentreOf(mSaute->mDoneButton));
    EXPECT_EQ(playing(L"sizzle2"), 0);
}

} // namespace
} // namespace larkmead::test
