/*
 * Stores the player's texts and hands them out. One element may define several keys, made from its
 * tag and a fixed suffix, and the getters append the same suffixes, so both sides must change
 * together. Food names are inserted when a text is asked for, not when it is stored, so one text
 * serves any food.
 */
#include "data/Localization.h"

#include "platform/text/Format.h"

namespace larkmead {

NameTable<std::wstring> LocalizationTable;

namespace {

// Ties an attribute to its key; the parts change order, as "nom-pl" is stored under "_pl_nom".
struct FoodForm {
    /// The attribute in localization.xml, and the end of the placeholder.
    const wchar_t* name;
    const wchar_t* keySuffix;
};

constexpr FoodForm kFoodForms[] = {
    {L"nom", L"_nom"},
    {L"nom-pl", L"_pl_nom"},
    {L"acc", L"_acc"},
    {L"acc-pl", L"_pl_acc"},
};

constexpr wchar_t kFoodWord[] = L"food";
constexpr wchar_t kTitleSuffix[] = L"_title";
constexpr wchar_t kTextSuffix[] = L"_text";

} // namespace

std::wstring GetLocalizedString(std::wstring_view key) {
    return LocalizationTable.Get(key);
}

std::wstring GetLocalizedTitle(const std::wstring& key) {
    return GetLocalizedString(key + kTitleSuffix);
}

std::wstring GetLocalizedText(const std::wstring& key) {
    return GetLocalizedString(key + kTextSuffix);
}

std::wstring GetLocalizedTitleWithFood(const std::wstring& key, const std::wstring& foodTag) {
    return InsertFoodForms(GetLocalizedTitle(key), foodTag, kFoodWord);
}

std::wstring GetLocalizedTextWithFood(const std::wstring& key, const std::wstring& foodTag) {
    return InsertFoodForms(GetLocalizedText(key), foodTag, kFoodWord);
}

std::wstring ReplaceAll(std::wstring text, std::wstring_view search, std::wstring_view replacement) {
    // An empty search text matches at every position, so the loop would never end.
    if (search.empty())
        return text;
    // Going on behind the inserted text keeps a replacement that contains the search text from
    // looping: "a" to "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(search); at != text.npos; at = text.find(search, at + replacement.size()))
        text.replace(at, search.size(), replacement);
    return text;
}

std::wstring FormatTextWithInt(std::wstring_view format, int value) {
    return text::Format(format, value);
}

std::wstring ConvertBreaks(std::wstring text) {
    return ReplaceAll(std::move(text), L"[br]", L"\n");
}

std::wstring InsertFoodForms(std::wstring text, const std::wstring& foodTag, const std::wstring& word) {
    // For the tag "egg", "[food-acc-pl]" becomes the text of "egg_pl_acc"; a form without a text
    // just removes the placeholder. The forms take turns, so a placeholder inside an inserted text
    // is filled only if its form comes later in the list.
    for (const FoodForm& form : kFoodForms) {
        const std::wstring placeholder = L"[" + word + L"-" + form.name + L"]";
        text = ReplaceAll(std::move(text), placeholder, GetLocalizedString(foodTag + form.keySuffix));
    }
    return text;
}

void Localization::Define(std::wstring key, const std::wstring& text) {
    LocalizationTable.Set(std::move(key), ConvertBreaks(text));
}

MyLocalization::MyLocalization() {
    Load("localization.xml");
}

void MyLocalization::OnStartElement(const std::wstring& name) {
    if (name == L"food") {
        const std::wstring& tag = GetRequiredAttribute(L"tag");
        for (const FoodForm& form : kFoodForms)
            Define(tag + form.keySuffix, GetAttribute(form.name));
    } else if (name == L"id") {
        Define(GetRequiredAttribute(L"tag"), GetAttribute(L"value"));
    } else if (name == L"pair") {
        const std::wstring& tag = GetRequiredAttribute(L"tag");
        Define(tag + kTitleSuffix, GetAttribute(L"title"));
        Define(tag + kTextSuffix, GetAttribute(L"text"));
    } else {
        // Any other element is its own key. Its text arrives in a separate call, so the name waits
        // here.
        mPendingKey = name;
    }
}

void MyLocalization::OnElementText(const std::wstring& text) {
    // Taking the name away keeps further text from overwriting this entry.
    Define(std::exchange(mPendingKey, {}), text);
}

} // namespace larkmead
