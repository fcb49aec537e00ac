/*
 * Drives the food-catching minigame and checks the order of catches, the allowed mistakes, the
 * replacement of missed objects, rounds without food and the result pictures. The fixture opens a
 * recipe step or builds one from script elements, keeps it in mCatch, and then either steers a
 * falling object onto the catcher or hands the step to a simulated player. A step must be open
 * before those helpers run, since they work through mCatch. Tests that change the kind's
 * definition do so before opening the step that is to use it.
 */
#include "minigames/CatchPlayers.h"
#include "minigames/KindFixture.h"

#include "minigames/ingredients/Catch.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

namespace larkmead::test {
namespace {

class CatchTest : public KindTest {
protected:
    /// The pancake step of "Mango Pancakes": a plate and a board, four foods each.
    Catch* OpenDemo() { return mCatch = Open<Catch>(L"mango_pancakes", 0); }

    /// A step of rounds of the test's own; each round is a base followed by its foods.
    Catch* OpenRounds(const std::vector<std::vector<std::wstring>>& rounds, int objects = 1) {
        // The first element is the step itself. Equal minimum and maximum speeds leave the falling
        // objects no range to vary in.
        ScriptElements elements = {Element({{L"name", L"catch"},
                                            {L"time", L"6000"},
                                            {L"objects", std::to_wstring(objects)},
                                            {L"min-speed", L"2"},
                                            {L"max-speed", L"2"}})};
        // The script is a flat list in which a base element starts a new round: {{a, b}, {c}}
        // becomes step, base, a, b, base, c. An empty inner list gives a base with no food after
        // it, which is how the tests make a round without food.
        for (const std::vector<std::wstring>& foods : rounds) {
            elements.push_back(
                Element({{L"tag", L"base"}, {L"image", L"catch_plate"}, {L"height", L"20"}, {L"y", L"470"}}));
            for (const std::wstring& food : foods)
                elements.push_back(Element({{L"tag", L"food"}, {L"image", food}, {L"height", L"16"}}));
        }
        return mCatch = OpenStep<Catch>(std::move(elements));
    }

    /// Waits for the round's catcher to be ready, then lets slot 0's object fall onto it as `name`.
    void DropOnCatcher(const std::wstring& name) {
        // A failed ASSERT here leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test too. The catcher is tested for null before its
        // flag is read.
        ASSERT_TRUE(RunUntil(
            [&] { return mCatch->IsPlaying() && mCatch->mCatcher && !mCatch->mCatcher->mDisabled; }));
        // The slot is held by reference because its object gets replaced, while the plain pointer
        // remembers which object was dropped. The wait at the end is over once the two differ.
        Catch::Slot& slot = mCatch->mSlots[0];
        DynamicWidget* object = slot.object.Get();
        ASSERT_NE(object, nullptr);
        // Only the slot's name changes; the object keeps the picture and size it already had.
        slot.name = name;
        const Catcher* catcher = mCatch->mCatcher;
        // Centres the object over the catcher: with the catcher at 300, 100 wide, and an object 40
        // wide, x is 300 + 50 - 20 = 330.
        const int x = catcher->mX + catcher->mWidth / 2 - object->mWidth / 2;
        // Leaves a gap of 10 between the object's bottom and the top of the stack. With a base at
        // 470, a stack of 20 and an object 16 high, y is 424, so the bottom is at 440 and the
        // stack begins at 450.
        object->MoveTo(x, catcher->mBaseY - catcher->mStackHeight - object->mHeight - 10);
        // Aims at the bottom of the screen in the same column, so the object has to pass the
        // catcher on its way.
        object->MoveTo(x, mCatch->mHeight, 0, 0, false, 2);
        ASSERT_TRUE(RunUntil([&] { return slot.object.Get() != object; }, 100));
    }

    void Play(bool well) { CatchPlayer(*mGame).Play(mCatch, well); }

