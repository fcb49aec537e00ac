#include "platform/d3d9/Kernels.h"

namespace larkmead::d3d9 {
namespace {

// Blending uses the compiler's generic vectors, which become whatever the processor has (SSE2, NEON).

/// Four pixels.
using Pixels [[gnu::vector_size(16)]] = Pixel;
constexpr int kLanes = sizeof(Pixels) / sizeof(Pixel);

/// Two channels of each of four pixels, with room to multiply them.
using Pairs [[gnu::vector_size(16)]] = std::uint16_t;

Pairs BlueAndRed(Pixels pixels) {
    return Pairs(pixels & 0x00FF00FF);
}

Pairs GreenAndAlpha(Pixels pixels) {
    return BlueAndRed(pixels >> 8);
}

Pixels Join(Pairs blueAndRed, Pairs greenAndAlpha) {
    return Pixels(blueAndRed) | Pixels(greenAndAlpha) << 8;
}

Pairs Multiply(Pairs a, Pairs b) {
    const Pairs product = a * b + 128;
    return (product + (product >> 8)) >> 8;
}

Pixels Multiply(Pixels a, Pixels b) {
    return Join(Multiply(BlueAndRed(a), BlueAndRed(b)), Multiply(GreenAndAlpha(a), GreenAndAlpha(b)));
}

Pixels MultiplyByAlphaOf(Pixels pixels, Pixels other) {
    const Pairs alpha = Pairs(other >> 24 | other >> 24 << 16);
    return Join(Multiply(BlueAndRed(pixels), alpha), Multiply(GreenAndAlpha(pixels), alpha));
}

Pixels Add(Pixels a, Pixels b) {
    using Bytes [[gnu::vector_size(16)]] = std::uint8_t;
    const Bytes room = ~Bytes(a);
    return Pixels(Bytes(a) + (Bytes(b) < room ? Bytes(b) : room));
}

/// out = combine(a, b) along a row, touching nothing past its end.
template <typename Function>
void CombineRow(const Pixel* a, const Pixel* b, int count, Pixel* out, Function combine) {
    const auto step = [=](int x, int lanes) {
        Pixels first{};
        Pixels second{};
        std::memcpy(&first, a + x, lanes * sizeof(Pixel));
        std::memcpy(&second, b + x, lanes * sizeof(Pixel));
        const Pixels result = combine(first, second);
        std::memcpy(out + x, &result, lanes * sizeof(Pixel));
    };
    int x = 0;
    for (; x + kLanes <= count; x += kLanes)
        step(x, kLanes);
    for (; x < count; ++x)
        step(x, 1);
}

/// What "over" leaves of four source pixels: all of them, none of them, or a mix.
enum class Cover { Whole, None, Mixed };

template <BlendMode kMode>
Cover CoverOf(Pixels source) {
    const Pixel all = source[0] & source[1] & source[2] & source[3];
    const Pixel any = source[0] | source[1] | source[2] | source[3];
    if (all >= kAlphaBits)
        return Cover::Whole;
    // A premultiplied pixel without alpha still adds its colour; one that is not premultiplied does not.
    if (kMode == BlendMode::StraightOver ? any < 0x01000000 : any == 0)
        return Cover::None;
    return Cover::Mixed;
}

template <BlendMode kMode>
[[gnu::flatten]] void CompositeRows(Block block, Pixel color) {
    const auto blend = [color](Pixels source, Pixels dest) {
        if (color != kWhite)
            source = Multiply(source, Pixels{} + color);
        if (kMode == BlendMode::Copy)
            return source;
        if (kMode == BlendMode::StraightOver)
            source = MultiplyByAlphaOf(source | kAlphaBits, source);
        return Add(source, kMode == BlendMode::Add ? dest : MultiplyByAlphaOf(dest, ~source));
    };
    constexpr bool kCanSkip = kMode == BlendMode::Over || kMode == BlendMode::StraightOver;
    for (int y = 0; y < block.height; ++y) {
        const Pixel* source = block.source + y * block.sourceStride;
        Pixel* dest = block.dest + y * block.destStride;
        int x = 0;
        if constexpr (kCanSkip) {
            // Sprites are mostly opaque inside and empty around; neither needs the destination read.
            for (; x + kLanes <= block.width; x += kLanes) {
                Pixels pixels;
                std::memcpy(&pixels, source + x, sizeof pixels);
                if (color != kWhite)
                    pixels = Multiply(pixels, Pixels{} + color);
                const Cover cover = CoverOf<kMode>(pixels);
                if (cover == Cover::None)
                    continue;
                if (cover == Cover::Mixed) {
                    Pixels under;
                    std::memcpy(&under, dest + x, sizeof under);
                    // The tint is applied already.
                    if (kMode == BlendMode::StraightOver)
                        pixels = MultiplyByAlphaOf(pixels | kAlphaBits, pixels);
                    pixels = Add(pixels, MultiplyByAlphaOf(under, ~pixels));
                }
                std::memcpy(dest + x, &pixels, sizeof pixels);
            }
        }
        CombineRow(source + x, dest + x, block.width - x, dest + x, blend);
    }
}

void Composite(BlendMode mode, const Block& block, Pixel color) {
    switch (mode) {
    case BlendMode::Copy:
        return color == kWhite ? CopyBlock(block) : CompositeRows<BlendMode::Copy>(block, color);
    case BlendMode::Over:
        return CompositeRows<BlendMode::Over>(block, color);
    case BlendMode::Add:
        return CompositeRows<BlendMode::Add>(block, color);
    case BlendMode::StraightOver:
        return CompositeRows<BlendMode::StraightOver>(block, color);
    }
}

[[gnu::flatten]] void ModulateRow(const Pixel* a, const Pixel* b, int count, Pixel* out) {
    CombineRow(a, b, count, out, [](Pixels first, Pixels second) { return Multiply(first, second); });
}

[[gnu::flatten]] void SampleLine(const Sampler& sampler, Ramp u, Ramp v, int count, Pixel* out) {
    for (int i = 0; i < count; ++i)
        out[i] = Sample(sampler, u.At(i), v.At(i));
}

[[gnu::flatten]] void SamplePoints(const Sampler& sampler, const Fixed* u, const Fixed* v, int count,
                                   Pixel* out) {
    for (int i = 0; i < count; ++i)
        out[i] = Sample(sampler, u[i], v[i]);
}

[[gnu::flatten]] void MixRowAcross(const Sampler& sampler, int row, Ramp u, int count, WidePixel* out) {
    const Pixel* texels = sampler.RowTexels(row);
    for (int i = 0; i < count; ++i) {
        const Tap column = sampler.Column(u.At(i));
        const auto mix = [column, left = texels[column.index], right = texels[column.index + 1]](int c) {
            return std::int16_t(MixAcross(Channel(left, c), Channel(right, c), column.weight));
        };
        out[i] = {{mix(0), mix(1), mix(2), mix(3)}};
    }
}

[[gnu::flatten]] void MixRowsDown(const WidePixel* top, const WidePixel* bottom, int weight, int count,
                                  Pixel* out) {
    for (int i = 0; i < count; ++i)
        out[i] =
            FromChannels([=](int c) { return MixDown(top[i].channels[c], bottom[i].channels[c], weight); });
}

} // namespace

const Kernels& PortableKernels() {
    static constexpr Kernels kKernels = {Composite,    ModulateRow,  SampleLine,
                                         SamplePoints, MixRowAcross, MixRowsDown};
    return kKernels;
}

} // namespace larkmead::d3d9
