/*
 * Reads descriptor files in two passes over the characters and resolves the names in them.
 * RunCommands drops comments and indentation and cuts the source at each bare semicolon;
 * RunCommand then has SplitItems turn the text into nested lists and gives the result to
 * HandleCommand. Both passes follow quotes with a Quoting of their own, so they agree on what is
 * quoted. Subclasses use ExpandList and the conversions built on it to replace names by values
 * kept with SetDefine, within limits on depth and on the number of values copied.
 */
#include "platform/text/DescParser.h"

#include "platform/files/Files.h"
#include "platform/text/Strings.h"
#include "platform/text/Utf8.h"

namespace larkmead::text {
namespace {

// Definitions can be built from definitions, so a few lines could otherwise use up the stack or the memory.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxValuesCopied = 1 << 20;
constexpr const char* kTooDeepError = "Lists Nested Too Deeply";

bool IsQuote(wchar_t c) {
    return c == L'"' || c == L'\'';
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n';
}

std::wstring Unquote(const std::wstring& text) {
    // The size is tested so that a lone quote is not taken for both its own ends.
    const bool quoted = text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
    return quoted ? text.substr(1, text.size() - 2) : text;
}

/// Follows quotes and backslashes through a text.
class Quoting {
public:
    enum class Role {
        /// Outside quotes: it may be a separator, a bracket or the end of the command.
        Bare,
        Ordinary,
        /// A backslash that stands for nothing itself.
        Escape,
    };

