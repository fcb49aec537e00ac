#pragma once

#include "Canvas.h"
#include "Manifest.h"

namespace larkmead::artgen {

class Arguments;

/// What the manifests define for all their entries to use.
struct Library {
    Variables variables;
    /// The "shape" lines by name.
    std::map<std::string, const Line*> shapes;
};

/// Paints the picture that an "image" line describes, frame by frame.
Canvas PaintImage(Arguments& arguments, const Library& library);

} // namespace larkmead::artgen
