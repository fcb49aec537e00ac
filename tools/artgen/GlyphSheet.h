#pragma once

#include <filesystem>

namespace larkmead::artgen {

class Arguments;

/// Makes the image font that a "font" line describes: `base`.txt, the descriptor, and `base`_glyphs.png.
void WriteImageFont(Arguments& arguments, const std::filesystem::path& base);

} // namespace larkmead::artgen
