#pragma once

#include <optional>
#include <string>

// Finds installed fonts. Callable from any thread.
namespace larkmead::d3dx {

struct FontFile {
    std::string path;
    /// Which face of the file.
    int index = 0;
};

/// The file of the family, or of the free family that stands in for a well-known Windows one, in the style
/// nearest to the one asked for. Nothing when neither is installed.
std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic);

/// A plain sans-serif font, or failing that any; nothing when the system has no scalable font at all.
std::optional<FontFile> FindDefaultFontFile(bool bold, bool italic);

} // namespace larkmead::d3dx
