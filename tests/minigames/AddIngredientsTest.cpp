/*
 * Plays the step in which ingredients are added one after another, and checks its scoring, layout,
 * conveyor belt, title and previews. OpenDemo takes a step from the recipe and OpenFoods builds
 * one from a list of foods; both leave it in mAdding, which the other helpers read. A test then
 * usually waits for a turn, clicks the wanted ingredient or a wrong one, and waits again, since
 * clicks during a pour are ignored. The preview widgets are partly tested alone, on a generated
 * picture. The last tests compare whole screens.
 */
#include "minigames/AddingPlayers.h"
#include "minigames/KindFixture.h"

#include "cooking/ConveyorBelt.h"
#include "cooking/IngredientPreview.h"
#include "cooking/SqueezeBag.h"
#include "minigames/ingredients/AddIngredients.h"
#include "platform/text/Utf8.h"
#include "render/Image.h"
#include "widgets/DynamicWidget.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <typeinfo>

namespace larkmead::test {
namespace {

/// An ingredient command: food, container ("" for a shaker).
struct Food {
    std::wstring food;
    std::wstring container;
};

// The order matters to the layout test, which expects food k of this list on place k.
const std::vector<Food> kThree = {{L"sugar", L"mixingcup"}, {L"cocoa", L"mixingcup"}, {L"salt", L""}};
const std::vector<Food> kFive = {{L"sugar", L"mixingcup"},
                                 {L"cocoa", L"mixingcup"},
                                 {L"cinnamon", L"teaspoon"},
                                 {L"milk", L"mixingcup"},
                                 {L"salt", L""}};

class AddIngredientsTest : public KindTest {
protected:
    /// The steps of "Cocoa Cream": 0 stands by the bowl, 1 rides the belt.
    AddIngredients* OpenDemo(int step) { return mAdding = Open<AddIngredients>(L"cocoa_cream", step); }

    /// A step of the test's own.
    AddIngredients* OpenFoods(const std::vector<Food>& foods,
                              std::map<std::wstring, std::wstring> settings = {}) {
        // The defaults come first, so a setting passed in replaces its default or is added to
        // them. A time of 900 replaces 6000, for example, while a preview kind is simply added.
        std::map<std::wstring, std::wstring> attributes = {
            {L"name", L"add-ingredients"}, {L"time", L"6000"}, {L"base-food", L"flour"}, {L"dy", L"30"}};
        for (auto& [name, value] : settings)
            attributes[name] = value;
        // The step's own element leads and the ingredients follow in the order of the list.
        ScriptElements elements = {Element(attributes)};
        for (const Food& food : foods) {
            std::map<std::wstring, std::wstring> command = {{L"tag", L"ingredient"}, {L"food", food.food}};
            // A shaker has no container, so its command carries neither a bowl nor the offsets
            // that go with one.
            if (!food.container.empty()) {
                command[L"bowl"] = food.container;
                command[L"dx"] = food.container == L"teaspoon" ? L"9" : L"15";
                command[L"dy"] = food.container == L"teaspoon" ? L"14" : L"9";
            }
            elements.push_back(Element(command));
        }
        return mAdding = OpenStep<AddIngredients>(std::move(elements));
    }

    /// The whole definition, changed for this test only.
    ScriptElements& Parameters() {
        // The returned reference is the live definition, so changes must be made before the step
        // is opened. The untouched parameters are put aside first, and as emplace does not
        // overwrite, a second call in the same test keeps the original copy.
        MinigameInfo& info = MinigameInfoMap[L"add-ingredients"];
        mSavedDefinitions.emplace(L"add-ingredients", info.parameters);
        return info.parameters;
    }

    // An unknown food is recorded as a failure and gives null, while the test itself runs on.
    AddableIngredient* Ingredient(const std::wstring& food) const {
        for (AddableIngredient* ingredient : mAdding->mIngredients) {
            if (ingredient->mFood == food)
                return ingredient;
        }
        ADD_FAILURE() << "no ingredient " << testing::PrintToString(food);
        return nullptr;
    }

    // Asked anew for every click, because the wanted ingredient changes after each pour.
    AddableIngredient* Wanted() const { return mAdding->GetCurrentIngredient(); }
    AddableIngredient* NotWanted() const { return AddingPlayer::WrongOne(mAdding); }

    void ClickOn(const AddableIngredient* ingredient) { ClickAt(AddingPlayer::GripOf(ingredient)); }

