#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reading and writing image files. Callable from any thread.
namespace larkmead::images {

/// Rows from the top, without padding. A pixel is 0xAARRGGBB and is not premultiplied.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

/// Larger images are refused before any memory is set aside for them.
constexpr int kMaxSide = 32768;
constexpr int kMaxPixels = 32 << 20;

/// Loads a PNG, JPEG, GIF, TGA or JPEG 2000 data file through the file layer; a name without an extension is
/// tried with each. A missing file gives nothing silently, a damaged one with a warning that names it.
std::optional<Bitmap> Load(const std::string& name);

/// Like `Load`, for one of the player's own files anywhere on disk, by its exact path.
std::optional<Bitmap> LoadFromDisk(const std::string& path);

/// Decodes the bytes of an image file of any of the formats. `name` is only used in the warning.
std::optional<Bitmap> Decode(std::string_view bytes, const std::string& name);

/// The bytes of an image file; empty when the pixels are not width x height. JPEG drops the alpha.
std::string EncodePng(std::span<const uint32_t> pixels, int width, int height);
std::string EncodeJpeg(std::span<const uint32_t> pixels, int width, int height);

/// Write an image file to a path on disk, replacing an older one only when all went well.
bool WritePng(const std::string& path, std::span<const uint32_t> pixels, int width, int height);
bool WriteJpeg(const std::string& path, std::span<const uint32_t> pixels, int width, int height);

} // namespace larkmead::images
