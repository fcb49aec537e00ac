/*
 * Feeds small XML files to the loaders of countries, trophies, minigames and recipes and compares
 * the global tables they fill. The loaders for countries, minigames and recipes run in two passes,
 * Intro and then Loading, and the order counts where one loader looks up what another has stored.
 * Several tests use broken input to show that it is reported in the log while the rest of the data
 * stays usable.
 */
#include "data/GameData.h"

#include "data/CountryStats.h"
#include "data/DataFixture.h"
#include "data/GameStats.h"
#include "data/MinigameStats.h"
#include "data/RecipeStats.h"

namespace larkmead {
namespace {

using namespace testing;

class GameDataTest : public test::DataTest {
protected:
    // Registers images as loadable on demand without creating them. The folder in the path decides
    // which minigame they belong to, so the paths have to follow the real layout.
    static void DescribeDynamicImages(const std::string& folder,
                                      std::initializer_list<const wchar_t*> names) {
        for (const wchar_t* name : names)
            DynamicImageDescriptions.Set(name, {.path = "images/dynamic/" + folder + "/x"});
    }

    /// Reads both passes of the recipe files for the countries "north" and "south".
    static void ReadRecipes() {
        // The order of the countries sets the category indices, north 0 and south 1, and their
        // names give the files north.xml and south.xml.
        WriteData("countries.xml", "<c><country name='north'/><country name='south'/></c>");
        CountryStats{LoadPass::Intro};
        // The first pass counts without filling CategoryList, and the second has to arrive at the
        // same count.
        const int counted = RecipeStats(LoadPass::Intro).GetCount();
        EXPECT_THAT(CategoryList, IsEmpty());
        EXPECT_EQ(RecipeStats(LoadPass::Loading).GetCount(), counted);
    }
};

TEST_F(GameDataTest, CountriesGetTheirMusicInTheSecondPass) {
    WriteData("countries.xml", R"(<countries><music name="stray"/>
        <country name="north" trophy="cup" chef="ada" head-x="1" bottom="2" text-x="3" text-y="4" menu-music="b">
            <music name="a"/><music name="b"/></country>
        <country name="&#233;ire" chef="bo" menu-music="typo"/></countries>)");
    CountryStats{LoadPass::Intro};
    // The music is registered between the passes because its names are resolved in the second one;
    // "typo" stays unregistered to provoke the warning.
    MusicTable.Set(L"a", 0);
    MusicTable.Set(L"b", 1);
    CountryStats{LoadPass::Loading};

    ASSERT_EQ(CountryList.size(), 2u);
    // The title is the name with its first letter raised, and the music names have become the
    // numbers 0 and 1. In the second country the accented first letter stays as it is.
    EXPECT_THAT(CountryList[0], FieldsAre(L"north", 0, L"North", FieldsAre(L"ada", 1, 2, 3, 4), L"cup", 1,
                                          ElementsAre(0, 1)));
    EXPECT_THAT(CountryList[1], FieldsAre(L"éire", 1, L"éire", _, L"", kNoMusic, IsEmpty()));
    EXPECT_EQ(CountryIndexMap.at(L"éire"), 1);
    EXPECT_EQ(ChefInfoMap.at(L"ada").textY, 4);
    ExpectWarnings(
        {"countries.xml:1: <music> is ignored", "countries.xml:4: assets.xml has no music \"typo\""});
}

TEST_F(GameDataTest, ATrophyHasSparklesForEveryColumn) {
    // A trophy finds its image under "trophy_" plus its name.
    Image* cup = AddImage(L"trophy_cup");
    WriteData("game.xml", R"(<game><trophy-score amount="500"/><trophy-score amount="100"/>
        <trophy name="cup" cols="3" x="7" y="8"><sparkles/>
            <sparkles><sparkle x="1" y="2"/><sparkle x="3" y="4"/></sparkles></trophy></game>)");
    GameStats();

    const std::vector<SparklePoint> last = {{1, 2}, {3, 4}};
    // The file gives two sparkle sets for three columns, one empty and one with two points, so the
    // last set is repeated for the third column.
    EXPECT_THAT(TrophyInfoMap.at(L"cup"), FieldsAre(L"cup", cup, 7, 8, ElementsAre(IsEmpty(), last, last)));
    EXPECT_EQ(cup->GetColumns(), 3);
    // The thresholds keep the order of the file and are not sorted.
    EXPECT_THAT(TrophyScoreThresholds, ElementsAre(500, 100));
    EXPECT_EQ(mLog.Warnings(), "");
}

TEST_F(GameDataTest, BrokenTrophiesAreReportedAndStayUsable) {
    AddImage(L"trophy_huge", 20);
    AddImage(L"trophy_cut");
    // The last trophy breaks off inside a tag, yet it has to end up with a set for both of its
    // columns.
    WriteData("game.xml", R"(<game><sparkles/>
        <trophy name="imageless" cols="3"><sparkle/></trophy>
        <trophy name="huge" cols="2000000000"/>
        <trophy name="cut" cols="2"><spark)");
    GameStats();

    // Without an image the three requested columns shrink to one.
    EXPECT_THAT(TrophyInfoMap.at(L"imageless").sparkleSets, SizeIs(1));
    // The image is 20 pixels wide, so the huge column count ends at 20 sets and cannot exhaust
    // memory.
    EXPECT_THAT(TrophyInfoMap.at(L"huge").sparkleSets, SizeIs(20));
    EXPECT_THAT(TrophyInfoMap.at(L"cut").sparkleSets, SizeIs(2));
    ExpectWarnings({"game.xml:1: <sparkles> is ignored", "game.xml:2: the trophy's image",
                    "game.xml:2: <sparkle> is ignored", "game.xml:3: \"trophy_huge\" cannot be cut"});
}

TEST_F(GameDataTest, MinigameDefinitions) {
    DescribeDynamicImages("minigames/cut", {L"knife"});
    DescribeDynamicImages("minigames/cut-dough", {L"cutter"});
    DescribeDynamicImages("minigames/boil", {L"pot"});
    // The second definition of "cut" replaces the first, so nothing of its <replaced> child may
    // show up below. Elements under a wrong root are still read.
    WriteData("minigames.xml", R"(<wrong-root><add image="stray"/>
        <minigame name="cut"><replaced/></minigame>
        <minigame name="cut" speed="6">
            <add x="1" y="2" image="board" version="v" skill="true"/> <heat level="3"/>
            <add image="a" skill="false"/> <add image="b" skill="1"/>
        </minigame></wrong-root>)");
    // Both passes count the same, but the map is filled in the second.
    EXPECT_EQ(MinigameStats(LoadPass::Intro).GetCount(), 4);
    EXPECT_THAT(MinigameInfoMap, IsEmpty());
    EXPECT_EQ(MinigameStats(LoadPass::Loading).GetCount(), 4);

    const MinigameInfo& cut = GetMinigameInfo(L"cut");
    ASSERT_THAT(cut.parameters, SizeIs(2));
    // The first parameter holds the attributes of the <minigame> element itself. Its children
    // follow with their element name stored as "tag", while <add> elements go to addItems instead.
    EXPECT_EQ(cut.parameters[0].attributes, (AttributeMap{{L"name", L"cut"}, {L"speed", L"6"}}));
    EXPECT_EQ(cut.parameters[1].attributes, (AttributeMap{{L"tag", L"heat"}, {L"level", L"3"}}));
    // The modes are bits: skill="true" gives 2, "false" gives 1, and "1", which is neither word,
    // gives both, 3.
    EXPECT_THAT(cut.addItems,
                ElementsAre(FieldsAre(1, 2, 2, L"v", L"board"), Field(&MinigameAddItem::modes, 1),
                            Field(&MinigameAddItem::modes, 3)));
    // The images of "cut-dough" count towards "cut" as well, those of "boil" do not.
    EXPECT_THAT(cut.assetNames, ElementsAre(L"cutter", L"knife"));
    EXPECT_THAT(GetMinigameInfo(L"unknown").parameters, SizeIs(1));
    ExpectWarnings({"minigames.xml:1: <wrong-root> is ignored", "minigames.xml:1: <add> is ignored"});
}

TEST_F(GameDataTest, StepsCopyTheirTemplateAndAddToIt) {
    Image* topDown = AddImage(L"plate_topdown");
    Image* angled = AddImage(L"plate_angle");
    // These are templates that recipes refer to by their step attribute.
    WriteData("steps.xml", R"(<steps>
        <minigame step="pasta" name="boil" time="6000" food="pasta"><first/></minigame>
        <minigame step="serve" name="final" angle="topdown"/></steps>)");
    WriteData("north.xml", R"(<category><recipe id="a">
        <minigame step="pasta" time="4500" version="v"><second/></minigame>
        <minigame step="pasta" id="again"/> <minigame name="final" angle="topdown"/></recipe>
        <recipe id="b"><minigame step="serve"/></recipe></category>)");
    ReadRecipes();

    const std::vector<Recipe>& recipes = GetCategory(0).recipes;
    ASSERT_THAT(recipes, SizeIs(2));
    const std::vector<ScriptRecord>& steps = recipes[0].steps;
    // The first step has the template's element, its child <first> and the added <second>, three
    // in all. The second step adds no child and has two. The third uses no template and takes its
    // name as id.
    ASSERT_THAT(steps, ElementsAre(FieldsAre(L"boil", L"pasta", SizeIs(3), _),
                                   FieldsAre(L"boil", L"again", SizeIs(2), _),
                                   FieldsAre(L"final", L"final", SizeIs(1), _)));
    // Attributes of the recipe win over the template's, time 4500 over 6000, and the others are
    // merged.
    EXPECT_THAT(steps[0].elements[0].attributes,
                IsSupersetOf({Pair(L"time", L"4500"), Pair(L"food", L"pasta"), Pair(L"version", L"v")}));
    // A copied element still points to the template's file, so messages about it name the right
    // place.
    EXPECT_EQ(steps[0].elements[1].source.ToString(), "properties/steps.xml:2");
    EXPECT_EQ(steps[0].elements[2].Tag(), L"second");
    // The first step's 4500 must not have leaked into the shared template.
    EXPECT_EQ(steps[1].elements[0].Get(L"time"), L"6000");
    EXPECT_EQ(recipes[0].plateImage, topDown);
    EXPECT_EQ(recipes[1].plateImage, angled) << "only the step's own angle counts";
    EXPECT_EQ(mApp.mFinishedLoadingTasks, 6);
}

TEST_F(GameDataTest, ExamsJoinTheCategoryTheyName) {
    WriteData("south.xml", "<category><recipe id='r'><minigame name='boil'/></recipe></category>");
    // The file order does not matter here, since the category is found by name.
    WriteData("exams.xml", R"(<exams><category name="north">
        <exam id="e" progress="x"/> <skill id="s" progress="normal"/> <skill id="c"/></category></exams>)");
    ReadRecipes();

    std::vector<std::tuple<std::wstring, bool, bool>> exams;
    for (const Exam& exam : GetCategory(0).exams)
        exams.emplace_back(exam.id, exam.isSkillTest, exam.skillCountMode);
    // A skill test counts unless its progress is "normal"; on a plain exam the attribute changes
    // neither flag.
    EXPECT_THAT(exams, ElementsAre(FieldsAre(L"e", false, false), FieldsAre(L"s", true, false),
                                   FieldsAre(L"c", true, true)));
    EXPECT_THAT(GetCategory(1).recipes.at(0).steps.at(0).elements, SizeIs(1))
        << "the root is no step element";
}

TEST_F(GameDataTest, BadRecipeFilesNeverShiftTheCategories) {
    // A recipe is no template, so it has to be ignored in this file.
    WriteData("steps.xml", "<steps><stray/><recipe id='early'/></steps>");
    // The first category holds a step outside a recipe, which is dropped. The second category is
    // one too many and is reported, but its recipe still lands in south.
    WriteData("south.xml", R"(<category><minigame name="final"/></category>
        <category><recipe id="r"><minigame step="typo"><child image="x"/></minigame></recipe></category>)");
    WriteData("exams.xml", "<category name='east'><exam id='e'><minigame name='boil'><cut");
    ReadRecipes();

    // North has no file, yet it keeps its place at index 0, so south stays at 1 and matches its
    // country.
    ASSERT_THAT(CategoryList,
                ElementsAre(FieldsAre(L"north", IsEmpty(), IsEmpty()), FieldsAre(L"south", SizeIs(1), _)));
    // A step with an unknown template stays in the recipe with an empty name.
    EXPECT_THAT(CategoryList[1].recipes[0].steps, ElementsAre(FieldsAre(L"", L"typo", SizeIs(1), _)));
    // An index out of range yields a spare category. What is written to it must be gone at the
    // next call and must not reach CategoryList.
    GetCategory(2).recipes.emplace_back();
    GetCategory(-1).name = L"written";
    EXPECT_THAT(GetCategory(2).recipes, IsEmpty());
    EXPECT_EQ(GetCategory(7).name, L"");
    EXPECT_THAT(CategoryList, SizeIs(2));
    ExpectWarnings({"steps.xml:1: <stray> is ignored", "steps.xml:1: <recipe> is ignored",
                    "properties/north.xml: the file is missing", "south.xml:1: <minigame> is ignored",
                    "south.xml:2: a country file holds one <category>",
                    "south.xml:2: steps.xml has no step \"typo\"",
                    "exams.xml:1: there is no country \"east\""});
}

TEST_F(GameDataTest, ARecipePreloadsTheOnDemandImagesOfItsSteps) {
    // A kind without a lister of its own: only what every step names is preloaded.
    DescribeDynamicImages("minigames/bake", {L"pot"});
    DescribeDynamicImages("food", {L"stove", L"v1", L"v2", L"pasta", L"loaded", L"steam"});
    // Described as on demand but already in the table, so it needs no preloading.
    AddImage(L"loaded");
    AnimationScriptMap.GetOrAddEntry(L"steam").elements = {{{{L"image", L"steam"}}}};
    WriteData("minigames.xml", R"(<minigame name="bake"><add image="stove" version="2" skill="true"/>
        <look image="v1" version="1"/><look image="v2" version="2"/></minigame>)");
    // The step has version 1, which takes in v1 and leaves out v2. "resident" has no description,
    // so it is not an on-demand image.
    WriteData("north.xml", R"(<category><recipe id="r"><minigame name="bake" version="1">
        <a image="pasta"/><a image="loaded"/><a image="resident"/><a animation="steam"/>
        </minigame></recipe></category>)");
    // The definitions have to be in place before the recipes, whose preload lists take images from
    // them.
    MinigameStats{LoadPass::Loading};
    ReadRecipes();

    // "pot" comes in through the minigame's folder, and "stove" although its version is 2. The
    // image behind the animation is not followed for this kind of minigame.
    EXPECT_THAT(GetCategory(0).recipes.at(0).preloadImages, ElementsAre(L"pasta", L"pot", L"stove", L"v1"));
}

TEST_F(GameDataTest, EveryRecipeGetsTheImagesOfNestedScriptsEvenInACircle) {
    DescribeDynamicImages("food", {L"fish"});
    // The two scripts play each other, so a walk that did not remember its path would run forever.
    // The unknown name beside them must not stop it before it reaches the fish.
    AnimationScriptMap.GetOrAddEntry(L"outer").elements = {{{{L"animation", L"inner"}}},
                                                           {{{L"animation", L"unknown"}}}};
    AnimationScriptMap.GetOrAddEntry(L"inner").elements = {{{{L"animation", L"outer"}}},
                                                           {{{L"image", L"fish"}}}};
    const std::string recipe =
        "<recipe id='r'><minigame name='cut'><play animation='outer'/></minigame></recipe>";
    // The same recipe stands here twice because scripts seen for the first must not count as done
    // for the second.
    WriteData("north.xml", "<category>" + recipe + recipe + "</category>");
    ReadRecipes();

    const auto preloadsFish = Field(&Recipe::preloadImages, ElementsAre(L"fish"));
    EXPECT_THAT(GetCategory(0).recipes, ElementsAre(preloadsFish, preloadsFish));
}

} // namespace
} // namespace larkmead
