// Attributes and variables.
#include "anim/Animator.h"

#include "data/Parser.h"
#include "data/ResourceTables.h"
#include "platform/os/Numeric.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace larkmead {

bool Animator::HasAttribute(const std::wstring& name) const {
    return GetCommand().Has(name);
}

// Gives the text as written, even if it is the name of a variable.
std::wstring Animator::GetRawAttribute(const std::wstring& name) const {
    return GetCommand().Get(name);
}

// If the whole value is the name of a variable, the variable's text is returned: with left set to
// 40, x="left" reads as 40. This is done once, so a variable that holds another variable's name
// yields that name.
std::wstring Animator::GetAttribute(const std::wstring& name) const {
    const std::wstring& value = GetCommand().Get(name);
    const auto variable = value.empty() ? mVariables.end() : mVariables.find(value);
    return variable == mVariables.end() ? value : variable->second;
}

int Animator::GetIntAttribute(const std::wstring& name) const {
    return ParseInt(GetAttribute(name));
}

// The fallback stands in for a missing attribute only. One that is present goes through the
// parser, whatever its text is.
int Animator::GetIntAttributeOr(const std::wstring& name, int fallback) const {
    return HasAttribute(name) ? GetIntAttribute(name) : fallback;
}

double Animator::GetDoubleAttribute(const std::wstring& name) const {
    const float value = ParseFloat(GetAttribute(name));
    // NaN is tested first because clamp would let it through. Infinities become the largest finite
    // float of the same sign.
    return std::isnan(value) ? 0 : std::clamp(value, -FLT_MAX, FLT_MAX);
}

double Animator::GetDoubleAttributeOr(const std::wstring& name, double fallback) const {
    return HasAttribute(name) ? GetDoubleAttribute(name) : fallback;
}

// A literal and a variable follow different rules. Written in the script, only "true" and "1"
// count as true, so "yes" is false; a variable that holds "yes" is true.
bool Animator::GetBoolAttribute(const std::wstring& name) const {
    const std::wstring& literal = GetCommand().Get(name);
    if (literal.empty())
        return false;
    const auto variable = mVariables.find(literal);
    if (variable == mVariables.end())
        return literal == L"true" || literal == L"1";

    const std::wstring& value = variable->second;
    // The number is parsed only when the text starts with 0: "0.000000", as SetDoubleVariable
    // writes it, is false, while "0.5" is true.
    return !value.empty() && value != L"false" && (value.front() != L'0' || ParseFloat(value) != 0);
}

bool Animator::GetBoolAttributeOr(const std::wstring& name, bool fallback) const {
    return HasAttribute(name) ? GetBoolAttribute(name) : fallback;
}

// An empty name gives null without a report, while an unknown one is reported as well. Callers
// have to expect null either way.
Image* Animator::GetImageAttribute(const std::wstring& name) const {
    const std::wstring imageName = GetAttribute(name);
    if (imageName.empty())
        return nullptr;
    Image* image = LookupImage(imageName);
    if (!image)
        ReportProblem(L"there is no image \"" + imageName + L"\"");
    return image;
}

// Unlike GetImageAttribute, this does not return at once for an unknown name: it reports it and
// hands back what the second lookup finds.
Font* Animator::GetFontAttribute(const std::wstring& name) const {
    const std::wstring fontName = GetAttribute(name);
    if (Font* font = FontTable.Get(fontName))
        return font;
    ReportProblem(L"there is no font \"" + fontName + L"\"");
    return FontTable.Get(L"");
}

// The channels run from 0 to 255 here, and missing ones are 255, so a command without any gives
// opaque white. A value of 300 is cut to 255. AddRectangle reads the same attribute names on a
// scale from 0 to 1.
Color Animator::GetColorAttribute() const {
    const auto channel = [this](const wchar_t* name) {
        return std::clamp(TruncateToInt(GetDoubleAttributeOr(name, 255)), 0, 255);
    };
    return {channel(L"red"), channel(L"green"), channel(L"blue"), channel(L"alpha")};
}

void Animator::SetVariable(const std::wstring& name, const std::wstring& value) {
    mVariables[name] = value;
}

void Animator::SetIntVariable(const std::wstring& name, int value) {
    SetVariable(name, std::to_wstring(value));
}

// The text has six decimals, so 0.5 is stored as "0.500000".
void Animator::SetDoubleVariable(const std::wstring& name, double value) {
    if (!std::isfinite(value)) {
        ReportProblem(L"the result is not a number; 0 is used");
        value = 0;
    }
    // Adding 0 turns -0 into 0, whose text would otherwise count as true.
    SetVariable(name, text::Format(L"%f", value + 0.0));
}

std::wstring Animator::GetVariable(const std::wstring& name) const {
    return FindAttribute(mVariables, name);
}

// Hands out the address, not the value, so that a widget can go on following the integer. Null
// means that no integer of that name is watched.
const int* Animator::GetWatchedInteger(const std::wstring& name) const {
    const auto entry = mWatchedIntegers.find(name);
    return entry == mWatchedIntegers.end() ? nullptr : entry->second;
}

} // namespace larkmead