    /// Until the pour is over and the next one is wanted (or the step is over).
    bool WaitForTurn() { return AddingPlayer(*mGame).WaitForTurn(mAdding); }

    // A replaced mark can still be among the children while it waits to be removed, so only marks
    // that are not pending removal count.
    int ErrorMarksOn(const AddableIngredient* ingredient) const {
        int marks = 0;
        for (const Widget* child : ingredient->GetChildren())
            marks += dynamic_cast<const FadeWidget*>(child) && !child->mPendingRemoval ? 1 : 0;
        return marks;
    }

    // Finds the mood by comparing the face with the chef's three pictures. A face that is none of
    // them gives "?", which then shows up in the failed comparison.
    std::string Face() const {
        const std::wstring prefix = L"hud_" + mAdding->mChefName + L"_";
        for (const wchar_t* mood : {L"neutral", L"happy", L"upset"}) {
            if (mAdding->mFaceImage == LookupImage(prefix + mood))
                return text::ToUtf8(mood);
        }
        return "?";
    }

    // The step opened last. The helpers use it without a check, so a test has to open a step
    // before calling them.
    AddIngredients* mAdding = nullptr;
};

TEST_F(AddIngredientsTest, AGoodPlayerAddsEveryIngredientForFullMarks) {
    // Both demo steps run in one test, and the warnings are looked at after the second, so they
    // cover everything the two steps name.
    for (const int step : {0, 1}) {
        SCOPED_TRACE(step);
        ASSERT_NE(OpenDemo(step), nullptr);
        AddingPlayer(*mGame).Play(mAdding);
        ASSERT_TRUE(mAdding->IsFinished());
        EXPECT_FALSE(mAdding->mTimedOut);
        EXPECT_EQ(mAdding->mCleanPicks, mAdding->GetIngredientCount());
        for (const AddableIngredient* ingredient : mAdding->mIngredients)
            EXPECT_TRUE(ingredient->mAdded && ingredient->mVisible) << text::ToUtf8(ingredient->mFood);
        EXPECT_EQ(mAdding->GetScore(), 100);
    }
    EXPECT_EQ(mLog.Warnings(), "") << "the demo steps find every picture and sound they name";
}

TEST_F(AddIngredientsTest, TheRecipeLoadsEveryPictureItsStepsName) {
    const Recipe* recipe = nullptr;
    // Searches every category and leaves the pointer null when the recipe is not there, which the
    // assertion catches before its list is read.
    for (const Category& category : CategoryList) {
        for (const Recipe& candidate : category.recipes)
            recipe = candidate.id == L"cocoa_cream" ? &candidate : recipe;
    }
    ASSERT_NE(recipe, nullptr);
    // It is the recipe's list of pictures to preload that is checked, not the loaded pictures.
    for (const wchar_t* name :
         {L"bowl_large_angle", L"bigbowl_flour", L"bigbowl_batter", L"mixingcup_sugar", L"mixingcup_oil",
          L"spoon_cinnamon", L"spoon_honey", L"teaspoon2", L"mixingcup2", L"addingredientsframe",
          L"spotlight", L"conveyorbelt", L"conveyorbelt_rail"})
        EXPECT_TRUE(recipe->preloadImages.contains(name)) << text::ToUtf8(name);
}

TEST_F(AddIngredientsTest, APlayerWhoClicksAWrongOneBeforeEachPickScoresNothing) {
    ASSERT_NE(OpenDemo(0), nullptr);
    // With false the player clicks a wrong ingredient before each right one, so no pick is clean.
    AddingPlayer(*mGame).Play(mAdding, false);
    ASSERT_TRUE(mAdding->IsFinished());
    EXPECT_EQ(mAdding->mCleanPicks, 0);
    // Mistakes are a share of the ingredients, so one on every ingredient adds up to exactly 1.
    EXPECT_DOUBLE_EQ(mAdding->mMistakes, 1);
    EXPECT_EQ(mAdding->GetScore(), 0);
}

TEST_F(AddIngredientsTest, OnlyPicksWithoutAWrongClickCount) {
    struct Case {
        // The number of wrong clicks before each of the three picks, in the order of the turns.
        std::vector<int> wrongClicks;
        int score;
    };
    // With three ingredients, three clean picks give 100, two give 50 and one gives 0. Three wrong
    // clicks before the same pick cost no more than one.
    for (const Case& c :
         {Case{{0, 0, 0}, 100}, Case{{3, 0, 0}, 50}, Case{{0, 1, 0}, 50}, Case{{1, 0, 2}, 0}}) {
        SCOPED_TRACE(testing::PrintToString(c.wrongClicks));
        ASSERT_NE(OpenFoods(kThree), nullptr);
        ASSERT_TRUE(WaitUntilPlaying());
        int withMistakes = 0;
        for (const int wrong : c.wrongClicks) {
            ASSERT_TRUE(WaitForTurn());
            for (int i = 0; i < wrong; ++i)
                ClickOn(NotWanted());
            withMistakes += wrong > 0 ? 1 : 0;
            // For wrong clicks 1, 0, 2 the value goes 1/3, 1/3, 2/3: the second pick adds nothing,
            // and the two clicks before the third count once.
            EXPECT_NEAR(mAdding->mMistakes, withMistakes / 3.0, 1e-9) << "one mistake per wanted ingredient";
            ClickOn(Wanted());
        }
        ASSERT_TRUE(WaitUntilFinished(500));
        EXPECT_FALSE(mAdding->mTimedOut);
        EXPECT_EQ(mAdding->GetScore(), c.score);
    }
}

TEST_F(AddIngredientsTest, RepeatedWrongClicksUpsetTheChefEachTimeAndReplaceTheMark) {
    ASSERT_NE(OpenFoods(kThree), nullptr);
    ASSERT_TRUE(WaitForTurn());
    AddableIngredient* wrong = NotWanted();
    // mErrorMarks runs parallel to mIngredients, so the same index finds the mark of this
    // ingredient.
    const int index =
        static_cast<int>(std::ranges::find(mAdding->mIngredients, wrong) - mAdding->mIngredients.begin());
    int previous = -1;
    for (int i = 0; i < 3; ++i) {
        ClickOn(wrong);
        EXPECT_EQ(Face(), "upset");
        EXPECT_EQ(ErrorMarksOn(wrong), 1) << "click " << i + 1;
        // The handle gives null once its widget is gone, which the end of the test relies on.
        const FadeWidget* mark = mAdding->mErrorMarks[index].Get();
        ASSERT_NE(mark, nullptr);
        // Ids are compared and not pointers, because a new widget may be given the address of a
        // deleted one.
        EXPECT_NE(mark->mId, previous) << "a new mark for every click";
        previous = mark->mId;
        // Waits just past the end of the upset face. Only from a neutral face can the next click
        // show that it upsets the chef again.
        RunUpdates(*mGame, mAdding->mFaceTimer + 1);
        EXPECT_EQ(Face(), "neutral");
    }
    // All three clicks fell within one turn, so they count as one mistake out of three
    // ingredients.
    EXPECT_NEAR(mAdding->mMistakes, 1 / 3.0, 1e-9);
    // The mark fades away by itself and is forgotten.
    RunUpdates(*mGame, 120);
    EXPECT_EQ(ErrorMarksOn(wrong), 0);
    EXPECT_EQ(mAdding->mErrorMarks[index].Get(), nullptr);
}

TEST_F(AddIngredientsTest, ClicksDuringAPourAreIgnoredAndAnAddedIngredientIsAWrongClick) {
    // The partition below puts the kind under test in front. With shaker false, HasContainer() !=
    // shaker holds for the cups, and with true it holds for the salt.
    for (const bool shaker : {false, true}) {
        SCOPED_TRACE(shaker ? "shaker" : "cup");
        ASSERT_NE(
            OpenFoods(
                shaker ? std::vector<Food>{{L"salt", L""}, {L"sugar", L"mixingcup"}, {L"cocoa", L"mixingcup"}}
                       : kThree),
            nullptr);
        // The cup or the shaker is wanted first.
        std::ranges::stable_partition(
            mAdding->mIngredients, [&](const AddableIngredient* i) { return i->HasContainer() != shaker; });
        // The reordering has to be done before the first turn, as the step takes its wanted
        // ingredient from this list.
        ASSERT_TRUE(WaitForTurn());
        // Kept for comparison: the click during the pour must leave it unchanged, and the one on
        // the added ingredient must raise it.
        const double mistakes = mAdding->mMistakes;
        AddableIngredient* picked = Wanted();
        ClickOn(picked);
        ASSERT_NE(mAdding->mPourWidget.Get(), nullptr);
        EXPECT_FALSE(picked->mVisible) << "it is in the cook's hand";
        EXPECT_EQ(mAdding->mCurrent, static_cast<int>(std::ranges::find(mAdding->mIngredients, picked) -
                                                      mAdding->mIngredients.begin()));
        // Any other ingredient would be a wrong click during a turn. While the pour runs it gets
        // no mark and costs nothing.
        AddableIngredient* other = NotWanted();
        ClickOn(other);
        EXPECT_EQ(ErrorMarksOn(other), 0);
        EXPECT_EQ(mAdding->mMistakes, mistakes);
        ASSERT_TRUE(WaitForTurn());
        EXPECT_TRUE(picked->mAdded);
        EXPECT_TRUE(picked->mVisible) << "back in its place, empty";
        // The next turn is open by now, so the ingredient that was right a moment ago is a wrong
        // one.
        ClickOn(picked);
        EXPECT_EQ(ErrorMarksOn(picked), 1);
        EXPECT_GT(mAdding->mMistakes, mistakes);
    }
}

TEST_F(AddIngredientsTest, ATimeOutWithTwoOfFiveInScoresNothing) {
    // The time is cut from 6000 to 900 so that the step runs out while three of the five
    // ingredients are still waiting.
    ASSERT_NE(OpenFoods(kFive, {{L"time", L"900"}}), nullptr);
    ASSERT_TRUE(WaitForTurn());
    for (int i = 0; i < 2; ++i) {
        ClickOn(Wanted());
        ASSERT_TRUE(WaitForTurn());
    }
    // Both picks were clean, so the score of 0 at the end does not come from wrong clicks.
    EXPECT_EQ(mAdding->mCleanPicks, 2);
    ASSERT_TRUE(WaitUntilFinished(1000));
    EXPECT_TRUE(mAdding->mTimedOut);
    EXPECT_EQ(mAdding->GetScore(), 0);
}

TEST_F(AddIngredientsTest, TheContainersAreReadOnTheWayToTheLayoutForTheNumberOfIngredients) {
    ASSERT_NE(OpenFoods(kThree), nullptr);
    EXPECT_EQ(mAdding->mMarginByContainer.at(L"mixingcup"), 30);
    // None of the three foods uses a teaspoon. Its entry shows that the containers come from the
    // definition and not from the step.
    EXPECT_EQ(mAdding->mPreviewOffsetByContainer.at(L"teaspoon"), 20);
    EXPECT_EQ(mAdding->mSoundByContainer.at(L"mixingcup"), LookupSoundId(L"add_pour"));
    // If the name were unknown, both sides of the line above could be kNoSound and agree for
    // nothing.
    EXPECT_NE(LookupSoundId(L"add_pour"), kNoSound);
    // Ingredient k of the step stands centred on place k of the layout for three.
    const Point places[] = {{660, 220}, {660, 340}, {660, 450}};
    // Each ingredient is looked up by its food, so the check does not rely on the order of
    // mIngredients. Centres are compared because the pictures differ in size.
    for (size_t k = 0; k < kThree.size(); ++k) {
        const AddableIngredient* ingredient = Ingredient(kThree[k].food);
        ASSERT_NE(ingredient, nullptr);
        EXPECT_EQ(ingredient->mX + ingredient->mWidth / 2, places[k].x) << k;
        EXPECT_EQ(ingredient->mY + ingredient->mHeight / 2, places[k].y) << k;
    }
    EXPECT_EQ(Ingredient(L"salt")->mUpImage, LookupImage(L"pour_salt")) << "a shaker is its own picture";
    EXPECT_EQ(Ingredient(L"sugar")->mFoodPicture.mImage, LookupImage(L"mixingcup_sugar"));
    EXPECT_TRUE(mLog.Warnings().empty()) << mLog.Warnings();
}

TEST_F(AddIngredientsTest, AMissingOrShortLayoutIsReportedAndNeverReadPastTheDefinition) {
    {
        SCOPED_TRACE("no layout for two");
        // Without a layout for two, the first ingredient takes the last element of the definition,
        // with its x of 110. The second would lie past the end and gets 0, 0 instead.
        ASSERT_NE(OpenFoods({{L"sugar", L"mixingcup"}, {L"salt", L""}}), nullptr);
        EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("no layout for 2 ingredients"));
        // From the definition's last element on, and nothing past it.
        EXPECT_EQ(Ingredient(L"sugar")->mX + Ingredient(L"sugar")->mWidth / 2, 110);
        EXPECT_EQ(Ingredient(L"salt")->mX + Ingredient(L"salt")->mWidth / 2, 0);
        EXPECT_EQ(Ingredient(L"salt")->mY + Ingredient(L"salt")->mHeight / 2, 0);
    }
    {
        SCOPED_TRACE("a layout cut short");
        ScriptElements& parameters = Parameters();
        // The last element is the fifth place of the layout for five. Salt comes fifth in kFive,
        // so it is the one left at 0.
        parameters.pop_back();
        ASSERT_NE(OpenFoods(kFive), nullptr);
        EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("ingredients ends after 4 places"));
        EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("minigames.xml:"));
        EXPECT_EQ(Ingredient(L"salt")->mX + Ingredient(L"salt")->mWidth / 2, 0);
    }
}

