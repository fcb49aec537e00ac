#pragma once

#include <string>

namespace larkmead {

class DynamicWidget;

/// A new widget that shows a grade as a row of five stars, half a star for each point. The suffix picks
/// the set of star images. The caller adds it to a parent, which then owns it.
DynamicWidget* MakeGradeStars(int grade, const std::wstring& suffix);

} // namespace larkmead
