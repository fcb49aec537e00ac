// The commands that compute with variables. Each stores its result in the variable that "name" names.
#include "anim/Commands.h"

#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "platform/os/Numeric.h"
#include "platform/os/Random.h"
#include "platform/text/Format.h"

#include <cmath>
#include <functional>

namespace larkmead {

namespace {

/// A text that is formatted into itself doubles each time.
constexpr size_t kMaxTextLength = 10'000;

// The overloads choose the kind of variable by the type of the result. "name" is read raw because
// the variable's name is wanted here, not its value.
void Store(Animator& script, const std::wstring& value) {
    script.SetVariable(script.GetRawAttribute(L"name"), value);
}

// Truth values land here as well, since C++ promotes a bool to int before it would convert it to
// double. Comparisons therefore store 1 or 0.
void Store(Animator& script, int value) {
    script.SetIntVariable(script.GetRawAttribute(L"name"), value);
}

void Store(Animator& script, double value) {
    script.SetDoubleVariable(script.GetRawAttribute(L"name"), value);
}

// The attributes that hold the operands. Reading "name" gives the variable's present value.
const wchar_t* FirstOperand(const Animator& script) {
    return script.HasAttribute(L"value1") ? L"value1" : L"name";
}

const wchar_t* SecondOperand(const Animator& script) {
    return script.HasAttribute(L"value2") ? L"value2" : L"value";
}

// Without "value" the variable is its own operand, so "sqrt" with just a name replaces it by its
// root.
const wchar_t* OnlyOperand(const Animator& script) {
    return script.HasAttribute(L"value") ? L"value" : L"name";
}

void Define(Animator& script) {
    Store(script, script.GetAttribute(L"value"));
}

// The operands are read as doubles and the result is stored as one, even when both are whole;
// "int" turns it back.
template <typename Operation>
void Calculate(Animator& script) {
    Store(script, Operation()(script.GetDoubleAttribute(FirstOperand(script)),
                              script.GetDoubleAttribute(SecondOperand(script))));
}

// The result takes the sign of the dividend: -7 and 3 give -1. The operands are widened because
// the smallest int modulo -1 overflows in int arithmetic.
void Modulo(Animator& script) {
    const long long dividend = script.GetIntAttribute(FirstOperand(script));
    const long long divisor = script.GetIntAttribute(SecondOperand(script));
    // Integer modulo by zero is undefined in C++, so it is reported and 0 is stored; the script
    // goes on.
    if (divisor == 0)
        script.ReportProblem(L"division by zero; 0 is used");
    Store(script, divisor == 0 ? 0 : int(dividend % divisor));
}

// The conversion happens in reading the operand as an integer.
void Truncate(Animator& script) {
    Store(script, script.GetIntAttribute(OnlyOperand(script)));
}

void SquareRoot(Animator& script) {
    Store(script, std::sqrt(script.GetDoubleAttribute(OnlyOperand(script))));
}

void Absolute(Animator& script) {
    Store(script, std::abs(script.GetDoubleAttribute(OnlyOperand(script))));
}

// The operands are the two differences, not two points: x="3" and y="4" store 5. The variable's
// old value is not used.
void Distance(Animator& script) {
    Store(script, std::hypot(script.GetDoubleAttribute(L"x"), script.GetDoubleAttribute(L"y")));
}

void RandomReal(Animator& script) {
    const double minimum = script.GetDoubleAttribute(L"min");
    const double range = script.GetDoubleAttribute(L"max") - minimum;
    // With min="2" and max="5" a random part of the range 3 is added to 2. If the maximum is not
    // above the minimum, the minimum itself is stored.
    Store(script, range > 0 ? minimum + RandFloat(float(range)) : minimum);
}

void RandomInteger(Animator& script) {
    const int minimum = script.GetIntAttribute(L"min");
    // The difference is taken in double because it may not fit an int: from -2000000000 to
    // 2000000000 it is 4000000000. TruncateToInt then makes it an int for Rand.
    Store(script, minimum + Rand(TruncateToInt(double(script.GetIntAttribute(L"max")) - minimum)));
}

// Both values are named outright, with no fallback to the variable. Doubles are compared exactly,
// so results of fractional arithmetic that differ in the last digit are unequal.
template <typename Comparison>
void CompareNumbers(Animator& script) {
    Store(script, Comparison()(script.GetDoubleAttribute(L"value1"), script.GetDoubleAttribute(L"value2")));
}

// Comparing UTF-16 units makes the order independent of the width of wchar_t, which differs
// between platforms. The order goes by code, not by a language's alphabet, and case counts.
template <typename Comparison>
void CompareTexts(Animator& script) {
    Store(script, Comparison()(text::ToUtf16(script.GetAttribute(L"value1")),
                               text::ToUtf16(script.GetAttribute(L"value2"))));
}

// Both operands are read before they are combined, so the first does not spare the second as &&
// would.
template <typename Operation>
void CombineTruths(Animator& script) {
    Store(script, Operation()(script.GetBoolAttribute(FirstOperand(script)),
                              script.GetBoolAttribute(SecondOperand(script))));
}

void Negate(Animator& script) {
    Store(script, !script.GetBoolAttribute(OnlyOperand(script)));
}

void Format(Animator& script) {
    const std::wstring pattern = script.GetAttribute(L"template");
    std::wstring result;
    // The first attribute present decides, in the order int, double, string. With none of them an
    // empty text is stored.
    if (script.HasAttribute(L"int"))
        result = text::Format(pattern, script.GetIntAttribute(L"int"));
    else if (script.HasAttribute(L"double"))
        result = text::Format(pattern, script.GetDoubleAttribute(L"double"));
    else if (script.HasAttribute(L"string"))
        result = text::Format(pattern, script.GetAttribute(L"string"));
    // Long results count as work for the script: 5000 characters add 50, fewer than 100 add
    // nothing. The full length counts, before the text is cut.
    script.AddWork(int(result.size() / 100));
    Store(script, result.substr(0, kMaxTextLength));
}

// Uses the same order as Format, but with none of the three it reports a problem and leaves the
// variable as it was.
void Lookup(Animator& script) {
    if (script.HasAttribute(L"int"))
        Store(script, GetIntConstant(script.GetAttribute(L"int")));
    else if (script.HasAttribute(L"double"))
        Store(script, GetDoubleConstant(script.GetAttribute(L"double")));
    else if (script.HasAttribute(L"string"))
        Store(script, GetLocalizedString(script.GetAttribute(L"string")));
    else
        script.ReportProblem(L"one of the attributes \"int\", \"double\" and \"string\" is needed");
}

} // namespace

std::span<const PlainCommand> GetVariableCommands() {
    // Commands that can fall back on the variable or on "value" list the name alone. These lists
    // come before the table because its entries are built from them.
    static const std::vector<std::wstring> kName = {L"name"};
    static const std::vector<std::wstring> kNameAndValues = {L"name", L"value1", L"value2"};
    // The standard function objects supply the operations. "xor" is inequality, which for two
    // truth values is the same thing.
    static const PlainCommand kCommands[] = {
        {L"define", {L"name", L"value"}, Define},
        {L"add", kName, Calculate<std::plus<>>},
        {L"subtract", kName, Calculate<std::minus<>>},
        {L"multiply", kName, Calculate<std::multiplies<>>},
        {L"divide", kName, Calculate<std::divides<>>},
        {L"mod", kName, Modulo},
        {L"int", kName, Truncate},
        {L"sqrt", kName, SquareRoot},
        {L"abs", kName, Absolute},
        {L"dist", kName, Distance},
        {L"rand", {L"name", L"max"}, RandomReal},
        {L"randint", {L"name", L"max"}, RandomInteger},
        {L"equal-to", kNameAndValues, CompareNumbers<std::equal_to<>>},
        {L"not-equal-to", kNameAndValues, CompareNumbers<std::not_equal_to<>>},
        {L"less-than", kNameAndValues, CompareNumbers<std::less<>>},
        {L"less-than-or-equal-to", kNameAndValues, CompareNumbers<std::less_equal<>>},
        {L"greater-than", kNameAndValues, CompareNumbers<std::greater<>>},
        {L"greater-than-or-equal-to", kNameAndValues, CompareNumbers<std::greater_equal<>>},
        {L"str-equal-to", kNameAndValues, CompareTexts<std::equal_to<>>},
        {L"str-not-equal-to", kNameAndValues, CompareTexts<std::not_equal_to<>>},
        {L"str-less-than", kNameAndValues, CompareTexts<std::less<>>},
        {L"str-less-than-or-equal-to", kNameAndValues, CompareTexts<std::less_equal<>>},
        {L"str-greater-than", kNameAndValues, CompareTexts<std::greater<>>},
        {L"str-greater-than-or-equal-to", kNameAndValues, CompareTexts<std::greater_equal<>>},
        {L"and", kName, CombineTruths<std::logical_and<>>},
        {L"or", kName, CombineTruths<std::logical_or<>>},
        {L"xor", kName, CombineTruths<std::not_equal_to<>>},
        {L"not", kName, Negate},
        {L"format", {L"name", L"template"}, Format},
        {L"lookup", kName, Lookup},
    };
    return kCommands;
}

} // namespace larkmead
