/*
 * Finds or reads an image file, picks a decoder by its first bytes and turns a decoder's error
 * text into a warning and an empty result. Load and LoadFromDisk differ in where the bytes come
 * from and meet in Decode. Writing goes the other way: the whole file is encoded in memory before
 * the disk is touched.
 */
#include "platform/images/ImageFile.h"

#include "platform/files/Files.h"
#include "platform/images/Codecs.h"
#include "platform/os/Folders.h"
#include "platform/os/Log.h"

namespace larkmead::images {

namespace {

using namespace std::string_view_literals;

/// Goes by what the file holds, not by its name. TGA is the one format without a signature.
auto DecoderFor(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG"))
        return DecodePng;
    if (bytes.starts_with("\xFF\xD8"))
        return DecodeJpeg;
    if (bytes.starts_with("GIF8"))
        return DecodeGif;
    // The sv suffix keeps the zero bytes; as a plain C string this signature would be empty and
    // match every file.
    if (bytes.starts_with(kJpeg2000StreamSignature) || bytes.starts_with("\0\0\0\x0CjP  "sv))
        return DecodeJpeg2000;
    // Whatever matches no signature ends up here, even an empty file, so the TGA decoder has to
    // refuse it.
    return DecodeTga;
}

// An encoder reports failure with empty bytes; then nothing is written and an older file stays.
bool WriteEncoded(const std::string& path, const std::string& bytes) {
    return !bytes.empty() && os::WriteFileAtomically(path, bytes);
}

} // namespace

std::optional<Bitmap> Load(const std::string& name) {
    const auto found =
        files::FindWithExtension(name, {".png", ".jpg", ".jpeg", ".gif", ".tga", ".jp2", ".j2k"});
    const auto bytes = found ? files::Read(*found) : std::nullopt;
    return bytes ? Decode(*bytes, *found) : std::nullopt;
}

std::optional<Bitmap> LoadFromDisk(const std::string& path) {
    const auto bytes = os::ReadWholeFile(path);
    return bytes ? Decode(*bytes, path) : std::nullopt;
}

std::optional<Bitmap> Decode(std::string_view bytes, const std::string& name) {
    Bitmap bitmap;
    const std::string error = DecoderFor(bytes)(bytes, bitmap);
    if (error.empty())
        return bitmap;
    os::LogWarning("Cannot load the image '" + name + "': " + error);
    return std::nullopt;
}

bool WritePng(const std::string& path, std::span<const uint32_t> pixels, int width, int height) {
    return WriteEncoded(path, EncodePng(pixels, width, height));
}

bool WriteJpeg(const std::string& path, std::span<const uint32_t> pixels, int width, int height) {
    return WriteEncoded(path, EncodeJpeg(pixels, width, height));
}

} // namespace larkmead::images
