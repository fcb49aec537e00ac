#pragma once

#include "data/NameTable.h"
#include "data/Parser.h"

#include <string>
#include <string_view>

namespace larkmead {

/// Every text the player reads, by key. An unknown key gives an empty text.
extern NameTable<std::wstring> LocalizationTable;

std::wstring GetLocalizedString(std::wstring_view key);
/// The halves of a `pair`: the texts of key + "_title" and key + "_text".
std::wstring GetLocalizedTitle(const std::wstring& key);
std::wstring GetLocalizedText(const std::wstring& key);
/// The same with the "[food-...]" placeholders filled in.
std::wstring GetLocalizedTitleWithFood(const std::wstring& key, const std::wstring& foodTag);
std::wstring GetLocalizedTextWithFood(const std::wstring& key, const std::wstring& foodTag);

/// Inserted text is not searched again. An empty search text changes nothing.
std::wstring ReplaceAll(std::wstring text, std::wstring_view search, std::wstring_view replacement);

/// Fills in a printf-style text that takes one integer. Safe for any text.
std::wstring FormatTextWithInt(std::wstring_view format, int value);

/// Turns "[br]" into a line break.
std::wstring ConvertBreaks(std::wstring text);

/// Replaces "[word-nom]", "[word-nom-pl]", "[word-acc]" and "[word-acc-pl]" by those forms of the food.
std::wstring InsertFoodForms(std::wstring text, const std::wstring& foodTag, const std::wstring& word);

/// Stores texts in `LocalizationTable`.
class Localization {
protected:
    static void Define(std::wstring key, const std::wstring& text);

    /// The name of the element whose content comes next; that name is the content's key.
    std::wstring mPendingKey;
};

/// Reads localization.xml.
class MyLocalization final : public Localization, public Parser {
public:
    MyLocalization();

private:
    void OnStartElement(const std::wstring& name) override;
    void OnElementText(const std::wstring& text) override;
};

} // namespace larkmead
