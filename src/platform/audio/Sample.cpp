/*
 * Turns a named sound file into 16-bit samples held in memory, or into a logged reason why not.
 * LoadSample picks a decoder by the extension: Vorbis comes in piece by piece, while a WAV file is
 * read whole, has its chunk sizes checked and is then converted by SDL. The decoders pass failures
 * back as text, so that one place judges the result and logs. Rate and channels stay as the file
 * has them.
 */
#include "platform/audio/Sample.h"

#include "platform/audio/VorbisStream.h"
#include "platform/files/Files.h"
#include "platform/os/Log.h"
#include "platform/text/Strings.h"

#include <SDL.h>

#include <cstring>

namespace larkmead::audio {

namespace {

/// Over six minutes of CD sound.
constexpr size_t kMaxSamples = 32 << 20;
constexpr const char* kTooLongError = "it is too long for a sound effect";

// Both decoders return an empty text, or say what is wrong with the file.

std::string DecodeVorbis(const std::string& name, Sample& sample) {
    std::string error;
    const auto stream = VorbisStream::Open(name, error);
    if (!stream)
        return error;
    sample.format = stream->GetFormat();
    for (auto piece = stream->Read(); !piece.empty(); piece = stream->Read()) {
        // The test comes before the piece is added, so the result can pass the limit by at most
        // one piece.
        if (sample.samples.size() > kMaxSamples)
            return kTooLongError;
        sample.samples.insert(sample.samples.end(), piece.begin(), piece.end());
    }
    sample.samples.shrink_to_fit();
    return {};
}

/// Empty when every chunk of the RIFF file fits in it, or says which does not (the size of the whole, which
/// writers often get wrong, is left to the decoder). The decoder would make room
/// for what a chunk claims before finding that the file is shorter.
std::string CheckChunkSizes(std::string_view bytes) {
    constexpr size_t kHeaderSize = 8;
    const auto sizeAt = [&](size_t offset) {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + offset + 4, sizeof size);
        return SDL_SwapLE32(size);
    };
    // The length is tested first, since `substr` throws when it starts past the end.
    if (bytes.size() < 12 || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE")
        return "it is not a WAV file";
    for (size_t offset = 12; offset + kHeaderSize <= bytes.size();) {
        const uint64_t size = sizeAt(offset);
        // The loop condition leaves room for the header, so the subtraction cannot wrap. In a file
        // of 44 bytes, a chunk at 36 has 0 bytes after its header, and a claim of 10 is refused.
        if (size > bytes.size() - offset - kHeaderSize)
            return "it is cut short: its '" + std::string(bytes.substr(offset, 4)) + "' chunk claims " +
                   std::to_string(size) + " bytes and the file has " +
                   std::to_string(bytes.size() - offset - kHeaderSize) + " after it";
        // Chunks start on even offsets.
        offset += kHeaderSize + size + (size & 1);
    }
    return {};
}

std::string DecodeWave(const std::string& name, Sample& sample) {
    [[maybe_unused]] static const bool refusesTruncatedFiles =
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");

    const auto bytes = files::Read(name);
    if (!bytes || bytes->empty())
        return "the file is empty";
    if (std::string error = CheckChunkSizes(*bytes); !error.empty())
        return error;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 size = 0;
    // SDL reads from `bytes` without copying them; `true` has it close the reader, even on
    // failure.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), bytes->size()), true, &spec, &data, &size))
        return std::string("it is cut short, damaged or not a WAV file: ") + SDL_GetError();
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(data, SDL_FreeWAV);
    if (size > kMaxSamples * sizeof(int16_t))
        return kTooLongError;

    sample.format = {spec.freq, spec.channels};
    SDL_AudioCVT conversion;
    // Samples left empty here are refused later, by LoadSample.
    if (size == 0 || SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                       spec.channels, spec.freq) < 0)
        return {};
    // The conversion works in place and may grow the data: 1001 bytes with a factor of 2 need
    // 2002, or 1001 samples. The extra one makes up for an odd byte lost in the division.
    std::vector<int16_t> work(static_cast<size_t>(size) * conversion.len_mult / sizeof(int16_t) + 1);
    std::memcpy(work.data(), data, size);
    conversion.buf = reinterpret_cast<Uint8*>(work.data());
    conversion.len = static_cast<int>(size);
    if (SDL_ConvertAudio(&conversion) == 0)
        sample.samples.assign(work.begin(), work.begin() + conversion.len_cvt / sizeof(int16_t));
    return {};
}

} // namespace

std::shared_ptr<const Sample> LoadSample(const std::string& path) {
    auto sample = std::make_shared<Sample>();
    const auto name = files::FindWithExtension(path, {".ogg", ".wav"});
    std::string error = "there is no such .ogg or .wav file";
    if (name)
        error = text::ToLower(*name).ends_with(".wav") ? DecodeWave(*name, *sample)
                                                       : DecodeVorbis(*name, *sample);
    // SoundInstance::MixInto relies on this: after going back to the start it takes a whole frame
    // without testing again.
    if (error.empty() &&
        (!sample->format.IsPlayable() || std::ssize(sample->samples) < sample->format.channels))
        error = "it holds nothing that can be played";
    if (error.empty())
        return sample;
    os::LogWarning("Cannot load the sound '" + name.value_or(path) + "': " + error);
    return nullptr;
}

} // namespace larkmead::audio
