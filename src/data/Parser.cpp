/*
 * Turns an XML file into a series of handler calls on a derived reader, and supplies the number
 * parsing and logging that those handlers use. Both ways of loading open the file and pass it to
 * one read loop, which puts the attributes and line of an item into mElement before calling its
 * handler, so getters and warnings refer to the item being handled. Bad numbers and misplaced
 * elements are logged and reading goes on; a syntax error ends it and is reported once.
 */
#include "data/Parser.h"

#include "app/GameApp.h"
#include "data/StepLimits.h"
#include "platform/os/Log.h"
#include "platform/text/Format.h"
#include "platform/xml/XMLParser.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace larkmead {

namespace {

// The value is usable even when it is not valid: 0 after a stray character, the nearest limit when
// out of range.
template <typename T>
struct Number {
    T value = 0;
    /// False when the text had a stray character or was out of range.
    bool valid = false;
};

// One more than the highest hexadecimal digit, so a single comparison with the base rejects it in
// either base.
constexpr int kNotADigit = 16;

int DigitValue(wchar_t character) {
    if (character >= L'0' && character <= L'9')
        return character - L'0';
    if (character >= L'a' && character <= L'f')
        return character - L'a' + 10;
    if (character >= L'A' && character <= L'F')
        return character - L'A' + 10;
    return kNotADigit;
}

bool SkipPrefix(std::wstring_view& text, std::wstring_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// A minus sign is accepted only without the hexadecimal prefix: "-0x10" stops at the x and gives
// 0, not valid. Empty text gives 0 and counts as valid.
Number<int> ReadInt(std::wstring_view text) {
    const bool hexadecimal = SkipPrefix(text, L"0x") || SkipPrefix(text, L"0X");
    const bool negative = !hexadecimal && SkipPrefix(text, L"-");
    const int base = hexadecimal ? 16 : 10;
    // The negative limit is one larger because int reaches down to -2147483648.
    const int64_t limit = hexadecimal ? int64_t{UINT32_MAX} : int64_t{INT32_MAX} + (negative ? 1 : 0);

    int64_t value = 0;
    bool inRange = true;
    // What follows the '.' is not looked at, so "12.x" is a valid 12.
    for (wchar_t character : text.substr(0, text.find(L'.'))) {
        const int digit = DigitValue(character);
        if (digit >= base)
            return {};
        value = value * base + digit;
        if (value > limit) {
            // Holding the value at the limit keeps the next multiplication within int64_t however
            // many digits follow: "99999999999" ends as 2147483647. The loop goes on, so a later
            // stray character still makes the result 0.
            value = limit;
            inRange = false;
        }
    }
    return {static_cast<int>(negative ? -value : value), inRange};
}

Number<float> ReadFloat(std::wstring_view text) {
    const bool negative = SkipPrefix(text, L"-");
    double value = 0;
    double place = 1;
    bool inFraction = false;
    for (wchar_t character : text) {
        const int digit = DigitValue(character);
        // A second '.' fails this test and is rejected by the next branch, since DigitValue gives
        // 16 for it.
        if (character == L'.' && !inFraction) {
            inFraction = true;
        } else if (digit >= 10) {
            return {};
        } else if (inFraction) {
            // For "2.75" the place shrinks to 0.1 and then 0.01, and the value goes from 2 to 2.7
            // to 2.75.
            place *= 0.1;
            value += digit * place;
        } else {
            value = value * 10 + digit;
        }
    }
    // A very long run of digits can reach infinity even in a double; the minimum brings it back to
    // the largest float, and the comparison below marks it as out of range.
    constexpr double kLimit = std::numeric_limits<float>::max();
    const auto magnitude = static_cast<float>(std::min(value, kLimit));
    return {negative ? -magnitude : magnitude, value <= kLimit};
}

std::wstring DescribeBadNumber(const std::wstring& attribute, const std::wstring& value) {
    return text::Format(L"%s=\"%s\" is not a number or is out of range", attribute, value);
}

/// Many files are read twice; the player hears of each error once.
NameTable<bool> gReportedErrors;

void ReportSyntaxError(const xml::XMLParser& reader) {
    std::wstring message = reader.GetErrorText();
    if (reader.GetCurrentLineNum() > 0)
        message += text::Format(L" on Line %d", reader.GetCurrentLineNum());
    if (!reader.GetFileName().empty())
        message += text::Format(L" in File '%s'", reader.GetFileName());

    // The text includes the line and file when they are known, so the same mistake in another
    // place is reported separately.
    if (gReportedErrors.Contains(message))
        return;
    gReportedErrors.Set(message, true);
    if (gApp)
        gApp->ShowErrorW(message);
    else
        os::LogWarning(text::ToUtf8(message));
}

} // namespace

int ParseInt(std::wstring_view text) {
    return ReadInt(text).value;
}

float ParseFloat(std::wstring_view text) {
    return ReadFloat(text).value;
}

Parser::Result Parser::Load(const std::string& fileName) {
    const std::string path = "properties/" + fileName;
    xml::XMLParser reader;
    if (!reader.OpenFile(path))
        os::LogWarningOnce(path + ": the file is missing or unreadable");
    // A failed open needs no return above: ReadElements finds the failure on the reader and
    // answers NotOpened.
    return ReadElements(reader);
}

void Parser::ForgetReportedErrors() {
    gReportedErrors.Clear();
}

// Unlike Load, this logs nothing when the file cannot be opened; the caller has to act on
// NotOpened.
Parser::Result Parser::LoadPath(const std::string& path) {
    xml::XMLParser reader;
    reader.OpenDiskFile(path);
    return ReadElements(reader);
}

Parser::Result Parser::ReadElements(xml::XMLParser& reader) {
    if (reader.HasFailed())
        return Result::NotOpened;

    // The file name is held by a shared pointer, so a source location copied by a handler stays
    // usable after this reader is gone.
    mElement = {{}, {std::make_shared<const std::string>(reader.GetFileName())}};
    mDepth = 0;
    xml::ParserElement item;
    while (reader.NextElement(item)) {
        mElement.attributes = std::move(item.attributes);
        mElement.source.line = item.line;
        switch (item.kind) {
        case xml::ElementKind::Start:
            OnStartElement(item.value);
            // Raised after the start handler and lowered before the end handler, so both see the
            // same depth for one element. The root sees 0, which WarnUnknown relies on.
            ++mDepth;
            break;
        case xml::ElementKind::End:
            --mDepth;
            OnEndElement(item.value);
            break;
        case xml::ElementKind::Text:
            OnElementText(item.value);
            break;
        case xml::ElementKind::None:
            break;
        }
    }

    if (!reader.HasFailed())
        return Result::Complete;
    ReportSyntaxError(reader);
    return Result::SyntaxError;
}

bool Parser::GetBoolAttribute(const std::wstring& name) const {
    const std::wstring& value = GetAttribute(name);
    return value == L"true" || value == L"1";
}

// The fallback is used only when the attribute is absent. An empty one gives 0 silently, a stray
// character gives 0 with a warning, and a number out of range gives the nearest limit with a
// warning.
int Parser::GetIntAttribute(const std::wstring& name, int ifAbsent) const {
    if (!HasAttribute(name))
        return ifAbsent;
    const Number<int> number = ReadInt(GetAttribute(name));
    if (!number.valid)
        Warn(DescribeBadNumber(name, GetAttribute(name)));
    return number.value;
}

// An absent attribute reads as empty text and so gives 0 without a warning.
float Parser::GetFloatAttribute(const std::wstring& name) const {
    const Number<float> number = ReadFloat(GetAttribute(name));
    if (!number.valid)
        Warn(DescribeBadNumber(name, GetAttribute(name)));
    return number.value;
}

// The warning does not stop anything: the caller still receives the empty string.
const std::wstring& Parser::GetRequiredAttribute(const std::wstring& name) const {
    const std::wstring& value = GetAttribute(name);
    if (value.empty())
        Warn(L"the attribute \"" + name + L"\" is missing");
    return value;
}

ScriptElement Parser::MakeTaggedElement(const std::wstring& name) const {
    ScriptElement element = mElement;
    element.attributes[kTagKey] = name;
    return element;
}

void Parser::LimitStepNumbersOfElement() {
    for (const CutNumber& cut : LimitStepNumbers(mElement)) {
        Warn(text::Format(L"%s=\"%s\" is out of range (%d to %d); it is cut to %d", cut.name, cut.value,
                          cut.range.min, cut.range.max, cut.limit));
    }
}

void Parser::Warn(const std::wstring& message) const {
    WarnAt(mElement.source, message);
}

void Parser::WarnAt(const SourceLocation& source, const std::wstring& message) const {
    // Set even when the log drops the message as a repeat, so a second reader of the same file
    // also answers true from HasWarned.
    mHasWarned = true;
    // Only once, because many files are read twice.
    os::LogWarningOnce(source.ToString() + ": " + text::ToUtf8(message));
}

void Parser::WarnMisplaced(const std::wstring& name, const std::wstring& parent) const {
    Warn(text::Format(L"<%s> is ignored: it is not inside a <%s>", name, parent));
}

void Parser::WarnUnknown(const std::wstring& name) const {
    if (mDepth > 0)
        Warn(text::Format(L"<%s> is ignored: this file has no such element", name));
}

void TwoPassParser::CountTask() {
    ++mCount;
    if (!IsIntroPass() && gGameApp)
        gGameApp->CompleteLoadingTask();
}

} // namespace larkmead