TEST_F(AddIngredientsTest, AStepWithoutIngredientsEndsAtOnce) {
    // Only the step's own element is passed, with no ingredient command after it.
    ASSERT_NE(OpenFoods({}), nullptr);
    EXPECT_THAT(mLog.Warnings(), testing::HasSubstr("has no ingredients; it ends at once"));
    EXPECT_TRUE(WaitUntilFinished(1000));
    // The end must come from having nothing to add and not from the clock.
    EXPECT_FALSE(mAdding->mTimedOut);
}

TEST_F(AddIngredientsTest, AContainerAfterTheLayoutIsNamedWithItsFileAndLine) {
    ScriptElements& parameters = Parameters();
    const auto spoon = std::ranges::find_if(parameters, [](const ScriptElement& e) {
        return e.Tag() == L"bowl" && e.Get(L"name") == L"teaspoon";
    });
    ASSERT_NE(spoon, parameters.end());
    // Copied before erase, which invalidates the iterator. The copy keeps its source position, so
    // the warning can still name where the element was written.
    const ScriptElement moved = *spoon;
    parameters.erase(spoon);
    // At the end it stands behind the layouts, where a container is reported and not taken over.
    parameters.push_back(moved);
    ASSERT_NE(OpenFoods(kThree), nullptr);
    const std::string warnings = mLog.Warnings();
    EXPECT_THAT(warnings,
                testing::HasSubstr(moved.source.ToString() + ": the container \"teaspoon\" comes after"));
    EXPECT_THAT(moved.source.ToString(), testing::HasSubstr("minigames.xml:"));
    // The reported container is left out of the map altogether, not entered with default values.
    EXPECT_FALSE(mAdding->mMarginByContainer.contains(L"teaspoon"));
}

