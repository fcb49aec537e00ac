/*
 * Checks the step of fetching a shopping list from a fridge: which items react, how quantities
 * count down, when lines are crossed out, what a hint does and how the step ends. OpenDemo or
 * OpenList sets mFridge, Take removes an item by a real click, and WaitForEntry lets the
 * crossing-out finish before the next entry is tried. mItemsByName holds what is still in the
 * fridge and mList what is wanted. The tests read the current name from mList and do not count on
 * the entries coming in the order they were given.
 */
#include "minigames/KindFixture.h"
#include "minigames/PickingPlayers.h"

#include "anim/AnimationWidget.h"
#include "minigames/ingredients/Fridge.h"
#include "widgets/Icon.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class FridgeTest : public KindTest {
protected:
    /// The fridge step of "Terrace Platter".
    Fridge* OpenDemo() { return mFridge = Open<Fridge>(L"terrace_platter", 0); }

    /// A step of the test's own on the demo fridge: its list is (name, quantity) with quantity 0 left out.
    Fridge* OpenList(const std::vector<std::pair<std::wstring, int>>& list,
                     const std::wstring& layout = L"1") {
        // An empty layout leaves the configuration attribute out altogether, which is how a test
        // lets the step draw a layout itself.
        ScriptElements elements = {
            Element({{L"name", L"fridge"}, {L"time", L"6000"}, {L"title", L"fridge_platter_title"}})};
        if (!layout.empty())
            elements.front().attributes[L"configuration"] = layout;
        for (const auto& [name, quantity] : list) {
            elements.push_back(Element({{L"tag", L"item"}, {L"name", name}}));
            if (quantity > 0)
                elements.back().attributes[L"quantity"] = std::to_wstring(quantity);
        }
        return mFridge = OpenStep<Fridge>(std::move(elements));
    }

    PickingPlayer Picker() { return PickingPlayer(*mGame); }

    /// Clicks an item of that name still in the fridge.
    void Take(const std::wstring& name) {
        // A name that the fridge never held makes at() throw, while a name whose items are all
        // taken gives an empty set and the message below. A taken item leaves the set, so calling
        // again picks another one.
        const auto& items = mFridge->mItemsByName.at(name);
        // A fatal assertion leaves just this helper, so callers wrap Take in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_FALSE(items.empty()) << "no " << testing::PrintToString(name) << " left";
        Picker().ClickOn(*items.begin());
    }

    /// Until the line being crossed out has handed on to the next entry.
    bool WaitForEntry(int index) {
        // The end of the step also counts, and the comparison is "at least", so a list that has
        // already moved further does not keep the wait going.
        return RunUntil([&] { return mFridge->IsFinished() || mFridge->mCurrent >= index; }, 500);
    }

    int CrossOuts() const {
        int count = 0;
        for (Widget* child : mFridge->GetChildren()) {
            // Other animations may be children too, so a crossing-out is known by its "line"
            // object. Those waiting to be removed are already over and are left out.
            if (auto* animation = dynamic_cast<AnimationWidget*>(child);
                animation && !animation->mPendingRemoval && animation->GetObject(L"line"))
                ++count;
        }
        return count;
    }

    Fridge* mFridge = nullptr;
};

TEST_F(FridgeTest, AGoodPlayerFetchesTheWholeListForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    EXPECT_EQ(mFridge->mItemCount, 4) << "a cheese, two tomatoes and a bunch of grapes";
    EXPECT_EQ(mFridge->mHudMode, Minigame::kNoHud);
    const int taken = Picker().PlayFridge(mFridge);
    EXPECT_EQ(taken, 4);
    EXPECT_FALSE(mFridge->mTimedOut);
    // There are three entries, at 0 to 2, so 3 means that the list has moved past the last one.
    EXPECT_EQ(mFridge->mCurrent, 3);
    EXPECT_EQ(mFridge->GetScore(), 100);
}

