#pragma once

#include <cstdint>
#include <set>
#include <string>

// What the developer keys tell about the images in memory. The caller keeps the images from changing.
namespace larkmead {

class Image;

/// "1,234,567".
std::string FormatThousands(std::uint64_t number);

/// Writes every image that can be read back into the folder, with a thumbnail, and a page that lists them by
/// the memory they take. Returns the page's path; empty when it could not be written.
std::string WriteImageDump(const std::set<Image*>& images, const std::string& folder);

/// The lines of the video statistics that sum up the images' textures, surfaces and pixels.
std::string DescribeImageMemory(const std::set<Image*>& images, bool deviceUses32BitTextures);

} // namespace larkmead