TEST_F(AddIngredientsTest, OnTheBeltTheBottomDisplayMakesWayAndTheIngredientsComeRound) {
    {
        SCOPED_TRACE("standing");
        ASSERT_NE(OpenFoods(kThree), nullptr);
        EXPECT_EQ(mAdding->mBelt, nullptr);
        EXPECT_TRUE(mAdding->mShowHud);
        EXPECT_EQ(mAdding->mHudMode, Minigame::kProgressBarHud);
        EXPECT_EQ(mAdding->mBowlWidget->mY, 235);
    }
    // The speed setting alone turns the standing step into one with a belt. The bowl then moves up
    // from 235 to 170 and the bottom display goes.
    ASSERT_NE(OpenFoods(kThree, {{L"conveyor-speed", L"2"}}), nullptr);
    ConveyorBelt* belt = mAdding->mBelt;
    ASSERT_NE(belt, nullptr);
    EXPECT_FALSE(mAdding->mShowHud);
    EXPECT_EQ(mAdding->mBowlWidget->mY, 170);
    // Three ingredients at 200 pixels each would need only 600, so the screen's 800 plus 200
    // decides.
    EXPECT_EQ(belt->mLoopLength, 1000) << "the screen and 200 pixels, more than 200 for each of three";
    // They start 200 apart, the first one on the screen (centred on x 100, and the belt has run for one
    // update since), each 80 pixels above the bottom edge.
    const auto centreX = [&](size_t i) {
        // Uses the exact position, since the belt moves widgets by fractions that mX would not
        // show.
        const ActiveWidget* widget = belt->mCarried[i].widget.Get();
        return widget->mExactX + widget->mWidth / 2.0;
    };
    // One update at speed 2 has passed since the start at 100, which the tolerance of 2.5 allows
    // for.
    EXPECT_NEAR(centreX(0), 100, 2.5);
    for (size_t i = 0; i < belt->mCarried.size(); ++i) {
        const ActiveWidget* widget = belt->mCarried[i].widget.Get();
        // The later ones wait to the left, outside the screen: the third starts 400 behind the
        // first, at about -300.
        EXPECT_NEAR(centreX(i) - centreX(0), -200.0 * static_cast<double>(i), 1e-9) << i;
        // Each container shifts its ingredient by its own amount, so an offset of 20 puts the
        // centre at 600 + 20 - 80 = 540. The lookup throws for a container without an entry, so
        // each one carried needs one.
        const int offset = mAdding->mPreviewOffsetByContainer.at(belt->mCarried[i].container);
        EXPECT_EQ(widget->mY + widget->mHeight / 2, 600 + offset - 80) << i;
    }
    ASSERT_TRUE(WaitUntilPlaying());
    ActiveWidget* first = belt->mCarried[0].widget.Get();
    // Placed half a pixel before the right edge, so that the next update of 2 carries it over:
    // 801.5 less the loop of 1000 is -198.5.
    first->SetExactPosition(799.5, first->mExactY);
    RunUpdates(*mGame, 1);
    EXPECT_NEAR(first->mExactX, 799.5 + 2 - 1000, 1e-6) << "past the right edge it comes round from the left";
    for (int i = 0; i < 200; ++i) {
        RunUpdates(*mGame, 1);
        // The scroll has to stay above minus one tile and at most 0, or a gap would open beside
        // the belt's tiles. The small slack is for rounding.
        ASSERT_LE(belt->mScroll, 0);
        ASSERT_GT(belt->mScroll, -belt->mTileStep - 1e-9);
    }
}

