#pragma once

#include "platform/audio/Resampler.h"

#include <array>
#include <string>

struct OggVorbis_File;

namespace larkmead::files {
class File;
}

namespace larkmead::audio {

/// An Ogg Vorbis data file, decoded piece by piece.
class VorbisStream {
public:
    /// Null, with the reason in `error`, when the file is missing, cut short or damaged anywhere.
    static std::unique_ptr<VorbisStream> Open(const std::string& name, std::string& error);

    ~VorbisStream();

    const PcmFormat& GetFormat() const { return mFormat; }

    /// The next samples, a whole number of frames, good until the next call. Empty at the end.
    std::span<const int16_t> Read();

    /// False when the stream is not that long.
    bool Seek(int milliseconds);

private:
    explicit VorbisStream(std::unique_ptr<files::File> file);

    const std::unique_ptr<files::File> mFile;
    const std::unique_ptr<OggVorbis_File> mDecoder;
    PcmFormat mFormat;
    std::array<int16_t, 4096> mBuffer;
};

} // namespace larkmead::audio
