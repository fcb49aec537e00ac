#pragma once

#include "platform/d3d9/Types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The arithmetic that defines every pixel the device draws. The vector kernels reproduce it bit for bit.
namespace larkmead::d3d9 {

/// 0xAARRGGBB
using Pixel = std::uint32_t;

constexpr Pixel kWhite = 0xFFFFFFFF;
constexpr Pixel kAlphaBits = 0xFF000000;

/// Channels count from blue (0) to alpha (3).
constexpr int kChannelCount = 4;

constexpr int Channel(Pixel pixel, int channel) {
    return int(pixel >> 8 * channel & 0xFF);
}

/// Builds a pixel from a function that gives each channel.
template <typename Function>
constexpr Pixel FromChannels(Function channel) {
    return Pixel(channel(0)) | Pixel(channel(1)) << 8 | Pixel(channel(2)) << 16 | Pixel(channel(3)) << 24;
}

/// The pixel with that value in all four channels.
constexpr Pixel Splat(std::uint32_t value) {
    return value * 0x01010101;
}

/// a * b / 255, rounded to the nearest.
constexpr int MultiplyChannels(int a, int b) {
    return (a * b + 128) * 257 >> 16;
}

constexpr Pixel Modulate(Pixel a, Pixel b) {
    return FromChannels([=](int c) { return MultiplyChannels(Channel(a, c), Channel(b, c)); });
}

constexpr Pixel AddSaturated(Pixel a, Pixel b) {
    return FromChannels([=](int c) { return std::min(Channel(a, c) + Channel(b, c), 255); });
}

struct BlendFactors {
    Blend source = Blend::One;
    Blend dest = Blend::Zero;
    Blend sourceAlpha = Blend::One;
    Blend destAlpha = Blend::Zero;

    bool operator==(const BlendFactors&) const = default;
};

constexpr Pixel BlendWeights(Blend color, Blend alpha, Pixel source) {
    const auto weight = [source](Blend factor) -> Pixel {
        switch (factor) {
        case Blend::Zero:
            return 0;
        case Blend::One:
            return kWhite;
        case Blend::SrcAlpha:
            return Splat(source >> 24);
        case Blend::InvSrcAlpha:
            return Splat(~source >> 24);
        }
        return 0;
    };
    return (weight(color) & ~kAlphaBits) | (weight(alpha) & kAlphaBits);
}

constexpr Pixel BlendPixel(const BlendFactors& factors, Pixel source, Pixel dest) {
    return AddSaturated(Modulate(source, BlendWeights(factors.source, factors.sourceAlpha, source)),
                        Modulate(dest, BlendWeights(factors.dest, factors.destAlpha, source)));
}

/// A 16.16 number. Unsigned so that it may wrap around on its way through the corners of a bounding box
/// that lie far outside a thin triangle; read as signed it is right wherever the triangle is.
using Fixed = std::uint32_t;

constexpr int kFixedBits = 16;
constexpr Fixed kFixedOne = 1 << kFixedBits;

/// Filter weights are the top bits of a coordinate's fraction.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;
constexpr int kWeightShift = kFixedBits - kWeightBits;

/// A texel column or row, and how much of the next one is mixed in.
struct Tap {
    int index;
    int weight;
};

/// A texture as the rasteriser reads it. Coordinates are in texels, with the first texel's centre at 0.
struct Sampler {
    /// Readable for one row and one texel past the end: neighbours of weight 0 are loaded too.
    const Pixel* texels = nullptr;
    int width = 0;
    int height = 0;
    /// All weight bits for bilinear filtering, none for point sampling.
    int weightMask = 0;

    int MaxU() const { return (width - 1) << kFixedBits; }
    int MaxV() const { return (height - 1) << kFixedBits; }
    Tap Column(Fixed u) const { return TapAt(std::clamp(int(u), 0, MaxU())); }
    Tap Row(Fixed v) const { return TapAt(std::clamp(int(v), 0, MaxV())); }
    const Pixel* RowTexels(int row) const { return texels + std::ptrdiff_t(row) * width; }

private:
    Tap TapAt(int clamped) const { return {clamped >> kFixedBits, clamped >> kWeightShift & weightMask}; }
};

/// The horizontal half of bilinear filtering; the result is scaled by `kWeightOne`.
constexpr int MixAcross(int left, int right, int weight) {
    return left * (kWeightOne - weight) + right * weight;
}

/// The vertical half: two results of `MixAcross` back to one channel.
constexpr int MixDown(int top, int bottom, int weight) {
    const int mixed = top + (((bottom - top) * weight + kWeightOne / 2) >> kWeightBits);
    return (mixed + kWeightOne / 2) >> kWeightBits;
}

inline Pixel Sample(const Sampler& sampler, Fixed u, Fixed v) {
    const Tap column = sampler.Column(u);
    const Tap row = sampler.Row(v);
    const Pixel* top = sampler.RowTexels(row.index) + column.index;
    const Pixel* bottom = top + sampler.width;
    return FromChannels([=](int c) {
        return MixDown(MixAcross(Channel(top[0], c), Channel(top[1], c), column.weight),
                       MixAcross(Channel(bottom[0], c), Channel(bottom[1], c), column.weight), row.weight);
    });
}

} // namespace larkmead::d3d9
