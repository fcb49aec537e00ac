/*
 * Builds a whole WAV file in memory from the inside out: the samples become the data body, and the
 * nested chunks put a name and a byte count in front of each body.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace larkmead::test {

/// The bytes of a mono WAV file; the samples are `int16_t`, or `uint8_t` with silence at 128.
template <typename T = int16_t>
std::string MakeWave(const std::vector<T>& samples, uint32_t rate = 44100) {
    // The argument's type sets the field width, so the uint16_t constants take two bytes and the
    // rate four, 16 for the whole format body.
    const auto bytesOf = [](auto number) {
        return std::string(reinterpret_cast<char*>(&number), sizeof number);
    };
    const auto chunk = [&](const char* id, const std::string& body) {
        return id + bytesOf(static_cast<uint32_t>(body.size())) + body;
    };
    constexpr uint16_t kPcm = 1, kChannels = 1, kFrameBytes = sizeof(T), kBits = 8 * sizeof(T);
    const std::string format = bytesOf(kPcm) + bytesOf(kChannels) + bytesOf(rate) +
                               bytesOf(rate * kFrameBytes) + bytesOf(kFrameBytes) + bytesOf(kBits);
    std::string data;
    for (const T sample : samples)
        data += bytesOf(sample);
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

} // namespace larkmead::test
