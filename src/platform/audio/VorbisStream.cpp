#include "platform/audio/VorbisStream.h"

#include "platform/files/Files.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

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

/// Reads the codebooks at the start of a setup header. Both the integer and the reference decoder divide by
/// a codebook's dimension, and leave one with a broken code tree at dimension 0, on the first read after a
/// seek; such a file is refused here instead.
class SetupHeaderCheck {
public:
    explicit SetupHeaderCheck(ogg_packet& packet) {
        oggpack_readinit(&mBits, packet.packet, static_cast<int>(packet.bytes));
        mSize = static_cast<uint64_t>(packet.bytes) * 8;
    }

    bool IsSound() {
        constexpr long kSetupType = 5, kSync = 0x564342;
        if (Take(8) != kSetupType)
            return false;
        for (int i = 0; i < 6; ++i)
            Take(8); // "vorbis"
        const long count = Take(8) + 1;
        for (long book = 0; book < count && mGood; ++book) {
            mGood &= Take(24) == kSync;
            const long dimension = Take(16);
            const long entries = Take(24);
            mGood &= dimension > 0 && entries > 0 && IsPrefixCode(ReadLengths(entries)) &&
                     SkipValues(dimension, entries);
        }
        return mGood;
    }

private:
    long Take(int bits) {
        const long value = mGood ? oggpack_read(&mBits, bits) : -1;
        mGood &= value >= 0;
        return value;
    }

    static int BitsFor(long value) {
        int bits = 0;
        for (; value > 0; value >>= 1)
            ++bits;
        return bits;
    }

    /// The code length of each used entry.
    std::vector<int> ReadLengths(long entries) {
        std::vector<int> lengths;
        if (Take(1)) { // Ordered: runs of entries of ever longer codes.
            int length = static_cast<int>(Take(5)) + 1;
            for (long entry = 0; entry < entries && mGood; ++length) {
                const long run = Take(BitsFor(entries - entry));
                mGood &= run >= 0 && run <= entries - entry && length <= 32;
                lengths.insert(lengths.end(), mGood ? run : 0, length);
                entry += run;
            }
        } else {
            const bool sparse = Take(1);
            for (long entry = 0; entry < entries && mGood; ++entry) {
                if (!sparse || Take(1))
                    lengths.push_back(static_cast<int>(Take(5)) + 1);
            }
        }
        return lengths;
    }

    /// Whether the lengths make a whole code tree, neither over- nor under-full; a single code may stand
    /// alone.
    static bool IsPrefixCode(const std::vector<int>& lengths) {
        uint64_t filled = 0;
        for (const int length : lengths)
            filled += uint64_t{1} << (32 - length);
        return lengths.size() <= 1 ? filled <= uint64_t{1} << 32 : filled == uint64_t{1} << 32;
    }

    bool SkipValues(long dimension, long entries) {
        const long lookup = Take(4);
        if (lookup == 0 || !mGood)
            return mGood;
        if (lookup > 2)
            return false;
        Take(32); // The least value and the step, as floats.
        Take(32);
        const uint64_t valueBits = static_cast<uint64_t>(Take(4)) + 1;
        Take(1);
        const uint64_t values =
            lookup == 1 ? LatticeValues(dimension, entries) : uint64_t(entries) * dimension;
        const uint64_t bits = values * valueBits;
        if (!mGood || bits > mSize - static_cast<uint64_t>(oggpack_bits(&mBits)))
            return false;
        for (uint64_t left = bits; left > 0;) {
            const int step = static_cast<int>(std::min<uint64_t>(left, 1 << 20));
            oggpack_adv(&mBits, step);
            left -= step;
        }
        return true;
    }

    /// The largest number whose power of the dimension is not above the entries.
    static uint64_t LatticeValues(long dimension, long entries) {
        const auto fits = [&](uint64_t value) {
            uint64_t power = 1;
            for (long i = 0; i < dimension && power <= uint64_t(entries); ++i)
                power *= value;
            return power <= uint64_t(entries);
        };
        auto values = static_cast<uint64_t>(std::pow(entries, 1.0 / dimension));
        while (fits(values + 1))
            ++values;
        while (values > 1 && !fits(values))
            --values;
        return values;
    }

    oggpack_buffer mBits;
    uint64_t mSize = 0;
    bool mGood = true;
};

/// Whether every page up to the stream's last one is there with the right checksum, and the setup header is
/// one the decoder can take. The decoder itself would pass over damage in silence.
bool IsIntact(files::File& file) {
    constexpr long kChunkSize = 64 << 10;
    constexpr int kSetupPacket = 3;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream;
    bool streamStarted = false;
    int packetCount = 0;
    bool setupIsSound = false;
    bool ended = false;
    for (int result = 0; result >= 0 && !ended;) {
        ogg_page page;
        result = ogg_sync_pageout(&sync, &page);
        if (result > 0) {
            ended = ogg_page_eos(&page);
            // The first Vorbis stream: a file may carry others beside it.
            const bool beginsVorbis =
                page.body_len >= 7 && std::memcmp(page.body, "\x01vorbis", 7) == 0 && ogg_page_bos(&page);
            if (!streamStarted && beginsVorbis)
                streamStarted = ogg_stream_init(&stream, ogg_page_serialno(&page)) == 0;
            if (streamStarted && packetCount < kSetupPacket && ogg_stream_pagein(&stream, &page) == 0) {
                ogg_packet packet;
                while (packetCount < kSetupPacket && ogg_stream_packetout(&stream, &packet) > 0) {
                    if (++packetCount == kSetupPacket)
                        setupIsSound = SetupHeaderCheck(packet).IsSound();
                }
            }
        } else if (result == 0) {
            char* buffer = ogg_sync_buffer(&sync, kChunkSize);
            const size_t size = buffer ? file.Read(buffer, kChunkSize) : 0;
            result = size > 0 ? ogg_sync_wrote(&sync, size) : -1;
        }
    }
    if (streamStarted)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return ended && setupIsSound && file.Seek(0);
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
