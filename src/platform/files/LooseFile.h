#pragma once

#include "platform/files/Files.h"

#include <filesystem>

namespace larkmead::files {

/// The regular file that a relative name means under a folder: the one spelled exactly so, else one that
/// differs only in letter case.
std::optional<std::filesystem::path> FindLooseFile(const std::filesystem::path& root,
                                                   const std::filesystem::path& name);

/// Null when the file cannot be opened.
std::unique_ptr<File> OpenLooseFile(const std::filesystem::path& path);

} // namespace larkmead::files