    Role Next(wchar_t c) {
        // Comes first, so that an escaped quote neither opens nor closes anything and an escaped
        // backslash is an ordinary character.
        if (mEscaped) {
            mEscaped = false;
        } else if (c == L'\\') {
            mEscaped = true;
            return Role::Escape;
        } else if (mQuote) {
            mQuote = c == mQuote ? 0 : mQuote;
        } else if (IsQuote(c)) {
            mQuote = c;
        } else {
            return Role::Bare;
        }
        return Role::Ordinary;
    }

private:
    wchar_t mQuote = 0;
    bool mEscaped = false;
};

// All or nothing: one text that does not convert makes the whole result null.
template <typename Number, typename Convert>
std::optional<std::vector<Number>> ConvertAll(const std::optional<std::vector<std::wstring>>& texts,
                                              Convert convert) {
    if (!texts)
        return std::nullopt;
    std::vector<Number> numbers;
    for (const std::wstring& text : *texts) {
        const std::optional<Number> number = convert(text);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

} // namespace

bool DescParser::LoadDescriptor(const std::string& path) {
    // Clears what belongs to one file only. The definitions stay, so a later file can use the
    // names of an earlier one.
    mCommandText.clear();
    mLineNumber = 0;
    mError.clear();
    const auto bytes = files::Read(path);
    if (!bytes)
        return Fail("Unable to Open File");
    std::wstring source = DecodeTextFile(*bytes);
    // Lines then end in a single character, and IsBlank need not know the carriage return.
    std::erase(source, L'\r');
    return RunCommands(source);
}

bool DescParser::RunCommands(std::wstring_view source) {
    Quoting quoting;
    int line = 1;
    bool atLineStart = true;
    bool inComment = false;
    for (const wchar_t c : source) {
        line += c == L'\n';
        // Skipped characters never reach the Quoting, so an apostrophe in a comment opens no
        // quote. atLineStart stays true meanwhile, which lets a comment follow indentation. This
        // also holds for the later lines of a command that spans several.
        if (inComment || (atLineStart && (IsBlank(c) || c == L'#'))) {
            inComment = c != L'\n' && (inComment || c == L'#');
            continue;
        }
        atLineStart = c == L'\n';
        // Next must see every character that is kept, so it stands before the test for the
        // semicolon.
        if (quoting.Next(c) == Quoting::Role::Bare && c == L';') {
            // On failure the text and line number are left as they are, and tell which command
            // went wrong.
            if (!RunCommand())
                return false;
            mCommandText.clear();
        } else if (!mCommandText.empty()) {
            // Backslashes are kept here; SplitItems needs them to tell quoted characters from bare
            // ones.
            mCommandText += c;
        } else if (!IsBlank(c)) {
            mLineNumber = line;
            mCommandText = c;
        }
    }
    return mCommandText.empty() || Fail("Missing \";\" or Closing Quote");
}

bool DescParser::RunCommand() {
    ListDataElement command;
    if (!SplitItems(command))
        return false;
    // A semicolon on its own is an empty command and does nothing.
    if (command.Size() == 0)
        return true;
    return command[0].AsText() ? HandleCommand(command) : Fail("Missing Command");
}

bool DescParser::SplitItems(ListDataElement& command) {
    std::vector<ListDataElement*> open{&command};
    std::wstring item;
    Quoting quoting;
    // The added blank ends the last item, which would otherwise be lost.
    for (const wchar_t c : mCommandText + L' ') {
        const Quoting::Role role = quoting.Next(c);
        if (role == Quoting::Role::Escape)
            continue;
        // Quotes stay part of the item, so "" is an item and not nothing. The text '\'' becomes
        // three quotes here, and Unquote later leaves the middle one.
        if (role == Quoting::Role::Ordinary || !(IsBlank(c) || c == L',' || c == L'(' || c == L')')) {
            item += c;
            continue;
        }
        // An item is stored before a bracket changes the innermost list, so the last one in "(a
        // b)" still goes inside.
        if (!item.empty())
            open.back()->AddText(item);
        item.clear();
        if (c == L'(')
            open.push_back(&open.back()->AddList());
        else if (c == L')')
            open.pop_back();
        // One closing bracket too many has removed the command itself; there is no list left to
        // add to, and the check at the end fails.
        if (open.empty())
            break;
        // The command counts as a level, so 63 lists within each other pass and 64 fail.
        if (open.size() > kMaxDepth)
            return Fail(kTooDeepError);
    }
    return open.size() == 1 || Fail("Unbalanced Brackets");
}

bool DescParser::Fail(std::string error) {
    mError = std::move(error);
    return false;
}

const DataElement* DescParser::GetDefine(std::wstring_view name) const {
    const auto found = mDefines.find(ToUpper(name));
    return found == mDefines.end() ? nullptr : found->second.get();
}

void DescParser::SetDefine(std::wstring_view name, std::unique_ptr<DataElement> value) {
    // Defining a name again destroys its former value, and with it what GetDefine returned
    // earlier.
    mDefines[ToUpper(name)] = std::move(value);
}

bool DescParser::IsLiteral(std::wstring_view text) {
    // The first character alone decides. An empty text gives npos and so is no literal.
    return text.find_first_of(L"0123456789-+'\"") == 0;
}

std::optional<int> DescParser::ToInteger(std::wstring_view text) {
    if (text.starts_with(L'+'))
        return std::nullopt;
    return ToInt(ToUtf8(text.substr(0, text.find(L'.'))));
}

std::optional<std::wstring> DescParser::ToText(const DataElement& item) const {
    const std::wstring* text = item.AsText();
    // Goes one step only: a definition that holds another name gives that name. A name without a
    // definition stands for itself, and one that names a list gives null.
    if (const DataElement* value = text ? GetDefine(*text) : nullptr)
        text = value->AsText();
    return text ? std::optional(Unquote(*text)) : std::nullopt;
}

std::unique_ptr<DataElement> DescParser::ExpandList(const DataElement& item) {
    if (const std::wstring* name = item.AsText()) {
        const DataElement* value = GetDefine(*name);
        // The copy is taken as stored, so its texts are free of quotes and names only if it was
        // expanded before SetDefine. A null from here sets no mError, unlike a failure in
        // ExpandInto.
        return value && value->AsList() ? value->Duplicate() : nullptr;
    }
    auto expanded = std::make_unique<ListDataElement>();
    if (!ExpandInto(*item.AsList(), *expanded, 1))
        return nullptr;
    return expanded;
}

bool DescParser::ExpandInto(const ListDataElement& list, ListDataElement& expanded, int depth) {
    for (size_t i = 0; i < list.Size(); ++i) {
        const std::wstring* text = list[i].AsText();
        if (!text) {
            if (!ExpandInto(*list[i].AsList(), expanded.AddList(), depth + 1))
                return false;
        } else if (IsLiteral(*text)) {
            expanded.AddText(Unquote(*text));
        } else if (const DataElement* value = GetDefine(*text)) {
            // Counts before copying, so a value that is too large is refused before it takes
            // memory.
            if (!Spend(*value, depth))
                return false;
            expanded.Add(value->Duplicate());
        } else {
            return Fail("Unable to Dereference \"" + ToUtf8(*text) + "\"");
        }
    }
    return true;
}

// Counts a copy of the value against the limits.
bool DescParser::Spend(const DataElement& value, int depth) {
    if (depth > kMaxDepth)
        return Fail(kTooDeepError);
    // A list costs one for itself and one for each value within: (1 (2 3)) costs 5. The sum runs
    // on over all expansions.
    if (++mValuesCopied > kMaxValuesCopied)
        return Fail("Definitions Too Large");
    const ListDataElement* list = value.AsList();
    for (size_t i = 0; list && i < list->Size(); ++i) {
        if (!Spend((*list)[i], depth + 1))
            return false;
    }
    return true;
}

std::optional<std::vector<std::wstring>> DescParser::ToTexts(const DataElement& item) {
    const auto expanded = ExpandList(item);
    if (!expanded)
        return std::nullopt;
    // ExpandList returns either null or a list, so AsList is not null here.
    const ListDataElement& list = *expanded->AsList();
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < list.Size(); ++i) {
        if (!list[i].AsText())
            return std::nullopt;
        texts.push_back(*list[i].AsText());
    }
    return texts;
}

std::optional<std::vector<int>> DescParser::ToIntegers(const DataElement& item) {
    return ConvertAll<int>(ToTexts(item), ToInteger);
}

std::optional<std::vector<double>> DescParser::ToReals(const DataElement& item) {
    return ConvertAll<double>(ToTexts(item), [](const std::wstring& text) { return ToDouble(ToUtf8(text)); });
}

} // namespace larkmead::text