    // The step opened last. It stays null until one of the Open helpers has run, so each test
    // asserts their result before using it.
    Catch* mCatch = nullptr;
};

TEST_F(CatchTest, AGoodPlayerBuildsBothStacksForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_EQ(mCatch->mRounds.size(), 2u);
    EXPECT_EQ(mCatch->mItemCount, 2);
    Play(true);
    ASSERT_TRUE(mCatch->IsFinished());
    EXPECT_FALSE(mCatch->mTimedOut);
    EXPECT_EQ(mCatch->GetScore(), 100);
    ASSERT_EQ(mCatch->mCatchers.size(), 2u);
    // The bound is a minimum because a wrong catch within the allowance would lie on the stack as
    // well. The references are weak, so the catchers of both rounds must still exist after the
    // end.
    for (const WeakRef<Catcher>& catcher : mCatch->mCatchers)
        EXPECT_GE(catcher->mItems.size(), 5u) << "the catcher and four foods";
}

TEST_F(CatchTest, APlayerWhoCatchesOnlyTheWrongFoodFailsEveryRound) {
    ASSERT_NE(OpenDemo(), nullptr);
    Play(false);
    ASSERT_TRUE(mCatch->IsFinished());
    EXPECT_EQ(mCatch->mProgress, 0);
    EXPECT_EQ(mCatch->GetScore(), 0);
}

// An allowance of n means that wrong catch n + 1 ends the round: the first with 0 mistakes
// allowed, the third with 2.
TEST_F(CatchTest, TheRoundEndsFailedOnTheWrongCatchPastTheAllowance) {
    struct Case {
        int mistakes;
        int wrongCatchesThatShowNothing;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.mistakes);
        Definition(L"catch")[L"mistakes"] = std::to_wstring(c.mistakes);
        ASSERT_NE(OpenRounds({{L"catch_pancake", L"catch_mango"}, {L"catch_cream"}}), nullptr);
        // The round's own catcher is remembered, so the checks after the failing drop still look
        // at this one even if the step moves on to another.
        const Catcher* catcher = mCatch->mCatcher;
        for (int i = 0; i < c.wrongCatchesThatShowNothing; ++i) {
            const int stack = catcher->mStackHeight;
            // Mango belongs to this round but pancake is wanted first, so catching it now is a
            // mistake. The foods' height of 16 is what the stack must grow by.
            ASSERT_NO_FATAL_FAILURE(DropOnCatcher(L"catch_mango"));
            EXPECT_FALSE(catcher->mDisabled) << "wrong catch " << i + 1 << " is still allowed";
            EXPECT_EQ(catcher->mStackHeight, stack + 16) << "a wrong catch still lies on the stack";
        }
        EXPECT_EQ(mCatch->mFaceImage, LookupImage(L"hud_" + mCatch->mChefName + L"_neutral"));
        ASSERT_NO_FATAL_FAILURE(DropOnCatcher(L"catch_mango"));
        EXPECT_TRUE(catcher->mDisabled) << "the catcher slides away";
        EXPECT_EQ(mCatch->mFaceImage, LookupImage(L"hud_" + mCatch->mChefName + L"_upset"));
        EXPECT_EQ(mCatch->mProgress, 0);
    }
}

TEST_F(CatchTest, TheWantedFoodsCaughtInOrderWinTheRound) {
    ASSERT_NE(OpenRounds({{L"catch_pancake", L"catch_mango"}}), nullptr);
    ASSERT_NO_FATAL_FAILURE(DropOnCatcher(L"catch_pancake"));
    EXPECT_EQ(mCatch->mCaught, 1);
    // The only round is now complete, which makes the whole step a full success.
    ASSERT_NO_FATAL_FAILURE(DropOnCatcher(L"catch_mango"));
    EXPECT_EQ(mCatch->mFaceImage, LookupImage(L"hud_" + mCatch->mChefName + L"_happy"));
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mCatch->GetScore(), 100);
}

TEST_F(CatchTest, TheCatchAreaEndsJustBeforeTheRightEdge) {
    ASSERT_NE(OpenRounds({{L"catch_pancake"}}), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !mCatch->mCatcher->mDisabled; }));
    // The area is half open both ways. With the catcher at 300 and 100 wide, 399 is inside and 400
    // is not; the band starts on the row mBaseY and covers mBandHeight rows.
    const Catcher& catcher = *mCatch->mCatcher;
    const int band = catcher.mBaseY;
    EXPECT_TRUE(catcher.IsInCatchArea(catcher.mX, band));
    EXPECT_TRUE(catcher.IsInCatchArea(catcher.mX + catcher.mWidth - 1, band + catcher.mBandHeight - 1));
    EXPECT_FALSE(catcher.IsInCatchArea(catcher.mX + catcher.mWidth, band));
    EXPECT_FALSE(catcher.IsInCatchArea(catcher.mX, band - 1));
    EXPECT_FALSE(catcher.IsInCatchArea(catcher.mX, band + catcher.mBandHeight));
}

TEST_F(CatchTest, EveryNewObjectIsTheNextWantedOneAtAHundredPercent) {
    Definition(L"catch")[L"correct-percent"] = L"100";
    ASSERT_NE(OpenRounds({{L"catch_pancake", L"catch_mango", L"catch_cream"}}, 3), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    // Nothing has been caught yet, so the first food is still the wanted one for all the slots,
    // not one food per slot.
    for (const Catch::Slot& slot : mCatch->mSlots)
        EXPECT_EQ(slot.name, L"catch_pancake");
}

TEST_F(CatchTest, ARoundWithoutFoodIsSkippedAndTheOthersScoreInFull) {
    ASSERT_NE(OpenRounds({{L"catch_pancake"}, {}, {L"catch_mango"}}), nullptr);
    // Both counts leave the empty middle round out, so winning the other two is the whole step.
    EXPECT_EQ(mCatch->mRounds.size(), 2u);
    EXPECT_EQ(mCatch->mItemCount, 2);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("a catching round without food is skipped"));
    Play(true);
    EXPECT_EQ(mCatch->GetScore(), 100);
}

