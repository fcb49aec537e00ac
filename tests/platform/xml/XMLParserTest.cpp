/*
 * Checks an XML parser that is opened on bytes or a file and then hands out start tags, end tags
 * and texts one by one through NextElement. ReadAll turns the items into one short string, so that
 * a case is a document and its expected string. When NextElement returns false, HasFailed tells an
 * error from the regular end, and the error text and line say what to mend. Further tests cover
 * encodings, entities, damaged input, memory use and nesting depth.
 */
#include "platform/xml/XMLParser.h"

#include "platform/text/Format.h"
#include "support/Damage.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace larkmead::xml {
namespace {

/// The items in short: "(name key=value" for a start tag, ")name" for an end tag, a text in quotes.
std::wstring ReadAll(XMLParser& parser) {
    std::wstring items;
    for (ParserElement element; parser.NextElement(element);) {
        // An error may show only once the items run out; while they still come, the parser hasn't
        // failed.
        EXPECT_FALSE(parser.HasFailed());
        items += text::Format(element.kind == ElementKind::Start ? L"(%s"
                              : element.kind == ElementKind::End ? L")%s"
                                                                 : L"'%s'",
                              element.value);
        // Attributes come in the order of their names and not of the document: size='9' name="a"
        // gives name first.
        for (const auto& [name, value] : element.attributes)
            items += L" " + name + L"=" + value;
    }
    return items;
}

std::wstring ReadValid(const std::string& bytes) {
    XMLParser parser;
    parser.OpenBytes(bytes);
    const std::wstring items = ReadAll(parser);
    EXPECT_FALSE(parser.HasFailed()) << text::ToUtf8(parser.GetErrorText()) << " in " << bytes;
    return items;
}

TEST(XmlReader, ReportsTagsAndTextsInOrder) {
    // Text of nothing but white space between tags is dropped, while " hi there " keeps its
    // spaces. Comments, CDATA sections and processing instructions don't split a text. An empty
    // tag gives a start and an end. More lenient than XML itself, the parser takes several root
    // elements, an XML declaration after other content, and an empty document.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"<font size='9' name=\"a\"/>", L"(font name=a size=9)font"},
        {"<a>\r\n\t<b> hi there </b>\r\n</a>\r\n", L"(a(b' hi there ')b)a"},
        {"<a v='&lt;&quot;&apos;&#233;'>x &amp;&gt; &#x20AC;</a>", L"(a v=<\"'\u00E9'x &> \u20AC')a"},
        {"<a>one<!-- <b/> --> two<![CDATA[ <3]]><?skip me?></a>", L"(a'one two <3')a"},
        {"<a/>\n<b></b>", L"(a)a(b)b"},
        {"\n<!-- c -->\n<?xml version='1.0'?><!DOCTYPE a [<!ELEMENT a ANY>]><a/>", L"(a)a"},
        {"", L""},
    };
    for (const auto& [document, items] : cases)
        EXPECT_EQ(ReadValid(document), items);
}

TEST(XmlReader, ExpandsTheEntitiesOfTheDocumentsOwnDeclarations) {
    // A "]>" inside a quoted value or a comment must not end the DOCTYPE. An entity may contain
    // tags, which come out as items of their own, and a default from an ATTLIST appears like a
    // written attribute.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"<!DOCTYPE a [<!ENTITY x \"caf&#233; ]> &amp;\">]><a v='&x;'>&x;!</a>",
         L"(a v=caf\u00E9 ]> &'caf\u00E9 ]> &!')a"},
        {"<?xml version='1.0'?>\n<!DOCTYPE a [\n<!-- ]> -->\n<!ENTITY b '<b>in</b>'>\n]>\n<a>&b;</a><c/>",
         L"(a(b'in')b)a(c)c"},
        {"<!DOCTYPE a [<!ATTLIST a v CDATA 'given'>]><a/>", L"(a v=given)a"},
    };
    for (const auto& [document, items] : cases)
        EXPECT_EQ(ReadValid(document), items);

    // Entities that grow without end are stopped.
    std::string laughs = "<!DOCTYPE a [<!ENTITY l0 'ha'>";
    // Each level uses the one below it ten times, so l11 would expand to 10^11 copies of "ha",
    // some 200 GB of text.
    for (int level = 1; level < 12; ++level)
        laughs += text::ToUtf8(text::Format(L"<!ENTITY l%d '", level)) + [&] {
            std::string uses;
            for (int i = 0; i < 10; ++i)
                uses += "&l" + std::to_string(level - 1) + ";";
            return uses;
        }() + "'>";
    laughs += "]><a>&l11;</a>";
    XMLParser parser;
    parser.OpenBytes(laughs);
    ReadAll(parser);
    EXPECT_TRUE(parser.HasFailed());
}

