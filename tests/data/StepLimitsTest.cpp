/*
 * Checks that out-of-range numbers in the step, recipe and minigame files are cut to the nearest
 * limit, with a warning that names file, line and attribute. The loaders run in turn over files
 * that break the limits; the test then reads the stored scripts and the log. Limits belong to the
 * attribute, for example 200 for a count and 10000 for a position, and text that looks like a
 * number is left alone.
 */
#include "data/StepLimits.h"

#include "data/CountryStats.h"
#include "data/DataFixture.h"
#include "data/GameData.h"
#include "data/MinigameStats.h"
#include "data/RecipeStats.h"

namespace larkmead {
namespace {

using namespace testing;

class StepLimitsTest : public test::DataTest {};

TEST_F(StepLimitsTest, NumbersOutsideTheirRangeAreCutWithFileLineAndAttribute) {
    WriteData("countries.xml", "<c><country name='north'/></c>");
    WriteData("steps.xml", R"(<steps>
        <minigame step="fry" name="flip" time="2147483647" count="3"/></steps>)");
    WriteData("north.xml", R"(<category><recipe id="r">
        <minigame step="fry" count="-2147483648" food="99999999999" speed="1.5"/>
        <minigame name="catch" objects="0x80000000" min-speed="-99999999999999999999999999999999999999999">
          <state x="12" y="99999.5" angle="-3600.5"/></minigame></recipe></category>)");
    WriteData("minigames.xml", R"(<minigames>
        <minigame name="catch" mistakes="4000000000" tolerance="30"><add x="-70000" image="bowl"/></minigame>
        </minigames>)");
    // Countries come first: "north" becomes category 0, whose recipes are in north.xml.
    CountryStats{LoadPass::Intro};
    RecipeStats{LoadPass::Loading};
    MinigameStats{LoadPass::Loading};

    const std::vector<ScriptRecord>& steps = GetCategory(0).recipes.at(0).steps;
    ASSERT_THAT(steps, SizeIs(2));
    // The "fry" step takes its time from steps.xml, while the count in the recipe replaces the 3
    // given there.
    EXPECT_THAT(steps[0].elements[0].attributes,
                IsSupersetOf({Pair(L"time", L"360000"), Pair(L"count", L"-200"), Pair(L"speed", L"1.5"),
                              Pair(L"food", L"99999999999")}))
        << "a number in range and a text stay as written";
    // As a signed 32-bit number 0x80000000 is negative, so it lands on the lower limit; the
    // decimal 4000000000 below lands on the upper one.
    EXPECT_THAT(steps[1].elements[0].attributes,
                IsSupersetOf({Pair(L"objects", L"-200"), Pair(L"min-speed", L"-10000")}));
    EXPECT_THAT(steps[1].elements[1].attributes,
                IsSupersetOf({Pair(L"x", L"12"), Pair(L"y", L"10000"), Pair(L"angle", L"-3600")}));
    const MinigameInfo& catching = GetMinigameInfo(L"catch");
    EXPECT_THAT(catching.parameters[0].attributes,
                IsSupersetOf({Pair(L"mistakes", L"200"), Pair(L"tolerance", L"30")}));
    // Items to add hold x as a number, not as attribute text, and are cut in the same way.
    EXPECT_EQ(catching.addItems.at(0).x, -10000);

    ExpectWarnings({
        R"(properties/steps.xml:2: time="2147483647" is out of range (-360000 to 360000); it is cut to 360000)",
        R"(properties/north.xml:2: count="-2147483648" is out of range (-200 to 200); it is cut to -200)",
        R"(properties/north.xml:3: objects="0x80000000" is out of range (-200 to 200); it is cut to -200)",
        R"(properties/north.xml:3: min-speed="-9999999999)",
        R"(properties/north.xml:4: y="99999.5" is out of range (-10000 to 10000); it is cut to 10000)",
        R"(properties/north.xml:4: angle="-3600.5")",
        R"(properties/minigames.xml:2: mistakes="4000000000" is out of range)",
        R"(properties/minigames.xml:2: x="-70000" is out of range (-10000 to 10000))",
    });
    EXPECT_THAT(mLog.Warnings(), Not(AnyOf(HasSubstr("food="), HasSubstr("speed=\"1.5\""),
                                           HasSubstr("x=\"12\""), HasSubstr("tolerance="))));
}

} // namespace
} // namespace larkmead
