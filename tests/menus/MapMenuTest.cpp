/*
 * Checks the map that is built from a script of countries: which of them can be opened, which one
 * is highlighted or revealed, what the tooltip's script is told, and how the bobbing quit button
 * moves its shadow. The fixture starts with the recipes of north unlocked, and a test that needs
 * other progress sets it before calling OpenMap. What the menu made of it is read back from its
 * country records, its variables and the widgets the scripts have added.
 */
#include "menus/MapMenu.h"

#include "anim/AnimationWidget.h"
#include "menus/ChooseRecipeMenu.h"
#include "menus/RoadFixture.h"

namespace larkmead::test {
namespace {

class MapMenuTest : public RoadTest {
protected:
    MapMenuTest() {
        // A button finds its pictures by its type's name followed by the state, so each type needs
        // all four.
        for (const wchar_t* state : {L"Up", L"Over", L"Down", L"Disabled"}) {
            AddSolidImage(std::wstring(L"NorthMap") + state, 100, 80);
            AddSolidImage(std::wstring(L"SouthMap") + state, 100, 80);
            AddSolidImage(std::wstring(L"QuitMap") + state, 60, 30, kBluePixel);
        }
        AddSolidImage(L"shadow", 60, 10, kBluePixel);
        AddSolidImage(L"flag", 10, 10, kBluePixel);
        LocalizationTable.Set(L"locked_exam_name", L"locked");
        Progress().categories[L"north"].recipeUnlocked = true;
    }

    /// The map's script; the tooltip notes what the "recipe" and "exam" commands set.
    MapMenu& OpenMap(bool reveal = false) {
        // "atlantis" is a country the data does not have. In the tooltip, each define has to
        // follow its recipe or exam command directly: it copies "valid" or "name" into a variable
        // of its own before the next command sets them again.
        DefineScripts(
            "<animation name='map'>"
            "<country name='north' x='150' y='100' tooltip-x='11' tooltip-y='12'/>"
            "<country name='south' x='450' y='100' tooltip-x='21' tooltip-y='22'/>"
            "<country name='atlantis' x='450' y='400'/>"
            "<highlight-country opacity='0.5' amplitude='0.5' speed='40'/>"
            "<add id='north_flag' image='flag' x='700' requires-country='north'/>"
            "<add id='south_flag' image='flag' x='720' requires-country='south'/>"
            "<add id='shadow' image='shadow' x='600' y='560'/>"
            "<quit-button type='QuitMap' x='600' y='520' shadow='shadow' height='4' speed='50'/>"
            "</animation>"
            "<animation name='country_tooltip'>"
            "<add id='tooltip' image='flag' x='x' y='y'/>"
            "<recipe index='1' font='recipe'/><define name='r1' value='valid'/>"
            "<define name='r1_name' value='name'/>"
            "<recipe index='2' font='recipe'/><define name='r2' value='valid'/>"
            "<exam index='0' font='recipe'/><define name='e0_name' value='name'/>"
            "</animation>"
            "<animation name='remove_country_tooltip'><remove id='tooltip'/></animation>"
            "<animation name='reveal_country'><add id='island' image='country'/><persist/></animation>"
            "<animation name='main_menu'><pause time='1'/></animation>");
        mMap = Open(new MapMenu(reveal));
        return *mMap;
    }

    // Records are counted in the order of the script without the unknown country: 0 is north, 1 is
    // south. Any other index throws.
    ButtonWidget* CountryButton(int record) { return mMap->GetCountryRecords().at(record).button; }

