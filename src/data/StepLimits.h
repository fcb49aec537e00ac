#pragma once

#include "data/ScriptRecord.h"

#include <string>
#include <vector>

namespace larkmead {

/// The values a number of step data or of a minigame's tuning may take, both ends included.
struct NumberRange {
    int min;
    int max;
};

/// The range of the numeric attribute of that name in a step or in a minigame definition (or any element
/// inside them); null for an attribute that holds no number.
///
/// The ranges are wide enough for any sensible recipe (the screen is 800 by 600 pixels, an update is a
/// hundredth of a second) and narrow enough that the minigames' arithmetic on them stays in range and that
/// nothing they build from a count outgrows memory or time.
const NumberRange* FindStepNumberRange(const std::wstring& name);

/// Every attribute that `FindStepNumberRange` knows, for tests.
std::vector<std::wstring> StepNumberNames();

/// A number of the data that lay outside its range.
struct CutNumber {
    std::wstring name;
    /// As written in the file.
    std::wstring value;
    /// What it was cut to: the nearer end of the range.
    int limit;
    NumberRange range;
};

/// Cuts every number of the element that lies outside its range to the nearer end of that range, rewriting
/// the attribute in place; returns what it cut. Text that is no number is left alone (it reads as 0).
std::vector<CutNumber> LimitStepNumbers(ScriptElement& element);

} // namespace larkmead
