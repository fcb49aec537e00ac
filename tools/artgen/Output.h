#pragma once

#include <filesystem>
#include <string_view>

namespace larkmead::artgen {

/// Makes the file's folders first. A program that reads the file meanwhile sees the old one or the new one.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace larkmead::artgen