    // Empties when the map is deleted, which is how the tests see that it has closed.
    WeakRef<MapMenu> mMap;
};

TEST_F(MapMenuTest, CountriesShowTheirStates) {
    OpenMap();
    ASSERT_EQ(mMap->GetCountryRecords().size(), 2u) << "the unknown country is left out";
    ExpectWarnings({"atlantis"});
    EXPECT_FALSE(CountryButton(0)->mDisabled);
    EXPECT_TRUE(CountryButton(1)->mDisabled);
    // The script's x of 150 is the middle of a picture 100 wide, so the left edge is at 100.
    EXPECT_EQ(CountryButton(0)->mX, 100) << "centred on x";
    EXPECT_FALSE(CountryButton(0)->mHitByRectangle);
    EXPECT_EQ(mMap->GetCurrentCountryName(), L"north");
    ASSERT_NE(mMap->GetHighlight(), nullptr);
    // The highlight borrows the picture its country's button has under the mouse.
    EXPECT_EQ(mMap->GetHighlight()->mImage, LookupImage(L"NorthMapOver"));
    EXPECT_NE(mMap->GetObject(L"north_flag"), nullptr);
    EXPECT_EQ(mMap->GetObject(L"south_flag"), nullptr) << "a command for a locked country is skipped";
}

TEST_F(MapMenuTest, ProgressForDishesTheDataLacksIsLeftOutWithALogLine) {
    // The profile names a country and a dish that the data lacks. The unlocked "atlantis" must not
    // become the current country, which stays north.
    Progress().categories[L"atlantis"].recipeUnlocked = true;
    Progress().categories[L"north"].recipes[L"ghost_soup"].grade = 9;
    OpenMap();
    ExpectWarnings({"\"atlantis\", which the game's data does not have", "\"ghost_soup\" of \"north\""});
    EXPECT_EQ(mMap->GetCurrentCountryName(), L"north");
}

TEST_F(MapMenuTest, TheLastOpenCountryNotPassedIsHighlighted) {
    // Both countries are open now and neither exam is passed, so the later record, 1, wins.
    Progress().categories[L"south"].recipeUnlocked = true;
    OpenMap(true);
    EXPECT_EQ(mMap->GetCurrentCountryName(), L"south");
    EXPECT_EQ(mMap->GetHighlightedRecord(), 1);
    int reveals = 0;
    for (Widget* child : mMap->GetChildren()) {
        if (auto* reveal = dynamic_cast<AnimationWidget*>(child)) {
            ++reveals;
            // The reveal script's image is named by this variable, so it must hold the type of the
            // button that is revealed. The x of 400 is the button's left edge, 450 - 50.
            EXPECT_EQ(reveal->GetVariable(L"country"), L"SouthMap");
            EXPECT_EQ(reveal->mX, 400);
        }
    }
    EXPECT_EQ(reveals, 1);
}

TEST_F(MapMenuTest, NoHighlightOnceEveryOpenCountryIsPassed) {
    // A grade of 6 counts as passed and south is still locked, which leaves no country to
    // highlight.
    Progress().categories[L"north"].examGrade = 6;
    OpenMap(true);
    EXPECT_EQ(mMap->GetHighlightedRecord(), -1);
    EXPECT_EQ(mMap->GetHighlight(), nullptr);
}

TEST_F(MapMenuTest, TooltipDescribesTheCountryUnderTheMouse) {
    Progress().categories[L"south"].recipeUnlocked = true;
    Progress().categories[L"south"].examGrade = 4;
    Progress().categories[L"north"].recipes[L"stew"].grade = 7;
    OpenMap();
    // South is open too, but its exam grade of 4 already counts as passed, so the highlight stays
    // on north.
    ASSERT_EQ(mMap->GetHighlightedRecord(), 0);

    MoveOver(CountryButton(0));
    EXPECT_EQ(mMap->GetVariable(L"country-name"), L"north_restaurant");
    EXPECT_EQ(mMap->GetVariable(L"x"), L"11");
    // "valid" arrives as text, "1" for a recipe that exists and "0" for one past the end. Index 1
    // is the stew and index 2 is one too many.
    EXPECT_EQ(mMap->GetVariable(L"r1"), L"1");
    EXPECT_EQ(mMap->GetVariable(L"r1_name"), L"T:stew");
    EXPECT_EQ(mMap->GetVariable(L"r2"), L"0") << "past the recipes";
    EXPECT_EQ(mMap->GetVariable(L"e0_name"), L"locked") << "exams are locked";
    EXPECT_EQ(mMap->GetVariable(L"maxwidth"), L"60");
    EXPECT_NE(mMap->GetObject(L"grade"), nullptr);
    EXPECT_FALSE(mMap->GetHighlight()->mVisible) << "the highlight hides under its own tooltip";
    // Both tooltips have the id "tooltip", so only a weak reference to the first can tell whether
    // it went or was merely replaced in the lookup.
    WeakRef<DynamicWidget> first = mMap->GetObject(L"tooltip");

    MoveOver(CountryButton(1));
    Tick();
    EXPECT_FALSE(first) << "the first tooltip is removed before the second shows";
    EXPECT_EQ(mMap->GetVariable(L"x"), L"21");
    EXPECT_TRUE(mMap->GetHighlight()->mVisible);
    EXPECT_NE(mMap->GetObject(L"tooltip"), nullptr);
}

TEST_F(MapMenuTest, APressOpensTheCountrysRecipes) {
    OpenMap();
    // The point is the middle of north's button, which covers 100 to 200 by 100 to 180. The map
    // must close on the press, so the release waits until the end.
    MouseDown(mApp, 150, 140);
    Tick();
    EXPECT_FALSE(mMap);
    ChooseRecipeMenu* list = Find<ChooseRecipeMenu>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelectedTitle(), L"T:soup");
    MouseUp(mApp, 150, 140);
}

TEST_F(MapMenuTest, QuitButtonBobsOverItsShadowAndLeadsBack) {
    OpenMap();
    MapButton* quit = mMap->GetQuitButton();
    ASSERT_NE(quit, nullptr);
    DynamicWidget* shadow = quit->GetShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(mMap->IsBelow(shadow, quit));
    // The factor falls as the button rises: an offset of 4 gives (4 - 4) / 40 + 1 = 1, an offset
    // of 0 gives 0.9. Scale and opacity share it, so the shadow shrinks and fades together. It has
    // to be worked out before Tick, which moves the bob on.
    for (int i = 0; i < 30; ++i) {
        // The update sets the shadow from where the bob had brought the button.
        const double expected = (quit->GetDrawOffset().y - 4) / 40 + 1;
        Tick();
        EXPECT_NEAR(shadow->GetScaleX(), expected, 1e-9);
        EXPECT_NEAR(shadow->GetOpacity(), expected, 1e-6);
    }

    // A release away from it is no click.
    MouseDown(mApp, 630, 535 + int(quit->GetDrawOffset().y));
    EXPECT_EQ(quit->mImage, LookupImage(L"QuitMapDown"));
    MouseMove(mApp, 10, 590);
    EXPECT_EQ(quit->mImage, LookupImage(L"QuitMapUp"));
    MouseUp(mApp, 10, 590);
    Tick();
    EXPECT_TRUE(mMap);
    ClickOn(quit);
    EXPECT_FALSE(mMap);
}

} // namespace
} // namespace larkmead::test
