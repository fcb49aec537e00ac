#pragma once

#include "data/ScriptRecord.h"

#include <string>
#include <string_view>

namespace larkmead {

namespace xml {
class XMLParser;
}

/// Decimal, or hexadecimal after "0x". A '.' ends the number; any other stray character makes it 0. Decimal
/// numbers stop at the limits of int; hexadecimal ones are 32-bit patterns, so "0xFFFFFFFF" is -1.
int ParseInt(std::wstring_view text);

/// Digits with an optional '-' and one '.'; there is no exponent form, and any stray character makes it 0.
float ParseFloat(std::wstring_view text);

/// Base of the data-file readers. A reader is a temporary object that reads its file in its constructor;
/// the results live in global tables.
class Parser {
public:
    enum class Result {
        Complete,
        /// The file is missing or unreadable. No handler was called and no popup was shown.
        NotOpened,
        /// The handlers saw everything before the error, and the player was told.
        SyntaxError,
    };

    /// Reads a file of the "properties" folder.
    Result Load(const std::string& fileName);
    /// Reads a file anywhere on disk.
    Result LoadPath(const std::string& path);

    /// A syntax error is shown only the first time it is met, until this is called.
    static void ForgetReportedErrors();

protected:
    Parser() = default;
    ~Parser() = default;

    virtual void OnStartElement(const std::wstring& /*name*/) {}
    virtual void OnEndElement(const std::wstring& /*name*/) {}
    virtual void OnElementText(const std::wstring& /*text*/) {}

    /// Empty when the current element has no such attribute.
    const std::wstring& GetAttribute(const std::wstring& name) const { return mElement.Get(name); }
    bool HasAttribute(const std::wstring& name) const { return mElement.Has(name); }
    /// True only for "true" and "1".
    bool GetBoolAttribute(const std::wstring& name) const;
    /// `ParseInt` and `ParseFloat` of the attribute; a value that is no proper number is logged.
    int GetIntAttribute(const std::wstring& name, int ifAbsent = 0) const;
    float GetFloatAttribute(const std::wstring& name) const;
    /// `GetAttribute` that logs when the attribute is absent or empty.
    const std::wstring& GetRequiredAttribute(const std::wstring& name) const;

    /// The attributes of the current element, with its file and line.
    const ScriptElement& GetElement() const { return mElement; }
    /// A copy of the current element with the element name under `kTagKey`.
    ScriptElement MakeTaggedElement(const std::wstring& name) const;

    /// Cuts the numbers of the current element to their ranges (`LimitStepNumbers`), for an element of a step
    /// or of a minigame definition; logs each cut with the file and line. Call it before reading the element.
    void LimitStepNumbersOfElement();

    /// Logs a mistake in the data, with the file and line being read.
    void Warn(const std::wstring& message) const;
    /// The same for an element read earlier.
    void WarnAt(const SourceLocation& source, const std::wstring& message) const;
    /// Logs that the element is ignored because it is not inside a `parent` element.
    void WarnMisplaced(const std::wstring& name, const std::wstring& parent) const;
    /// Logs that the element is ignored, unless it is the root, which may have any name.
    void WarnUnknown(const std::wstring& name) const;
    /// Whether this reader has met any mistake that it logs.
    bool HasWarned() const { return mHasWarned; }

private:
    Result ReadElements(xml::XMLParser& reader);

    ScriptElement mElement;
    int mDepth = 0;
    mutable bool mHasWarned = false;
};

/// Files with many entries are read twice, so that the loading bar knows its length in advance.
enum class LoadPass {
    /// On the loading thread: does the work.
    Loading,
    /// During start-up: counts the tasks of the loading pass (and reads what start-up itself needs).
    Intro,
};

class TwoPassParser : public Parser {
public:
    /// The loading tasks in the file; both passes arrive at the same number.
    int GetCount() const { return mCount; }

protected:
    explicit TwoPassParser(LoadPass pass) : mPass(pass) {}
    ~TwoPassParser() = default;

    bool IsIntroPass() const { return mPass == LoadPass::Intro; }
    /// Counts one task; in the loading pass it also advances the loading bar.
    void CountTask();

private:
    LoadPass mPass;
    int mCount = 0;
};

} // namespace larkmead
