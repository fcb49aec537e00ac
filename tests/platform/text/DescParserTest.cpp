/*
 * Checks how descriptor files are split into commands and items, and how items become integers.
 * Recorder stands in for a real parser: the base class calls its HandleCommand for each command,
 * and the text it collects is compared with the expected one.
 */
#include "platform/text/DescParser.h"

#include "platform/text/Utf8.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace larkmead::text {
namespace {

/// Writes down each command as "line(items)".
class Recorder : public DescParser {
public:
    using DescParser::ToInteger;

    std::string Read(const std::string& source) {
        test::WriteFile("test.txt", source);
        const bool loaded = LoadDescriptor("test.txt");
        // A failure adds "!" and the error after the commands that were handled before it.
        return mCommands + (loaded ? "" : "!" + mError);
    }

private:
    bool HandleCommand(const ListDataElement& command) override {
        mCommands += std::to_string(mLineNumber) + ToUtf8(command.ToString());
        // Returning false ends the load without an error text, hence the bare "!" in the Stop
        // case.
        return *command[0].AsText() != L"Stop";
    }

    std::string mCommands;
};

TEST(DescParserTest, SplitsAFileIntoCommandsAndItems) {
    // A command has the number of the line it starts on. A # opens a comment only at the start of
    // a line, so #c is an item. The byte E9 is read as é without a byte order mark, while the mark
    // switches to UTF-8. The 100000 brackets must meet a depth limit before they can exhaust the
    // stack.
    const std::pair<std::string, std::string> cases[] = {
        {"A b,c\td;B;", "1(A, b, c, d)1(B)"},
        {"\r\n  # it's; ignored\r\n\tA\r\n# also here\r\nb #c;;,;\n\nB;\n# end", "3(A, b, #c)7(B)"},
        {"A(1(2 3)())x;", "1(A, (1, (2, 3), ()), x)"},
        {R"x(A "; ,()" '"' "\"" "\\" a\ \;b;)x", R"x(1(A, "; ,()", '"', """, "\", a ;b))x"},
        {"A '\xE9';", "1(A, 'é')"},
        {"\xEF\xBB\xBF"
         "A '€';",
         "1(A, '€')"},
        {"A;Stop;B;", "1(A)1(Stop)!"},
        {"(A) b;", "!Missing Command"},
        {"A (b;", "!Unbalanced Brackets"},
        {"A b) (;", "!Unbalanced Brackets"},
        {"A;B 'c;", "1(A)!Missing \";\" or Closing Quote"},
        {"A " + std::string(100000, '(') + ";", "!Lists Nested Too Deeply"},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(Recorder().Read(source), expected);
}

TEST(DescParserTest, ReadsIntegers) {
    // The fraction is cut off towards zero, so -12.9 gives -12 and not -13.
    EXPECT_EQ(Recorder::ToInteger(L"-12.9"), -12);
    EXPECT_EQ(Recorder::ToInteger(L"0x1F"), 31);
    for (const wchar_t* wrong : {L"", L"-", L"+1", L"1x", L"\"1\"", L"99999999999"})
        EXPECT_FALSE(Recorder::ToInteger(wrong)) << wrong;
}

} // namespace
} // namespace larkmead::text
