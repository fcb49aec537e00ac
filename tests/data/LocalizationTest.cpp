/*
 * Loads a localization file with each kind of entry and checks the texts looked up from it,
 * including those with food names filled in. A second group tests the text replacement on its own.
 */
#include "data/Localization.h"

#include "data/DataFixture.h"

namespace larkmead {
namespace {

class LocalizationTest : public test::DataTest {};

TEST_F(LocalizationTest, EveryKindOfEntry) {
    // The three bytes are a UTF-8 byte order mark, which must not disturb parsing.
    WriteData("localization.xml", "\xEF\xBB\xBF"
                                  R"(<localization>
        <food tag="egg" nom="N" nom-pl="NP" acc="A" acc-pl="AP"/>
        <pair tag="boil" title="[food-nom] [food-nom-pl] [food-acc] [food-acc-pl] [food-nom]"
              text="[food-acc][br][BR][side-acc]"/>
        <id tag="dish" value="old"/> <id tag="dish" value="Crème"/>
        <welcome>Salt &amp;[br]pepper</welcome>
    </localization>)");
    MyLocalization();

    // The later of two entries with one tag wins.
    EXPECT_EQ(GetLocalizedString(L"dish"), L"Crème");
    EXPECT_EQ(GetLocalizedString(L"welcome"), L"Salt &\npepper");
    EXPECT_EQ(GetLocalizedString(L"egg_pl_acc"), L"AP");
    EXPECT_EQ(GetLocalizedString(L"boil"), L"");
    EXPECT_EQ(GetLocalizedTitleWithFood(L"boil", L"egg"), L"N NP A AP N");
    // An unknown food leaves its placeholder empty, and [br] counts in lower case alone.
    EXPECT_EQ(GetLocalizedTextWithFood(L"boil", L"unknown"), L"\n[BR][side-acc]");
    // The last argument selects the placeholders to fill, here [side-...].
    EXPECT_EQ(InsertFoodForms(GetLocalizedText(L"boil"), L"egg", L"side"), L"[food-acc]\n[BR]A");
}

TEST(ReplaceAllTest, EndsWhateverTheReplacementHolds) {
    // The replacement contains the text searched for, so scanning it again would never end.
    EXPECT_EQ(ReplaceAll(L"[player], [player]", L"[player]", L"[player]!"), L"[player]!, [player]!");
    EXPECT_EQ(ReplaceAll(L"aaa", L"a", L""), L"");
    EXPECT_EQ(ReplaceAll(L"abc", L"", L"x"), L"abc");
}

} // namespace
} // namespace larkmead