TEST(XmlReader, TheByteOrderMarkAloneDecidesTheEncoding) {
    // The declared encoding is wrong for all three versions below, so following it would garble
    // the attribute.
    const std::wstring document = L"<?xml version='1.0' encoding='windows-1252'?><a v='\u00E9\U0001F373'/>";
    std::string littleEndian, bigEndian;
    for (const char16_t unit : text::ToUtf16(L"\uFEFF" + document)) {
        // Low byte first, which turns the mark U+FEFF into FF FE; the other string gets FE FF.
        littleEndian += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
        bigEndian += {static_cast<char>(unit >> 8), static_cast<char>(unit)};
    }
    for (const std::string& bytes : {littleEndian, bigEndian, text::ToUtf8(L"\uFEFF" + document)})
        EXPECT_EQ(ReadValid(bytes), L"(a v=\u00E9\U0001F373)a");
    // Without a mark the declared UTF-8 is ignored too and each byte is one character: C3 A9
    // becomes two and not one é.
    EXPECT_EQ(ReadValid("<?xml version='1.0' encoding='UTF-8'?><a v='\xE9\xC3\xA9'/>"),
              L"(a v=\u00E9\u00C3\u00A9)a");
}

TEST(XmlReader, ItemsKnowTheirLines) {
    XMLParser parser;
    parser.OpenBytes("<?xml version='1.0'\r\n?>\r\n<a\r\nv='1'>\r\n  text\r\n</a>");
    std::vector<int> lines;
    for (ParserElement element; parser.NextElement(element);)
        lines.push_back(element.line);
    // A tag has the line where it opens, 3, though it closes on 4. The text has the line of its
    // first visible character, and \r\n counts as one line end.
    EXPECT_EQ(lines, (std::vector{3, 5, 6}));
}

TEST(XmlReader, AnErrorComesAfterTheGoodItemsWithTheLineToMend) {
    const struct {
        const char* document;
        const wchar_t* items;
        int line;
        const wchar_t* error;
    } cases[] = {
        {"<a>\n<b>\n<c/>\n</a>", L"(a(b(c)c", 2, L"Element <b> is not closed"},
        {"\n<a>\n<b/>\n", L"(a(b)b", 2, L"Element <a> is not closed"},
        {"<a>\n<b v='1'\n\n<c/></a>", L"(a", 2, L"Tag or attribute value is not closed"},
        {"<a>\n<b v='1", L"(a", 2, L"XML error: unclosed token"},
        {"<a>\n\n</b>", L"(a", 3, L"End tag </b> has no start tag"},
        {"<a/>\n</whole.document>", L"(a)a", 2, L"End tag without a start tag"},
        {"<a/>\n\njunk<b/>", L"(a)a", 3, L"Text outside any element"},
        {"<!DOCTYPE a [<!ENTITY e SYSTEM '/etc/passwd'>]>\n<a>&e;</a>", L"(a", 2,
         L"External entities are not read"},
        {"<!DOCTYPE a SYSTEM 'a.dtd'>\n<a>\n&e;</a>", L"(a", 3, L"XML error: undefined entity"},
        {"<!DOCTYPE a [<!ENTITY % p SYSTEM '/etc/passwd'> %p; <!ENTITY e 'x'>]>\n<a>&e;</a>", L"(a", 2,
         L"XML error: undefined entity"},
        {"<a>\n&e;</a>", L"(a", 2, L"XML error: undefined entity"},
    };
    for (const auto& [document, items, line, error] : cases) {
        SCOPED_TRACE(document);
        XMLParser parser;
        parser.OpenBytes(document);
        EXPECT_EQ(ReadAll(parser), items);
        EXPECT_TRUE(parser.HasFailed());
        EXPECT_EQ(parser.GetCurrentLineNum(), line);
        EXPECT_EQ(parser.GetErrorText(), error);
    }
}

