/*
 * Opens a catching step, either the first step of a recipe or one built from elements, and
 * controls what falls into its container. The opening helpers set mWide, which the other helpers
 * read, so one of them has to run first or the test has to set it itself. A test then drops
 * objects by name or hands the step to a simulated player, and reads back the wanted foods, the
 * container and the score. Two tests look past the catching: one draws a container without a step,
 * the other follows the filled containers into the serving.
 */
#include "minigames/CatchPlayers.h"
#include "minigames/KindFixture.h"

#include "minigames/ingredients/Final.h"
#include "minigames/ingredients/WideCatch.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace larkmead::test {
namespace {

/// A picture of one colour.
std::unique_ptr<Image> Block(int width, int height, uint32_t colour) {
    auto image = std::make_unique<Image>();
    image->Create(width, height);
    // The pixels are written straight into the buffer, so the image has to be told of the change
    // afterwards.
    std::ranges::fill(image->GetPixels(), colour);
    image->MarkBitsChanged();
    return image;
}

// Takes a pixel as 0xAARRGGBB from rows stored one after the other: in a picture 100 wide, (50,
// 60) is index 6050. Nothing is checked, so x and y must lie inside the picture.
uint32_t PixelAt(Image& image, int x, int y) {
    return image.GetPixels()[y * image.GetWidth() + x];
}

class WideCatchTest : public KindTest {
protected:
    /// The fruit step of "Island Fruit": a bowl of three fruits and a coconut shell of two, and three kinds
    /// of rubbish.
    WideCatch* OpenDemo() { return mWide = Open<WideCatch>(L"island_fruit", 0); }

    /// A step of the test's own: the decoys first, then each round's bowl, its front and its foods.
    WideCatch* OpenRounds(const std::vector<std::vector<std::wstring>>& rounds,
                          const std::vector<std::wstring>& junk = {L"wcatch_boot"}, int objects = 1) {
        // Equal lowest and highest speeds take the spread out of the fall. With the default of one
        // object, slot 0 is the only slot in play, and that is the one DropInContainer and Spawn
        // work on.
        ScriptElements elements = {Element({{L"name", L"wide-catch"},
                                            {L"time", L"6000"},
                                            {L"objects", std::to_wstring(objects)},
                                            {L"min-speed", L"2"},
                                            {L"max-speed", L"2"}})};
        // The y of rubbish or of a food becomes its catch offset, which DropInContainer reads back
        // from mObjects: 10 for the rubbish here, 12 for the foods below.
        for (const std::wstring& name : junk)
            elements.push_back(Element({{L"tag", L"junk"}, {L"image", name}, {L"y", L"10"}}));
        // A base opens a round, and the front and foods after it belong to that round, so the
        // order of the elements matters. An empty list gives a round with nothing to catch.
        for (const std::vector<std::wstring>& foods : rounds) {
            elements.push_back(Element(
                {{L"tag", L"base"}, {L"image", L"wcatch_bowl_back"}, {L"height", L"60"}, {L"y", L"500"}}));
            elements.push_back(
                Element({{L"tag", L"front"}, {L"image", L"wcatch_bowl_front"}, {L"x", L"0"}, {L"y", L"30"}}));
            // Foods stand 60 apart from the left: three of them get -60, 0 and 60.
            int x = -60;
            for (const std::wstring& food : foods) {
                elements.push_back(Element(
                    {{L"tag", L"food"}, {L"image", food}, {L"y", L"12"}, {L"x", std::to_wstring(x)}}));
                x += 60;
            }
        }
        return mWide = OpenStep<WideCatch>(std::move(elements));
    }

