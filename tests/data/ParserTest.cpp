/*
 * Tests the number parsing used for attributes and the XML parser beneath the data loaders. A
 * small subclass writes the parser's callbacks into one string, so order and content can be
 * compared at once. The rest covers files that are absent or malformed, which differ in result
 * code and in whether the player sees a popup.
 */
#include "data/Parser.h"

#include "data/DataFixture.h"

#include <cfloat>
#include <climits>

namespace larkmead {
namespace {

using namespace testing;

TEST(ParseNumbers, Integers) {
    // Text after a dot is dropped, but other stray characters make the whole number 0. Decimal
    // values are clamped to the range of int, while hexadecimal ones wrap, so 0xFFFFFFFF gives -1.
    // A sign before 0x is not accepted.
    const std::pair<std::wstring, int> cases[] = {
        {L"", 0},
        {L"-5", -5},
        {L"12.7", 12},
        {L"-3.junk", -3},
        {L"0x1F", 31},
        {L"0X1a", 26},
        {L"-0x10", 0},
        {L"1x0", 0},
        {L"12a", 0},
        {L" 3", 0},
        {L"+3", 0},
        {L"0xFFFFFFFF", -1},
        {L"-2147483648", INT_MIN},
        {L"2147483648", INT_MAX},
        {L"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseInt(text), value) << PrintToString(text);
}

TEST(ParseNumbers, Reals) {
    // Exponents are not supported and give 0. Four hundred nines exceed a float and are clamped to
    // its maximum.
    const std::pair<std::wstring, float> cases[] = {
        {L"", 0},    {L"7", 7},   {L"0.1", 0.1f}, {L"-0.25", -0.25f},
        {L".5", .5}, {L"1e3", 0}, {L"1.2.3", 0},  {std::wstring(400, L'9'), FLT_MAX},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseFloat(text), value) << PrintToString(text);
}

class Recorder final : public Parser {
public:
    std::wstring events;
    ScriptElements elements;

private:
    void OnStartElement(const std::wstring& name) override {
        events += L"<" + name + (GetBoolAttribute(L"on") ? L" on>" : L">");
        elements.push_back(MakeTaggedElement(name));
    }
    void OnEndElement(const std::wstring& name) override { events += L"</" + name + L">"; }
    void OnElementText(const std::wstring& text) override { events += text; }
};

class ParserTest : public test::DataTest {};

TEST_F(ParserTest, ReportsItemsInOrderAndKeepsWhereTheyStand) {
    WriteData("a.xml", "<r on='1'>\n<a on='true' tag='mine'/>\n<b on='TRUE'>hi</b></r>");
    Recorder reader;
    EXPECT_EQ(reader.Load("a.xml"), Parser::Result::Complete);
    // "1" and "true" count as true, "TRUE" does not. The line breaks between elements are not
    // reported as text.
    EXPECT_EQ(reader.events, L"<r on><a on></a><b>hi</b></r>");
    // The element's name takes the place of its own tag attribute "mine".
    EXPECT_EQ(reader.elements[1].Tag(), L"a");
    EXPECT_EQ(reader.elements[2].source.ToString(), "properties/a.xml:3");
}

TEST_F(ParserTest, AMissingFileIsLoggedButShowsNoPopup) {
    Recorder reader;
    EXPECT_EQ(reader.Load("none.xml"), Parser::Result::NotOpened);
    EXPECT_EQ(reader.events, L"");
    EXPECT_THAT(mApp.Popups(), IsEmpty());
    ExpectWarnings({"properties/none.xml"});
}

TEST_F(ParserTest, ASyntaxErrorKeepsWhatCameBeforeAndShowsOnePopup) {
    WriteData("game.xml", "<r>\n<a/>\n<b x=<c/></r>");
    Recorder reader;
    EXPECT_EQ(reader.Load("game.xml"), Parser::Result::SyntaxError);
    EXPECT_EQ(reader.events, L"<r><a></a>");
    // A second reader fails in the same way, but the popup for this file must not appear twice.
    EXPECT_EQ(Recorder().Load("game.xml"), Parser::Result::SyntaxError);
    EXPECT_THAT(mApp.Popups(), ElementsAre(EndsWith(" on Line 3 in File 'properties/game.xml'")));
    EXPECT_EQ(mApp.mBoxes.at(0).caption, "Error"); // the game goes on, so it is not fatal
}

} // namespace
} // namespace larkmead
