#include "platform/audio/VorbisStream.h"

#include "platform/files/Files.h"

#include <tremor/ivorbisfile.h>

namespace larkmead::audio {

namespace {

files::File& FileOf(void* source) {
    return *static_cast<files::File*>(source);
}

constexpr ov_callbacks kFileCallbacks = {
    .read_func = [](void* buffer, size_t size, size_t count, void* source) -> size_t {
        return FileOf(source).Read(buffer, size * count) / size;
    },
    .seek_func = [](void* source, ogg_int64_t offset, int origin) -> int {
        files::File& file = FileOf(source);
        const uint64_t base = origin == SEEK_CUR ? file.Tell() : origin == SEEK_END ? file.Size() : 0;
        return file.Seek(base + offset) ? 0 : -1;
    },
    .close_func = [](void*) { return 0; },
    .tell_func = [](void* source) -> long { return FileOf(source).Tell(); },
};

/// Whether every page up to the stream's last one is there with the right checksum. The decoder itself would
/// pass over damage in silence.
bool IsIntact(files::File& file) {
    constexpr long kChunkSize = 64 << 10;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool ended = false;
    for (int result = 0; result >= 0 && !ended;) {
        ogg_page page;
        result = ogg_sync_pageout(&sync, &page);
        if (result > 0) {
            ended = ogg_page_eos(&page);
        } else if (result == 0) {
            char* buffer = ogg_sync_buffer(&sync, kChunkSize);
            const size_t size = buffer ? file.Read(buffer, kChunkSize) : 0;
            result = size > 0 ? ogg_sync_wrote(&sync, size) : -1;
        }
    }
    ogg_sync_clear(&sync);
    return ended && file.Seek(0);
}

PcmFormat FormatOf(OggVorbis_File* decoder) {
    const vorbis_info* info = ov_info(decoder, -1);
    return info ? PcmFormat{static_cast<int>(info->rate), info->channels} : PcmFormat{};
}

} // namespace

std::unique_ptr<VorbisStream> VorbisStream::Open(const std::string& name, std::string& error) {
    std::unique_ptr<files::File> file = files::Open(name);
    if (!file) {
        error = "there is no such file";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream(new VorbisStream(std::move(file)));
    if (!stream->mFormat.IsPlayable()) {
        error = "it is cut short, damaged or not an Ogg Vorbis file";
        return nullptr;
    }
    return stream;
}

VorbisStream::VorbisStream(std::unique_ptr<files::File> file)
    : mFile(std::move(file)), mDecoder(std::make_unique<OggVorbis_File>()) {
    if (IsIntact(*mFile) && ov_open_callbacks(mFile.get(), mDecoder.get(), nullptr, 0, kFileCallbacks) == 0)
        mFormat = FormatOf(mDecoder.get());
}

VorbisStream::~VorbisStream() {
    ov_clear(mDecoder.get());
}

std::span<const int16_t> VorbisStream::Read() {
    int link = 0;
    const long size = ov_read(mDecoder.get(), reinterpret_cast<char*>(mBuffer.data()), sizeof mBuffer, &link);
    // A file may chain streams; it ends for us where their format changes.
    if (size <= 0 || FormatOf(mDecoder.get()) != mFormat)
        return {};
    return std::span(mBuffer).first(size / sizeof(int16_t));
}

bool VorbisStream::Seek(int milliseconds) {
    // A raw seek needs no search through the file, which is slow in a compressed archive.
    return (milliseconds <= 0 ? ov_raw_seek(mDecoder.get(), 0)
                              : ov_time_seek(mDecoder.get(), milliseconds)) == 0;
}

} // namespace larkmead::audio