TEST_F(CatchTest, SettingUpARoundWhoseFoodsEndTheStepDoesNotEndIt) {
    // With a single round, its foods are also the last of the step. The end is therefore checked
    // twice, right after the setup and again once play has begun, before anything is caught.
    ASSERT_NE(OpenRounds({{L"catch_pancake", L"catch_mango"}}), nullptr);
    EXPECT_FALSE(mCatch->IsFinished());
    EXPECT_THAT(mCatch->mWanted, testing::ElementsAre(L"catch_pancake", L"catch_mango"));
    ASSERT_TRUE(WaitUntilPlaying());
    EXPECT_FALSE(mCatch->IsFinished());
    Play(true);
    EXPECT_EQ(mCatch->GetScore(), 100);
}

TEST_F(CatchTest, AnObjectThatFallsPastTheCatcherIsDroppedAgainAboveTheHighest) {
    ASSERT_NE(OpenRounds({{L"catch_pancake", L"catch_mango"}}, 3), nullptr);
    ASSERT_TRUE(RunUntil([&] { return mCatch->IsPlaying() && !mCatch->mCatcher->mDisabled; }));
    // Once the object has been replaced this pointer serves only for comparison and is not
    // dereferenced again.
    DynamicWidget* missed = mCatch->mSlots[0].object.Get();
    ASSERT_NE(missed, nullptr);
    // Far from the catcher, just above the bottom.
    missed->MoveTo(0, mCatch->mHeight - missed->mHeight - 4);
    missed->MoveTo(0, mCatch->mHeight, 0, 0, false, 2);
    // The highest object, but at most 100 above the screen, as it stands when the missed one is dropped.
    int top = 0;
    // The top is worked out anew before each update, so when the loop ends it holds the value from
    // just before the replacement appeared.
    for (int i = 0; i < 100 && mCatch->mSlots[0].object.Get() == missed; ++i) {
        // Objects at 40 and -250 give -250, while objects at 40 and 300 give -100.
        top = -100;
        for (const Catch::Slot& slot : mCatch->mSlots) {
            if (const DynamicWidget* object = slot.object.Get())
                top = std::min(top, object->mY);
        }
        RunUpdates(*mGame);
    }
    const DynamicWidget* again = mCatch->mSlots[0].object.Get();
    ASSERT_NE(again, missed);
    ASSERT_NE(again, nullptr);
    // It has fallen for one update since.
    EXPECT_LE(again->mY, top - 100 + 3);
    // With top at -100, the new object may be anywhere from -399 to -197. Only the lower edge of
    // that range needs slack for the update already fallen, since falling can only increase y.
    EXPECT_GE(again->mY, top - 299);
}

TEST_F(CatchTest, AStepWithoutRoundsEndsAtOnce) {
    // This is one round without food, not an empty list of rounds; skipping it leaves the step
    // with none.
    ASSERT_NE(OpenRounds({{}}), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("has no rounds"));
    EXPECT_TRUE(WaitUntilFinished(2000));
    EXPECT_EQ(mCatch->GetScore(), 0);
}

TEST_F(CatchTest, TheResultImagesAreEveryRoundsStackAndStayValid) {
    ASSERT_NE(OpenDemo(), nullptr);
    Play(true);
    std::vector<Image*> first;
    mCatch->GetResultImages(first);
    ASSERT_EQ(first.size(), 2u);
    const int width = first[0]->GetWidth();
    std::vector<Image*> second;
    // The second request comes between two readings of the first picture's width, so a picture
    // released or rebuilt by it would be noticed.
    mCatch->GetResultImages(second);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0]->GetWidth(), width) << "pictures handed out before are still held";
    for (Image* image : second)
        EXPECT_GT(image->GetHeight(), 60) << "the stack stands on the catcher";
}

TEST_F(CatchTest, AStepNotPlayedStillGivesAPicturePerRound) {
    ASSERT_NE(OpenDemo(), nullptr);
    std::vector<Image*> images;
    // No catch has been made, so only the number of pictures is checked.
    mCatch->GetResultImages(images);
    EXPECT_EQ(images.size(), 2u);
}

TEST_F(CatchTest, ThePreviewAndTheStackInPlay) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_NO_FATAL_FAILURE(DropOnCatcher(mCatch->mWanted[0]));
    // The second food is read by index after the first was caught, which relies on mWanted keeping
    // the foods already caught.
    ASSERT_NO_FATAL_FAILURE(DropOnCatcher(mCatch->mWanted[1]));
    RunUpdates(*mGame, 20);
    ExpectScreen("catch_stacking");
}

} // namespace
} // namespace larkmead::test