TEST_F(AddIngredientsTest, TheTitleNamesTheFoodJustAddedInTheRightNumber) {
    ASSERT_NE(OpenFoods(kThree), nullptr);
    // Before any pick the title names the base food, which OpenFoods sets to flour.
    EXPECT_THAT(text::ToUtf8(mAdding->mTitleText), testing::StartsWith("In goes the flour"));
    // A name ending in "_pl" takes the plural verb, but only when something stands before the
    // ending. The bare "_pl" is therefore treated as a singular.
    for (const auto& [food, start] : std::vector<std::pair<std::wstring, std::string>>{
             {L"sugar", "In goes the sugar"}, {L"beans_pl", "In go the"}, {L"_pl", "In goes the"}}) {
        mAdding->SetTitleForFood(food);
        EXPECT_THAT(text::ToUtf8(mAdding->mTitleText), testing::StartsWith(start)) << text::ToUtf8(food);
    }
}

TEST_F(AddIngredientsTest, EachKindOfPreviewShowsTheWantedIngredient) {
    struct Case {
        const wchar_t* kind;
        // A plain function pointer, which the lambdas convert to because they capture nothing. The
        // first two compare the exact type, as a cast would also accept classes derived from it.
        bool (*isKind)(const Widget*);
    };
    const Case cases[] = {
        {L"", [](const Widget* w) { return typeid(*w) == typeid(PassiveWidget); }},
        {L"expand", [](const Widget* w) { return typeid(*w) == typeid(DynamicWidget); }},
        {L"pixelate", [](const Widget* w) { return dynamic_cast<const PixelatedFood*>(w) != nullptr; }},
        {L"spotlight", [](const Widget* w) { return dynamic_cast<const Spotlight*>(w) != nullptr; }},
        {L"conceal", [](const Widget* w) { return dynamic_cast<const ConcealedFood*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.kind)));
        ASSERT_NE(OpenFoods(kThree, {{L"preview", c.kind}}), nullptr);
        ASSERT_TRUE(WaitForTurn());
        const Widget* preview = mAdding->mPreviewWidget.Get();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(c.isKind(preview)) << typeid(*preview).name();
        EXPECT_EQ(mAdding->mPreviewImage->GetWidth(), 125);
        // The expanding preview uses a picture 50 pixels taller than the others.
        EXPECT_EQ(mAdding->mPreviewImage->GetHeight(), std::wstring(c.kind) == L"expand" ? 175 : 125);
        // Takes over in the middle of the step, with the first turn already open, and plays it to
        // the end.
        AddingPlayer(*mGame).Play(mAdding);
        EXPECT_EQ(mAdding->GetScore(), 100);
        EXPECT_EQ(mAdding->mPreviewWidget.Get(), nullptr) << "gone with the last ingredient";
    }
}

