#pragma once

#include "platform/d3d9/Types.h"

#include <string>

namespace larkmead {

/// True when the call failed; the failure is then recorded in the settings and the log.
bool CheckD3DError(d3d9::HResult result, const char* label);

/// The text of an error code, or its hexadecimal value when it has none.
std::string DescribeDirectXError(d3d9::HResult result);

} // namespace larkmead