    /// Waits for the round's container to be ready, then lets slot 0's object fall into it as `name`.
    void DropInContainer(const std::wstring& name) {
        // There may be no container yet when the wait begins, so the pointer is tested before its
        // flag is read.
        ASSERT_TRUE(
            RunUntil([&] { return mWide->IsPlaying() && mWide->mCatcher && !mWide->mCatcher->mDisabled; }));
        WideCatch::Slot& slot = mWide->mSlots[0];
        DynamicWidget* object = slot.object.Get();
        ASSERT_NE(object, nullptr);
        // Only the name is changed, not the picture. The step judges a catch by the name, so
        // whatever object happens to be in the slot can play any food or rubbish. The name must be
        // a key of mObjects, or at() below throws.
        slot.name = name;
        const WideCatcher* catcher = mWide->mCatcher;
        // The band in which this object is caught begins its own offset below the container's base
        // line.
        const int bandTop = catcher->mBaseY + mWide->mObjects.at(name).offset;
        const int x = catcher->mX + catcher->mWidth / 2 - object->mWidth / 2;
        // The first move sets the object down with its bottom 10 above the band, centred over the
        // container. The second starts the fall from there, so the catch comes soon and not after
        // a fall down the whole screen.
        object->MoveTo(x, bandTop - object->mHeight - 10);
        object->MoveTo(x, mWide->mHeight, 0, 0, false, 2);
        // The slot lets go of the object once it has been dealt with, so any other pointer, null
        // included, ends the wait. The old pointer is only compared here, not followed.
        ASSERT_TRUE(RunUntil([&] { return slot.object.Get() != object; }, 100));
    }

    /// The names of `count` objects spawned in slot 0 in a row.
    std::multiset<std::wstring> Spawn(int count) {
        // No update runs between the spawns, so nothing falls or is caught and the state that the
        // draw depends on stays the same for the whole count. A multiset keeps the repeats, which
        // the tests count.
        std::multiset<std::wstring> names;
        for (int i = 0; i < count; ++i) {
            mWide->SpawnObject(0, -500);
            names.insert(mWide->mSlots[0].name);
        }
        return names;
    }

    // The face is told by comparing it with the looked-up picture, so this relies on one name
    // giving one and the same image.
    bool IsUpset() const { return mWide->mFaceImage == LookupImage(L"hud_" + mWide->mChefName + L"_upset"); }

    void Play(bool well) { CatchPlayer(*mGame).Play(mWide, well); }

    // Null until a step is opened. It is a plain pointer and does not keep the step alive.
    WideCatch* mWide = nullptr;
};

TEST_F(WideCatchTest, AGoodPlayerFillsTheBowlAndTheShellForFullMarks) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_EQ(mWide->mRounds.size(), 2u);
    EXPECT_EQ(mWide->mItemCount, 2);
    EXPECT_EQ(mWide->mJunk.size(), 3u);
    Play(true);
    ASSERT_TRUE(mWide->IsFinished());
    EXPECT_FALSE(mWide->mTimedOut);
    EXPECT_EQ(mWide->GetScore(), 100);
    // The references are weak, so both containers have to outlive their rounds for the loop below
    // to read them.
    ASSERT_EQ(mWide->mCatchers.size(), 2u);
    // Each container's own picture is its first item, hence 2 for the containers and 3 + 2 for the
    // fruits. More is accepted, since a wrong catch would lie in the bowl as well.
    size_t items = 0;
    for (const WeakRef<WideCatcher>& catcher : mWide->mCatchers)
        items += catcher->mItems.size();
    EXPECT_GE(items, 2u + 5u) << "each container and the five fruits";
}

TEST_F(WideCatchTest, APlayerWhoCatchesOnlyRubbishFailsEveryRound) {
    ASSERT_NE(OpenDemo(), nullptr);
    Play(false);
    ASSERT_TRUE(mWide->IsFinished());
    EXPECT_EQ(mWide->mProgress, 0);
    EXPECT_EQ(mWide->GetScore(), 0);
}