TEST_F(AddIngredientsTest, TheExpandingPreviewGrowsFromNothingAndIsCutOffBelow) {
    ASSERT_NE(OpenFoods(kThree, {{L"preview", L"expand"}}), nullptr);
    ASSERT_TRUE(WaitForTurn());
    const auto* preview = dynamic_cast<const DynamicWidget*>(mAdding->mPreviewWidget.Get());
    ASSERT_NE(preview, nullptr);
    // The growth has barely begun when the turn opens, so the scale is still close to 0.
    EXPECT_LT(preview->GetScaleX(), 0.1);
    // The picture is 175 high but only 150 pixels below its top are visible, so at full size the
    // lowest 25 are cut off.
    EXPECT_EQ(preview->GetVisibleBottom(), preview->mY + 150);
    RunUpdates(*mGame, 100);
    EXPECT_NEAR(preview->GetScaleX(), 1, 1e-6);
    EXPECT_NEAR(preview->GetScaleY(), 1, 1e-6);
}

// The preview widgets.

/// A picture whose every pixel differs from its neighbours, opaque.
std::unique_ptr<Image> Gradient(int size) {
    // Widened before the multiplication, so the count is not computed as an int.
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    // Red rises by 2 for each column and green by 2 for each row. At size 125 the highest value is
    // 248; above 128 a channel would run over into the next one.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            pixels[y * size + x] =
                0xff000000u | (static_cast<uint32_t>(x * 2) << 16) | (static_cast<uint32_t>(y * 2) << 8);
    }
    auto image = std::make_unique<Image>();
    image->SetBits(pixels.data(), size, size);
    return image;
}

