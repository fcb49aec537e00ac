#pragma once

#include "platform/text/DataElement.h"

#include <map>
#include <optional>
#include <string_view>

namespace larkmead::text {

/// Reads files in the descriptor language and hands each command to a subclass:
///
///     # A comment takes a whole line.
///     Define Letters ("A" "B" '\'');
///     SomeCommand Letters ((0, 0) (8, 0) (16, 0));
///
/// A byte-order mark makes a file UTF-8 or UTF-16; without one it is Latin-1.
class DescParser {
public:
    virtual ~DescParser() = default;

    /// Null when there is none. The case of the name does not matter.
    const DataElement* GetDefine(std::wstring_view name) const;

protected:
    /// Runs the commands of a data file until one fails. Fails also for a missing or malformed file.
    bool LoadDescriptor(const std::string& path);

    /// Item 0 is the command's name, never a list.
    virtual bool HandleCommand(const ListDataElement& command) = 0;

    void SetDefine(std::wstring_view name, std::unique_ptr<DataElement> value);

    /// Whether the text is a number or quoted, rather than a name.
    static bool IsLiteral(std::wstring_view text);

    /// The item's own text as a whole number, decimal or after "0x" hexadecimal; a "." ends it.
    static std::optional<int> ToInteger(std::wstring_view text);

    /// The text of a single item, or of the definition it names, without quotes.
    std::optional<std::wstring> ToText(const DataElement& item) const;

    /// The list that a single item names, or a list item with its quotes removed and its names replaced by
    /// their values. Null when that is not possible.
    std::unique_ptr<DataElement> ExpandList(const DataElement& item);

    // The elements of the expanded list, all of which must be single.
    std::optional<std::vector<std::wstring>> ToTexts(const DataElement& item);
    std::optional<std::vector<int>> ToIntegers(const DataElement& item);
    std::optional<std::vector<double>> ToReals(const DataElement& item);

    /// The command being read, without its ";", and the line on which it starts.
    std::wstring mCommandText;
    int mLineNumber = 0;
    /// What the reader itself last found wrong.
    std::string mError;

private:
    bool RunCommands(std::wstring_view source);
    bool RunCommand();
    bool SplitItems(ListDataElement& command);
    bool ExpandInto(const ListDataElement& list, ListDataElement& expanded, int depth);
    bool Spend(const DataElement& value, int depth);
    bool Fail(std::string error);

    std::map<std::wstring, std::unique_ptr<DataElement>> mDefines;
    /// How many values have been copied out of definitions into lists.
    size_t mValuesCopied = 0;
};

} // namespace larkmead::text
