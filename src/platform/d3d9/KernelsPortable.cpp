#include "platform/d3d9/Kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

[[maybe_unused]] void Composite(BlendMode mode, const Block& block, Pixel color) {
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

[[gnu::flatten, maybe_unused]] void ModulateRow(const Pixel* a, const Pixel* b, int count, Pixel* out) {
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

#if defined(__SSE2__)

// Blending with SSE2 itself, which every x86-64 processor has; the compiler's vectors cannot say "all four
// pixels are opaque" cheaply. Elsewhere the generic versions above do.

namespace sse2 {

using Vector = __m128i;

Vector Load(const Pixel* from) {
    return _mm_loadu_si128(reinterpret_cast<const Vector*>(from));
}

void Store(Pixel* to, Vector value) {
    _mm_storeu_si128(reinterpret_cast<Vector*>(to), value);
}

struct Wide {
    Vector low;
    Vector high;
};

Wide Widen(Vector pixels) {
    const Vector zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(pixels, zero), _mm_unpackhi_epi8(pixels, zero)};
}

/// Each pixel's alpha in all four of its channels.
Wide WidenAlpha(Vector pixels) {
    const Vector alpha = _mm_srli_epi32(pixels, 24);
    const Vector twice = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    return {_mm_unpacklo_epi32(twice, twice), _mm_unpackhi_epi32(twice, twice)};
}

Vector MultiplyChannels(Vector a, Vector b) {
    const Vector product = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(product, _mm_set1_epi16(257));
}

Vector Modulate(Vector pixels, Wide factors) {
    const Wide wide = Widen(pixels);
    return _mm_packus_epi16(MultiplyChannels(wide.low, factors.low),
                            MultiplyChannels(wide.high, factors.high));
}

bool AllLanes(Vector comparison) {
    return _mm_movemask_epi8(comparison) == 0xFFFF;
}

template <BlendMode kMode>
Vector BlendVector(Vector source, Vector dest) {
    if (kMode == BlendMode::Copy)
        return source;
    if (kMode == BlendMode::Add)
        return _mm_adds_epu8(source, dest);
    if (kMode == BlendMode::StraightOver)
        source = Modulate(_mm_or_si128(source, _mm_set1_epi32(int(kAlphaBits))), WidenAlpha(source));
    const Vector inverted = _mm_xor_si128(source, _mm_set1_epi32(-1));
    return _mm_adds_epu8(source, Modulate(dest, WidenAlpha(inverted)));
}

/// Whether the blend leaves the destination as it is under all four pixels. A premultiplied pixel without
/// alpha still adds its colour; one that is not premultiplied does not.
template <BlendMode kMode>
bool IsEmpty(Vector pixels) {
    const Vector tested =
        kMode == BlendMode::StraightOver ? _mm_and_si128(pixels, _mm_set1_epi32(int(kAlphaBits))) : pixels;
    return AllLanes(_mm_cmpeq_epi32(tested, _mm_setzero_si128()));
}

/// The first one to three pixels, touching none after them.
Vector LoadPartial(const Pixel* from, int count) {
    if (count == 1)
        return _mm_cvtsi32_si128(int(from[0]));
    const Vector two = _mm_loadl_epi64(reinterpret_cast<const Vector*>(from));
    return count == 2 ? two : _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(int(from[2])));
}

void StorePartial(Pixel* to, Vector pixels, int count) {
    if (count == 1) {
        to[0] = Pixel(_mm_cvtsi128_si32(pixels));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<Vector*>(to), pixels);
    if (count == 3)
        to[2] = Pixel(_mm_cvtsi128_si32(_mm_unpackhi_epi64(pixels, pixels)));
}

/// How many rows ahead the destination is fetched. Draws land anywhere on a target bigger than the
/// processor's nearer caches, and a short row gives the processor no time to find the next one itself.
constexpr int kRowsAhead = 6;

void PrefetchRow(const Pixel* row, int width) {
    _mm_prefetch(reinterpret_cast<const char*>(row), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(row + width - 1), _MM_HINT_T0);
}

template <BlendMode kMode, bool kTinted>
void CompositeRows(const Block& block, Pixel color) {
    // Sprites and glyphs are mostly empty around, and tinting nothing gives nothing.
    constexpr bool kSkipsEmpty = kMode != BlendMode::Copy;
    constexpr bool kSkipsOpaque = kMode == BlendMode::Over || kMode == BlendMode::StraightOver;
    const Wide tint = Widen(_mm_set1_epi32(int(color)));
    const Vector alpha = _mm_set1_epi32(int(kAlphaBits));
    const int whole = block.width / 4 * 4;
    const int rest = block.width - whole;
    const bool prefetches = kMode != BlendMode::Copy && block.height > 1;
    if (prefetches)
        for (int y = 0; y < std::min(kRowsAhead, block.height); ++y)
            PrefetchRow(block.dest + y * block.destStride, block.width);

    for (int y = 0; y < block.height; ++y) {
        const Pixel* source = block.source + y * block.sourceStride;
        Pixel* dest = block.dest + y * block.destStride;
        if (prefetches && y + kRowsAhead < block.height)
            PrefetchRow(dest + kRowsAhead * block.destStride, block.width);
        for (int x = 0; x < whole; x += 4) {
            const Vector loaded = Load(source + x);
            if (kSkipsEmpty && IsEmpty<kMode>(loaded))
                continue;
            const Vector pixels = kTinted ? Modulate(loaded, tint) : loaded;
            if constexpr (kSkipsOpaque) {
                // Inside they are mostly opaque, which needs the destination no more than empty does.
                if (AllLanes(_mm_cmpeq_epi32(_mm_and_si128(pixels, alpha), alpha))) {
                    Store(dest + x, pixels);
                    continue;
                }
            }
            Store(dest + x, BlendVector<kMode>(pixels, Load(dest + x)));
        }
        if (rest > 0) {
            // Nothing past the end of the row is touched.
            const Vector loaded = LoadPartial(source + whole, rest);
            if (kSkipsEmpty && IsEmpty<kMode>(loaded))
                continue;
            const Vector pixels = kTinted ? Modulate(loaded, tint) : loaded;
            StorePartial(dest + whole, BlendVector<kMode>(pixels, LoadPartial(dest + whole, rest)), rest);
        }
    }
}

template <BlendMode kMode>
void CompositeAs(const Block& block, Pixel color) {
    if (color != kWhite)
        CompositeRows<kMode, true>(block, color);
    else if constexpr (kMode == BlendMode::Copy)
        CopyBlock(block);
    else
        CompositeRows<kMode, false>(block, color);
}

void Composite(BlendMode mode, const Block& block, Pixel color) {
    switch (mode) {
    case BlendMode::Copy:
        return CompositeAs<BlendMode::Copy>(block, color);
    case BlendMode::Over:
        return CompositeAs<BlendMode::Over>(block, color);
    case BlendMode::Add:
        return CompositeAs<BlendMode::Add>(block, color);
    case BlendMode::StraightOver:
        return CompositeAs<BlendMode::StraightOver>(block, color);
    }
}

void ModulateRow(const Pixel* a, const Pixel* b, int count, Pixel* out) {
    int x = 0;
    for (; x + 4 <= count; x += 4)
        Store(out + x, Modulate(Load(a + x), Widen(Load(b + x))));
    if (x < count)
        StorePartial(out + x, Modulate(LoadPartial(a + x, count - x), Widen(LoadPartial(b + x, count - x))),
                     count - x);
}

} // namespace sse2

#endif

} // namespace

const Kernels& PortableKernels() {
#if defined(__SSE2__)
    static constexpr Kernels kKernels = {sse2::Composite, sse2::ModulateRow, SampleLine,
                                         SamplePoints,    MixRowAcross,      MixRowsDown};
#else
    static constexpr Kernels kKernels = {Composite,    ModulateRow,  SampleLine,
                                         SamplePoints, MixRowAcross, MixRowsDown};
#endif
    return kKernels;
}

} // namespace larkmead::d3d9