TEST_F(AddIngredientsTest, ThePixelatedPreviewSharpensEveryRateLevels) {
    struct Case {
        int start, end, rate;
        int renders;
        // The width of the small picture from the last render, before it is scaled up again.
        int lastTinyWidth;
    };
    // (9/10)^4 = 0.6561 of 125; at level 10 nothing is drawn. A rate of 0 is taken as 1.
    for (const Case& c :
         {Case{1, 10, 3, 4, 82}, Case{10, 10, 3, 1, 125}, Case{12, 10, 3, 1, 125}, Case{1, 4, 0, 4, 125}}) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end << " " << c.rate);
        std::unique_ptr<Image> source = Gradient(125);
        PixelatedFood preview(0, 0, source.get(), c.start, c.end, c.rate);
        // The constructor draws the first picture itself, before any update.
        EXPECT_EQ(preview.mRenderCount, 1);
        EXPECT_GE(preview.mRate, 1);
        // Thirty updates are more than any case needs, so the count also shows that drawing stops
        // at the end level.
        for (int i = 0; i < 30; ++i)
            preview.UpdateSelf();
        EXPECT_EQ(preview.mRenderCount, c.renders);
        EXPECT_EQ(preview.mLastTinyWidth, c.lastTinyWidth);
        // However small the reduced picture gets, the shown one keeps the size of the source.
        EXPECT_EQ(preview.mImage->GetWidth(), 125);
    }
}

TEST_F(AddIngredientsTest, ThePixelatedPreviewShowsBlocksNotABlur) {
    std::unique_ptr<Image> source = Gradient(125);
    // (4/10)^4 of 125 is 3: blocks of about 41 pixels.
    PixelatedFood preview(0, 0, source.get(), 4, 10, 100);
    ASSERT_EQ(preview.mLastTinyWidth, 3);
    const uint32_t* bits = preview.mImage->GetBits();
    ASSERT_NE(bits, nullptr);
    const uint32_t corner = bits[0];
    // The first block is 125 / 3, or about 41 pixels wide, so all samples below 40 lie in it. They
    // must be equal exactly, which a smoothed enlargement of this gradient would not give.
    for (int y = 0; y < 40; y += 3) {
        for (int x = 0; x < 40; x += 3)
            ASSERT_EQ(bits[y * 125 + x], corner) << x << ", " << y;
    }
    // The opposite corner lies in another block and must differ, or a single flat colour would
    // pass as well.
    EXPECT_NE(bits[124 * 125 + 124], corner);
    // A single pixel at first: one flat colour.
    PixelatedFood flat(0, 0, source.get(), 1, 10, 3);
    // At level 1 of 10 the width works out at 0.0125 pixels and is raised to 1, so there is still
    // something to enlarge.
    ASSERT_EQ(flat.mLastTinyWidth, 1);
    const uint32_t* flatBits = flat.mImage->GetBits();
    EXPECT_EQ(flatBits[0], flatBits[124 * 125 + 124]);
}

