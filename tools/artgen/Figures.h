#pragma once

#include "Geometry.h"

#include <string>

namespace larkmead::artgen {

class Arguments;

/// The path of a drawing command such as "ellipse" or "text". Takes the words and options that describe it.
Path ReadFigure(const std::string& command, Arguments& arguments);

/// Takes two numbers.
Vec ReadPoint(Arguments& arguments, const std::string& what);

} // namespace larkmead::artgen