TEST(XmlReader, OpensDataFilesByNameAndOwnFilesByPath) {
    const test::LogCapture log;
    test::WriteFile("properties/a.xml", "<a/>");
    const std::string path = test::SandboxDir() / "properties/a.xml";
    XMLParser parser;

    // OpenFile takes names of data files and refuses a full path, which is for OpenDiskFile.
    EXPECT_FALSE(parser.OpenFile(path));
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_NE(parser.GetErrorText(), L"");

    // The same parser is used on after its failure, so opening a file must clear the old error.
    ASSERT_TRUE(parser.OpenDiskFile(path));
    EXPECT_EQ(ReadAll(parser), L"(a)a");
    // The file is properties/a.xml: backslashes and upper case still find it, and GetFileName
    // returns the name as it was passed in.
    ASSERT_TRUE(parser.OpenFile("Properties\\A.xml"));
    EXPECT_EQ(ReadAll(parser), L"(a)a");
    EXPECT_EQ(parser.GetFileName(), "Properties\\A.xml");
}

TEST(XmlReader, DamagedDocumentsEndBalancedOrWithAnError) {
    const std::string document = "<?xml version='1.0'?>\n<!DOCTYPE a>\n<!-- c -->\n<a v='&amp;'>\n"
                                 "<b/><c>text &#233;<![CDATA[x]]></c>\n</a><d/>";
    // With the last mark the same bytes are read as 16-bit units, so even the undamaged copy is no
    // longer XML.
    for (const std::string mark : {"", "\xEF\xBB\xBF", "\xFF\xFE"}) {
        test::ForEachDamagedCopy(mark + document, [](const std::string& bytes) {
            XMLParser parser;
            parser.OpenBytes(bytes);
            int depth = 0;
            for (ParserElement element; parser.NextElement(element);)
                depth += (element.kind == ElementKind::Start) - (element.kind == ElementKind::End);
            // A document either fails with a line number or closes every element it opened. Silent
            // success with open elements would mislead callers that count on pairs.
            EXPECT_TRUE(parser.HasFailed() ? parser.GetCurrentLineNum() > 0 : depth == 0) << bytes;
        });
    }
}

TEST(XmlReader, HandsOutItemsAsItReadsThem) {
    // 9 MB of nested elements: held as items all at once, they take hundreds of megabytes.
    std::string document;
    for (int block = 0; block < 5'000; ++block) {
        for (int i = 0; i < 100; ++i)
            document += "<level n='1'><a/>";
        for (int i = 0; i < 100; ++i)
            document += "</level>";
    }
    // glibc's count of heap bytes in use, taken after the document is built so that the difference
    // is the parser's share.
    const size_t before = mallinfo2().uordblks;
    XMLParser parser;
    parser.OpenBytes(document);
    ParserElement element;
    ASSERT_TRUE(parser.NextElement(element));
    // Four times the document leaves room for copies of the text and for buffers, but not for a
    // list of all items.
    EXPECT_LT(mallinfo2().uordblks - before, 4 * document.size());

    // The first start tag was read above, so depth and count begin at 1.
    int depth = 1, deepest = 0, count = 1;
    for (; parser.NextElement(element); ++count) {
        depth += (element.kind == ElementKind::Start) - (element.kind == ElementKind::End);
        deepest = std::max(depth, deepest);
    }
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(depth, 0);
    // A block nests 100 levels, and the <a/> in the innermost is one deeper.
    EXPECT_EQ(deepest, 101);
    // Each level gives four items: its own start and end, and those of its <a/>.
    EXPECT_EQ(count, 5'000 * 100 * 4);
}

TEST(XmlReader, ElementsNestedBeyondAnyDataFileAreAnError) {
    std::string document = "<a>\n";
    for (int i = 0; i < 20'000; ++i)
        document += "<b>";
    XMLParser parser;
    parser.OpenBytes(document);
    int count = 0;
    for (ParserElement element; parser.NextElement(element);)
        ++count;
    // The <a> and 9,999 of the <b> tags come out before the next one goes too deep. The line break
    // after <a> is white space and gives no item.
    EXPECT_EQ(count, 10'000);
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_EQ(parser.GetErrorText(), L"Elements are nested more than 10000 deep");
    EXPECT_EQ(parser.GetCurrentLineNum(), 2);
}

} // namespace
} // namespace larkmead::xml