TEST_F(AddIngredientsTest, TheConcealingTilesSlideAwayFromTheirShuffledThresholds) {
    std::unique_ptr<Image> source = Gradient(125);
    for (const auto& [first, last] : std::vector<std::pair<int, int>>{{25, 300}, {40, 40}}) {
        SCOPED_TRACE(testing::Message() << first << " " << last);
        ConcealedFood preview(100, 100, source.get(), first, last, 2);
        // The preview is given its centre, so its corner lies half of 125, rounded down to 62, to
        // the left.
        EXPECT_EQ(preview.mX, 100 - 62);
        EXPECT_TRUE(preview.mClip);
        // The thresholds are in shuffled order, so a sorted copy is compared with the even steps.
        std::vector<double> sorted = preview.mThresholds;
        std::ranges::sort(sorted);
        ASSERT_EQ(sorted.size(), 25u);
        // From 25 to 300 the steps are 11 wide: 25, 36 and so on up to 289, so the upper limit
        // itself is not reached. With equal limits all 25 tiles share the threshold 40.
        for (int i = 0; i < 25; ++i)
            EXPECT_DOUBLE_EQ(sorted[i], first + i * (last - first) / 25.0) << i;
    }
}

TEST_F(AddIngredientsTest, TheSpotlightWandersWithinItsBox) {
    ASSERT_NE(OpenFoods(kThree, {{L"preview", L"spotlight"}}), nullptr);
    ASSERT_TRUE(WaitForTurn());
    const auto* spotlight = dynamic_cast<const Spotlight*>(mAdding->mPreviewWidget.Get());
    ASSERT_NE(spotlight, nullptr);
    const DynamicWidget* spot = spotlight->mSpot.Get();
    ASSERT_NE(spot, nullptr);
    // A spot twice the picture's size: its corner keeps within 2 q - 20 pixels.
    EXPECT_EQ(spotlight->mBoxSize, 2 * (spot->mWidth / 4) - 20);
    // A set, so going back and forth between the same two walls would never reach the three asked
    // for below.
    std::set<int> wallsReached;
    for (int i = 0; i < 3000 && !mAdding->IsFinished(); ++i) {
        RunUpdates(*mGame, 1);
        // The bounds hold for the spot's corner, not for its whole area, with half a pixel of
        // slack. They are checked after every update, so a brief overshoot is noticed too.
        ASSERT_GE(spot->GetX(), spotlight->mBoxX - 0.5);
        ASSERT_LE(spot->GetX(), spotlight->mBoxX + spotlight->mBoxSize + 0.5);
        ASSERT_GE(spot->GetY(), spotlight->mBoxY - 0.5);
        ASSERT_LE(spot->GetY(), spotlight->mBoxY + spotlight->mBoxSize + 0.5);
        wallsReached.insert(spotlight->mLastWall);
    }
    EXPECT_GE(wallsReached.size(), 3u) << "it keeps moving from wall to wall";
}

// In play.

TEST_F(AddIngredientsTest, TheStandingIngredientsUnderAPixelatedPreview) {
    ASSERT_NE(OpenDemo(0), nullptr);
    ASSERT_TRUE(WaitForTurn());
    // One right pick and then a wrong one, so that the picture shows an emptied ingredient as well
    // as an error mark.
    ClickOn(Wanted());
    ASSERT_TRUE(WaitForTurn());
    ClickOn(NotWanted());
    RunUpdates(*mGame, 30);
    ExpectScreen("add-ingredients_standing");
}

TEST_F(AddIngredientsTest, TheBeltUnderASpotlightWhileACupIsPoured) {
    ASSERT_NE(OpenDemo(1), nullptr);
    ASSERT_TRUE(WaitForTurn());
    // The wanted ingredient may be a shaker, but the picture needs a cup or spoon being poured.
    // Shakers are therefore added until a container's turn comes.
    while (!Wanted()->HasContainer()) {
        AddingPlayer(*mGame).Pick(mAdding, Wanted());
        ASSERT_TRUE(WaitForTurn());
    }
    ASSERT_TRUE(AddingPlayer(*mGame).Pick(mAdding, Wanted()));
    // Stops partway through the pour, so that the container is seen in the hand and the belt has
    // moved on.
    RunUpdates(*mGame, 20);
    ExpectScreen("add-ingredients_belt");
}

TEST_F(AddIngredientsTest, TheTilesSlidingOffAConcealedPreview) {
    ASSERT_NE(OpenFoods(kFive, {{L"preview", L"conceal"}}), nullptr);
    ASSERT_TRUE(WaitForTurn());
    // Long enough for part of the tiles to have passed their thresholds, which puts both covered
    // and uncovered parts in the picture.
    RunUpdates(*mGame, 200);
    ExpectScreen("add-ingredients_conceal");
}

} // namespace
} // namespace larkmead::test