TEST_F(WideCatchTest, TheWantedFoodsCaughtInReverseOrderWinTheRound) {
    ASSERT_NE(OpenRounds({{L"wcatch_mango", L"wcatch_banana"}}), nullptr);
    ASSERT_NO_FATAL_FAILURE(DropInContainer(L"wcatch_banana"));
    // Only the food that was caught leaves the list, although it was the second one defined.
    EXPECT_THAT(mWide->mWanted, testing::ElementsAre(L"wcatch_mango"));
    ASSERT_NO_FATAL_FAILURE(DropInContainer(L"wcatch_mango"));
    EXPECT_EQ(mWide->mFaceImage, LookupImage(L"hud_" + mWide->mChefName + L"_happy"));
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mWide->GetScore(), 100);
}

TEST_F(WideCatchTest, WrongCatchesPastTheAllowanceEndTheRound) {
    struct Case {
        const char* what;
        std::vector<std::wstring> catches;
        bool upset;
    };
    // With one mistake allowed, the second wrong catch ends the round. In the last case the first
    // mango is wanted, the second is mistake one and the third is mistake two.
    const Case cases[] = {
        {"the first rubbish is allowed", {L"wcatch_boot"}, false},
        {"the second rubbish is not", {L"wcatch_boot", L"wcatch_boot"}, true},
        {"a food caught again is rubbish", {L"wcatch_mango", L"wcatch_mango", L"wcatch_mango"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the step is opened, so that the step is built with it.
        Definition(L"wide-catch")[L"mistakes"] = L"1";
        // The second round keeps the step going when the first one is lost.
        ASSERT_NE(OpenRounds({{L"wcatch_mango", L"wcatch_banana"}, {L"wcatch_mango", L"wcatch_banana"}}),
                  nullptr);
        // Taken before the catches, so that the checks below look at the first round's container
        // even if the step has moved on to another.
        const WideCatcher* catcher = mWide->mCatcher;
        for (const std::wstring& name : c.catches)
            ASSERT_NO_FATAL_FAILURE(DropInContainer(name));
        EXPECT_EQ(catcher->mItems.size(), 1 + c.catches.size()) << "whatever is caught lies in the bowl";
        EXPECT_EQ(catcher->mDisabled, c.upset) << "the bowl slides away";
        EXPECT_EQ(IsUpset(), c.upset);
        // Still 0 in the last case, where a wanted mango did go in: progress does not count single
        // foods of an unfinished round.
        EXPECT_EQ(mWide->mProgress, 0);
    }
}

TEST_F(WideCatchTest, UntilTheFirstFoodIsCaughtOnlyTheFirstFoodOrRubbishFalls) {
    // A first chance of 100 makes each draw before the first catch the wanted food, and the later
    // chance of 0 leaves the draw to the whole pool. Three mistakes leave room for the two boots
    // dropped below.
    Definition(L"wide-catch")[L"first-correct-percent"] = L"100";
    Definition(L"wide-catch")[L"correct-percent"] = L"0";
    Definition(L"wide-catch")[L"mistakes"] = L"3";
    ASSERT_NE(OpenRounds({{L"wcatch_mango", L"wcatch_banana", L"wcatch_lime"}}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    EXPECT_THAT(Spawn(30), testing::Each(L"wcatch_mango"));

    // Rubbish caught leaves the chance as it was.
    ASSERT_NO_FATAL_FAILURE(DropInContainer(L"wcatch_boot"));
    EXPECT_TRUE(mWide->mFirst);
    EXPECT_THAT(Spawn(30), testing::Each(L"wcatch_mango"));

    // Once a food is in, every object is drawn from the whole pool, the food caught included, even after a
    // wrong catch.
    ASSERT_NO_FATAL_FAILURE(DropInContainer(L"wcatch_banana"));
    EXPECT_FALSE(mWide->mFirst);
    ASSERT_NO_FATAL_FAILURE(DropInContainer(L"wcatch_boot"));
    // An even draw among four names gives about 50 of each in 200, so asking for more than 20
    // leaves wide room for chance.
    const std::multiset<std::wstring> later = Spawn(200);
    for (const wchar_t* name : {L"wcatch_boot", L"wcatch_mango", L"wcatch_banana", L"wcatch_lime"})
        EXPECT_GT(later.count(name), 20u) << testing::PrintToString(std::wstring(name));
}

TEST_F(WideCatchTest, WithoutTheFirstChanceOnlyRubbishFallsUntilAFoodIsCaught) {
    Definition(L"wide-catch")[L"first-correct-percent"] = L"0";
    ASSERT_NE(OpenRounds({{L"wcatch_mango"}}, {L"wcatch_boot", L"wcatch_tin"}), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    const std::multiset<std::wstring> names = Spawn(100);
    // The two counts have to fill all 100 draws, so a single mango among them would fail this. The
    // next check shows that the second kind of rubbish is drawn too, not just the first.
    EXPECT_EQ(names.count(L"wcatch_boot") + names.count(L"wcatch_tin"), 100u);
    EXPECT_GT(names.count(L"wcatch_tin"), 20u);
}

TEST_F(WideCatchTest, WithoutRubbishTheRoundsFoodsFallAndCanBeCaught) {
    Definition(L"wide-catch")[L"first-correct-percent"] = L"0";
    // The chance of 0 asks for rubbish, but the list of it is empty, so the draw has to fall back
    // on the round's foods.
    ASSERT_NE(OpenRounds({{L"wcatch_mango", L"wcatch_lime"}}, {}, 2), nullptr);
    ASSERT_TRUE(WaitUntilPlaying());
    const std::multiset<std::wstring> names = Spawn(100);
    EXPECT_EQ(names.count(L"wcatch_mango") + names.count(L"wcatch_lime"), 100u);
    EXPECT_GT(names.count(L"wcatch_lime"), 20u);
    Play(true);
    EXPECT_EQ(mWide->GetScore(), 100);
}

TEST_F(WideCatchTest, RubbishOfAFoodsNameIsThatFoodInTheRound) {
    ScriptElements elements = {
        Element({{L"name", L"wide-catch"}, {L"time", L"6000"}, {L"objects", L"1"}, {L"min-speed", L"2"}}),
        Element({{L"tag", L"junk"}, {L"image", L"wcatch_mango"}, {L"y", L"30"}}),
        Element({{L"tag", L"base"}, {L"image", L"wcatch_bowl_back"}, {L"height", L"60"}, {L"y", L"500"}}),
        Element({{L"tag", L"front"}, {L"image", L"wcatch_bowl_front"}, {L"x", L"0"}, {L"y", L"30"}}),
        Element({{L"tag", L"food"}, {L"image", L"wcatch_mango"}, {L"y", L"12"}, {L"x", L"0"}}),
    };
    ASSERT_NE(mWide = OpenStep<WideCatch>(std::move(elements)), nullptr);
    // Objects are kept by name, so the rubbish and the food share one entry. The food's offset of
    // 12 holds, not the 30 given with the rubbish.
    EXPECT_EQ(mWide->mObjects.size(), 1u);
    EXPECT_EQ(mWide->mObjects.at(L"wcatch_mango").offset, 12);
    ASSERT_NO_FATAL_FAILURE(DropInContainer(L"wcatch_mango"));
    EXPECT_TRUE(WaitUntilFinished());
    EXPECT_EQ(mWide->GetScore(), 100);
}

TEST_F(WideCatchTest, RoundsWithoutFoodAreSkippedAndTheLastRoundDoesNotEndTheStepWhenItIsSetUp) {
    // The foods of the only round left are the step's last elements; setting it up must not end the step.
    ASSERT_NE(OpenRounds({{}, {L"wcatch_lime"}}), nullptr);
    EXPECT_THAT(mLog.Warnings(),
                testing::HasSubstr("a catching round needs its front and at least one food"));
    // The round without food is dropped as the step is set up, so it counts neither as a round nor
    // towards the items.
    ASSERT_EQ(mWide->mRounds.size(), 1u);
    EXPECT_EQ(mWide->mItemCount, 1);
    EXPECT_FALSE(mWide->IsFinished());
    EXPECT_THAT(mWide->mWanted, testing::ElementsAre(L"wcatch_lime"));
    ASSERT_TRUE(WaitUntilPlaying());
    EXPECT_FALSE(mWide->IsFinished());
    Play(true);
    EXPECT_EQ(mWide->GetScore(), 100);

    // With its only round dropped there is nothing to play. The step still opens, but has to end
    // by itself and give no points.
    ASSERT_NE(OpenRounds({{}}), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("has no rounds"));
    EXPECT_TRUE(WaitUntilFinished(2000));
    EXPECT_EQ(mWide->GetScore(), 0);
}

TEST_F(WideCatchTest, TheFrontIsDrawnOverWhatLiesInTheContainer) {
    // A red container, a blue front over its lower part and a tall green food that sinks in behind the front.
    std::unique_ptr<Image> back = Block(100, 50, 0xffff0000);
    std::unique_ptr<Image> front = Block(60, 20, 0xff0000ff);
    std::unique_ptr<Image> food = Block(20, 70, 0xff00ff00);
    // The back is 50 high, but the front begins at 40 and is 20 high, so the container becomes 60
    // high. Its bottom stands 10 below the base line of 300, which puts the top at 250. The front,
    // 60 wide, is centred in 100 and so begins at x 20.
    WideCatcher catcher(200, 300, back.get(), 10, 0, 800, 30, false, false, 0, 40, front.get());
    EXPECT_EQ(catcher.mHeight, 60) << "tall enough for the front";
    EXPECT_EQ(catcher.mY, 300 + 10 - 60);
    EXPECT_EQ(catcher.mFrontX, 20);

    // The food's band lies its offset below the base line.
    EXPECT_TRUE(catcher.IsInCatchArea(150, 305, 5));
    EXPECT_TRUE(catcher.IsInCatchArea(249, 334, 5));
    EXPECT_FALSE(catcher.IsInCatchArea(200, 304, 5));
    EXPECT_FALSE(catcher.IsInCatchArea(200, 335, 5));
    EXPECT_FALSE(catcher.IsInCatchArea(250, 305, 5)) << "the right edge is outside";

    // It rests with its bottom 5 below the base line and its top above the container, which grows.
    catcher.StackItem(food.get(), 190, 235, 5);
    // The food's top at 235 is 15 above the container's old top of 250. The top moves up by 15 and
    // the height grows from 60 to 75, so the bottom stays at 310.
    EXPECT_EQ(catcher.mY, 235);
    EXPECT_EQ(catcher.mHeight, 75);
    const std::unique_ptr<Image> picture = catcher.RenderToImage();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetWidth(), 100);
    ASSERT_EQ(picture->GetHeight(), 75);
    // The container from 15 down, the food from the top at x 40 to 60, the front from 55 at x 20 to 80.
    EXPECT_EQ(PixelAt(*picture, 50, 60), 0xff0000ffu) << "the front over the food";
    EXPECT_EQ(PixelAt(*picture, 50, 50), 0xff00ff00u) << "the food above the front";
    EXPECT_EQ(PixelAt(*picture, 10, 60), 0xffff0000u) << "the container beside the front";
    // Only the alpha is compared, as the colour of a clear pixel means nothing.
    EXPECT_EQ(PixelAt(*picture, 10, 5) >> 24, 0u) << "nothing above the container";
}

TEST_F(WideCatchTest, TheDishIsServedInTheFilledContainersAfterTheStepHasGone) {
    // A run is made from the positions of the category and the recipe, so the id has to be
    // searched for.
    for (int c = 0; c < static_cast<int>(CategoryList.size()); ++c) {
        for (int r = 0; r < static_cast<int>(CategoryList[c].recipes.size()); ++r) {
            if (CategoryList[c].recipes[r].id == L"island_fruit") {
                mRun = std::make_unique<RecipeRun>(c, r);
                mRun->mCategoryName = CategoryList[c].name;
            }
        }
    }
    ASSERT_NE(mRun, nullptr);
    mRun->mCurrentStep = 0;
    mRun->StartStep();
    RunUpdates(*mGame);
    // The run started this step, not the fixture's helpers, so the fixture's pointers are set by
    // hand. The cast gives null if the first step is of another kind.
    mMinigame = mWide = dynamic_cast<WideCatch*>(mRun->mCurrentMinigame.Get());
    ASSERT_NE(mWide, nullptr);
    Play(true);
    ASSERT_EQ(mWide->GetScore(), 100);

    // On to the serving, which takes the containers' pictures; the catching step is closed at once.
    mRun->AddPoints(190, 200);
    mRun->mGrade = 9;
    mRun->NextStep();
    RunUpdates(*mGame);
    // The catching step is gone from here on, so mWide must not be used any more, and the pictures
    // below have to live without it.
    EXPECT_EQ(mRun->mPreviousMinigame.Get(), nullptr);
    auto* final = dynamic_cast<Final*>(mRun->mCurrentMinigame.Get());
    ASSERT_NE(final, nullptr);
    mMinigame = final;
    ASSERT_EQ(final->mResultImages.size(), 2u);
    for (const auto& mine : final->mResultImages) {
        ASSERT_NE(mine, nullptr);
        // The bowl is 130 high and the shell 110; the fruit in them stands higher.
        EXPECT_GT(mine->GetHeight(), mine->GetWidth() == 260 ? 130 : 110);
    }
    ASSERT_TRUE(RunUntil([&] { return final->mState == Final::kDone; }, 20000));
    int placed = 0;
    // A container counts as served when a child widget shows one of the serving's own pictures,
    // compared by address.
    for (const Widget* child : final->GetChildren()) {
        if (const auto* widget = dynamic_cast<const DynamicWidget*>(child)) {
            placed += std::ranges::any_of(final->mResultImages,
                                          [&](const auto& mine) { return mine.get() == widget->mImage; });
        }
    }
    EXPECT_EQ(placed, 2);
    ExpectScreen("wide-catch_served");
}

TEST_F(WideCatchTest, TheBowlInPlay) {
    ASSERT_NE(OpenDemo(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return mWide->IsPlaying() && !mWide->mCatcher->mDisabled; }));
    // The other objects are kept far up while two fruits go in.
    for (size_t i = 1; i < mWide->mSlots.size(); ++i) {
        // The jump up comes first and the new fall starts from there. A slot may be empty, hence
        // the test for null.
        if (DynamicWidget* object = mWide->mSlots[i].object.Get()) {
            object->MoveTo(object->mX, -3000);
            object->MoveTo(object->mX, mWide->mHeight, 0, 0, false, 2);
        }
    }
    // The first wanted food is read again for each drop: the first catch takes it off the list, so
    // the second call gets the next fruit.
    ASSERT_NO_FATAL_FAILURE(DropInContainer(mWide->mWanted[0]));
    ASSERT_NO_FATAL_FAILURE(DropInContainer(mWide->mWanted[0]));
    // A tin falling past the container's right edge, half behind its front.
    WideCatch::Slot& slot = mWide->mSlots[1];
    DynamicWidget* tin = slot.object.Get();
    ASSERT_NE(tin, nullptr);
    slot.name = L"wcatch_tin";
    // The screen is compared here, so unlike in DropInContainer the picture has to change along
    // with the name.
    tin->ReplaceImage(LookupImage(L"wcatch_tin"));
    const WideCatcher* catcher = mWide->mCatcher;
    // This puts the tin's centre 2 past the container's right edge, where the catch area has
    // ended, while its left half still overlaps the bowl.
    const int x = catcher->mX + catcher->mWidth - tin->mWidth / 2 + 2;
    tin->MoveTo(x, catcher->mY + 40);
    // At this speed the tin hardly moves during the 30 updates before the picture is taken.
    tin->MoveTo(x, mWide->mHeight, 0, 0, false, 0.01);
    RunUpdates(*mGame, 30);
    ExpectScreen("wide-catch_two_in_the_bowl");
}

} // namespace
} // namespace larkmead::test