TEST_F(FridgeTest, APlayerWhoFetchesOnlyTheFirstEntryRunsOutOfTimeWithNothing) {
    ASSERT_NE(OpenDemo(), nullptr);
    Picker().PlayFridge(mFridge, false);
    EXPECT_TRUE(mFridge->mTimedOut);
    // One entry out of four items is 1/4 for the cheese or the grapes and 2/4 for the tomatoes,
    // whichever comes first, so the check is an upper bound.
    EXPECT_LE(mFridge->mProgress, 0.5);
    EXPECT_EQ(mFridge->mMistakes, 0) << "a click on something not wanted is no mistake";
    EXPECT_EQ(mFridge->GetScore(), 0);
}

TEST_F(FridgeTest, OnlyTheWantedEntrysItemsReactAndTheListShowsUpToIt) {
    ASSERT_NE(OpenList({{L"cheese", 0}, {L"grape", 0}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    const std::wstring first = mFridge->mList[0].name;
    for (const auto& [name, items] : mFridge->mItemsByName) {
        for (const FridgeItem* item : items)
            EXPECT_EQ(item->mDisabled, name != first) << testing::PrintToString(name);
    }
    PickingPlayer picker = Picker();
    // Milk is in this fridge but not on the list, so the click must change neither the progress
    // nor the stock.
    picker.ClickOn(*mFridge->mItemsByName.at(L"milk").begin());
    EXPECT_EQ(mFridge->mProgress, 0);
    EXPECT_EQ(mFridge->mItemsByName.at(L"milk").size(), 2u) << "the milk stays in";
    ASSERT_NO_FATAL_FAILURE(Take(first));
    EXPECT_DOUBLE_EQ(mFridge->mProgress, 0.5);
    // The spares are looked at after the hand-over, when the first entry is no longer the wanted
    // one.
    ASSERT_TRUE(WaitForEntry(1));
    for (const FridgeItem* item : mFridge->mItemsByName.at(first))
        EXPECT_TRUE(item->mDisabled) << "the spare of a crossed-out entry is put away";
}

TEST_F(FridgeTest, AQuantityCountsDownOnItsLineAndIsCrossedOutAfterTheLast) {
    ASSERT_NE(OpenList({{L"egg", 3}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // A reference, so each check below reads the entry's present text and not a copy from the
    // start.
    const Fridge::ListEntry& entry = mFridge->mList[0];
    // Of 3 eggs the first take leaves 2 to go and the second 1. The third leaves none, so the
    // suffix goes and the text is the same as before the first take.
    const std::vector<std::wstring> lines = {L"3 eggs (2 to go)", L"3 eggs (1 to go)", L"3 eggs"};
    EXPECT_EQ(entry.shownText, L"3 eggs");
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(Take(L"egg"));
        EXPECT_EQ(entry.shownText, lines[i]);
        EXPECT_EQ(CrossOuts(), i + 1 == lines.size() ? 1 : 0);
    }
    EXPECT_TRUE(WaitUntilFinished(500)) << "the last line crossed out ends the step";
    EXPECT_FALSE(mFridge->mTimedOut);
    EXPECT_EQ(mFridge->GetScore(), 100);
}

TEST_F(FridgeTest, ASpareItemOfACompleteEntryCannotBeTakenWhileItsLineIsCrossedOut) {
    // The first layout holds three tomatoes; the list wants two, then a cheese.
    ASSERT_NE(OpenList({{L"tomato", 2}, {L"cheese", 0}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // The place of the tomatoes in the list, 0 or 1, also serves as the number of cheeses taken
    // before them, and the sums below use it that way.
    const int tomatoes = mFridge->mList[0].name == L"tomato" ? 0 : 1;
    if (tomatoes == 1) {
        ASSERT_NO_FATAL_FAILURE(Take(L"cheese"));
        ASSERT_TRUE(WaitForEntry(1));
    }
    ASSERT_NO_FATAL_FAILURE(Take(L"tomato"));
    ASSERT_NO_FATAL_FAILURE(Take(L"tomato"));
    ASSERT_EQ(mFridge->mItemsByName.at(L"tomato").size(), 1u);
    FridgeItem* spare = *mFridge->mItemsByName.at(L"tomato").begin();
    // Other items can cover this one, so there may be no point to click, and the test has to know
    // that before it goes on.
    const std::optional<Point> point = PickingPlayer::VisiblePoint(spare);
    ASSERT_TRUE(point.has_value());
    // Pressed as a button would be, even were it still enabled.
    mFridge->OnButtonPress(spare->mId);
    ClickAt(*point);
    EXPECT_EQ(mFridge->mList[tomatoes].found, 2);
    // Three items are wanted: with the tomatoes first this is 2/3, and with the cheese already
    // taken it is 3/3.
    EXPECT_DOUBLE_EQ(mFridge->mProgress, (2.0 + tomatoes) / 3);
    EXPECT_EQ(CrossOuts(), 1 + tomatoes) << "each line crossed out once";
    // Time for the crossing-out to end. Had the spare started a second one, the list would have
    // moved on twice and passed over the cheese.
    RunUpdates(*mGame, 200);
    if (tomatoes == 0) {
        EXPECT_EQ(mFridge->mCurrent, 1) << "the cheese is not skipped";
        EXPECT_FALSE(mFridge->IsFinished());
    } else {
        EXPECT_TRUE(mFridge->IsFinished());
    }
}

TEST_F(FridgeTest, TheToGoTextIsNeverUsedAsAFormat) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* shown;
    };
    // The first %d becomes the number, %% becomes a single percent sign, and the rest stays as
    // written: "%d of %d" with 2 gives "2 of %d". A width such as %999999999d is not obeyed, and a
    // lone % at the end is kept.
    for (const Case c :
         {Case{L" (%d to go)", L" (2 to go)"}, Case{L"%s %d", L"%s 2"}, Case{L"%d of %d", L"2 of %d"},
          Case{L"100%% and %d", L"100% and 2"}, Case{L"%n%x%999999999d", L"%n%x%999999999d"},
          Case{L"left:", L"left:"}, Case{L"%", L"%"}}) {
        EXPECT_EQ(Fridge::FormatToGo(c.pattern, 2), c.shown)
            << testing::PrintToString(std::wstring(c.pattern));
    }
}

TEST_F(FridgeTest, TheChosenLayoutIsTheOneAfterItsConfigurationElement) {
    ASSERT_NE(OpenList({{L"grape", 0}}, L"2"), nullptr);
    EXPECT_EQ(mFridge->mConfiguration, 2);
    ASSERT_EQ(mFridge->mItemsByName.at(L"tomato").size(), 3u);
    int itemsInFridge = 0;
    bool tomatoAtFirstPlace = false;
    for (Widget* child : mFridge->GetChildren()) {
        if (dynamic_cast<FridgeItem*>(child)) {
            ++itemsInFridge;
            // The flag stays true once set, whichever items follow, so the loop can go on counting
            // them all.
            tomatoAtFirstPlace |= child->mX == 45 && child->mY == 182;
        }
    }
    EXPECT_EQ(itemsInFridge, 14);
    EXPECT_TRUE(tomatoAtFirstPlace);

    // Without one, a layout is drawn.
    std::set<int> drawn;
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(OpenList({{L"grape", 0}}, L""), nullptr);
        drawn.insert(mFridge->mConfiguration);
    }
    // Both layouts have to turn up in the 8 openings, and no number outside 1 and 2. The set drops
    // repeats, so a size of 2 means that each was drawn.
    EXPECT_THAT(drawn, testing::IsSubsetOf({1, 2}));
    EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(FridgeTest, AStepWithNothingToFindSaysSoAndEndsAtOnce) {
    struct Case {
        std::vector<std::pair<std::wstring, int>> list;
        std::wstring layout;
        const char* logged;
    };
    // Layouts are numbered from 1, so with 2 of them both 5 and 0 miss. The list is filled in
    // those two cases, so the layout alone is to blame.
    for (const Case& c : {Case{{}, L"1", "has nothing on its list"},
                          Case{{{L"cheese", 0}}, L"5", "asks for layout 5, but the fridge has 2"},
                          Case{{{L"cheese", 0}}, L"0", "asks for layout 0"}}) {
        SCOPED_TRACE(c.logged);
        ASSERT_NE(OpenList(c.list, c.layout), nullptr);
        EXPECT_THAT(mLog.Warnings(), testing::HasSubstr(c.logged));
        // The limit of 1000 is well below the step's time of 6000, so running out of time cannot
        // pass for ending at once.
        EXPECT_TRUE(WaitUntilFinished(1000));
        EXPECT_FALSE(mFridge->mTimedOut);
        EXPECT_EQ(mFridge->GetScore(), 0);
    }
}

TEST_F(FridgeTest, AnEntryTheFridgeCannotFillEndsAtTheTimeLimit) {
    ASSERT_NE(OpenList({{L"cheese", 3}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    ASSERT_NO_FATAL_FAILURE(Take(L"cheese"));
    ASSERT_NO_FATAL_FAILURE(Take(L"cheese"));
    // Longer than the step's time of 6000, because here the time limit is what has to end it.
    EXPECT_TRUE(WaitUntilFinished(7000));
    EXPECT_TRUE(mFridge->mTimedOut);
    // The score is not the progress as a percentage: 2/3 gives 50 and not 67, and the player above
    // with at most half the items got 0.
    EXPECT_EQ(mFridge->GetScore(), 50) << "two of three";
}

TEST_F(FridgeTest, AHintShowsTheWantedItemUntilOneIsTakenAndThenRecharges) {
    ASSERT_NE(OpenList({{L"cheese", 0}, {L"jam", 0}, {L"milk", 0}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    Icon* button = mFridge->mHintButton;
    EXPECT_FALSE(button->mDisabled);
    ExpectScreen("fridge_hint_ready");
    ClickAt(MousePlayer::CentreOf(button));
    DynamicWidget* picture = mFridge->mHintPicture.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->mImage, LookupImage(L"fridge_" + mFridge->mList[0].name));
    EXPECT_TRUE(button->mDisabled);
    RunUpdates(*mGame, 300);
    EXPECT_EQ(mFridge->mHintCountdown, 0) << "an unused hint does not start the recharge";
    EXPECT_EQ(mFridge->mHintPicture.Get(), picture);
    ExpectScreen("fridge_hint_shown");

    ASSERT_NO_FATAL_FAILURE(Take(mFridge->mList[0].name));
    EXPECT_EQ(mFridge->mHintPicture.Get(), nullptr);
    // The click itself runs updates, so the countdown may already have lost up to 2 from its full
    // value.
    EXPECT_GE(mFridge->mHintCountdown, mFridge->mHintTime - 2) << "the bar is empty and begins to fill";
    const int hintTime = mFridge->mHintTime;
    // Makes sure that half the time is a real wait, so that the check halfway through the recharge
    // means something.
    ASSERT_GT(hintTime, 100);
    RunUpdates(*mGame, hintTime / 2);
    EXPECT_TRUE(button->mDisabled);
    ExpectScreen("fridge_recharging");
    EXPECT_TRUE(RunUntil([&] { return !button->mDisabled; }, hintTime));
    // The button works again before its highlight has fully faded in, so the highlight gets a wait
    // of its own.
    EXPECT_TRUE(RunUntil([&] { return mFridge->mHighlight->GetOpacity() == 1; }, 100));
}

} // namespace
} // namespace larkmead::test
