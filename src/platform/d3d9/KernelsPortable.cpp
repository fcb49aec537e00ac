#include "platform/d3d9/Kernels.h"

#include <cstdint>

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

[[gnu::flatten, maybe_unused]] void SampleLine(const Sampler& sampler, Ramp u, Ramp v, int count,
                                               Pixel* out) {
    for (int i = 0; i < count; ++i)
        out[i] = Sample(sampler, u.At(i), v.At(i));
}

[[gnu::flatten, maybe_unused]] void SamplePoints(const Sampler& sampler, const Fixed* u, const Fixed* v,
                                                 int count, Pixel* out) {
    for (int i = 0; i < count; ++i)
        out[i] = Sample(sampler, u[i], v[i]);
}

[[gnu::flatten, maybe_unused]] void MixRowAcross(const Sampler& sampler, int row, Ramp u, int count,
                                                 WidePixel* out) {
    const Pixel* texels = sampler.RowTexels(row);
    for (int i = 0; i < count; ++i) {
        const Tap column = sampler.Column(u.At(i));
        const auto mix = [column, left = texels[column.index], right = texels[column.index + 1]](int c) {
            return std::int16_t(MixAcross(Channel(left, c), Channel(right, c), column.weight));
        };
        out[i] = {{mix(0), mix(1), mix(2), mix(3)}};
    }
}

[[gnu::flatten, maybe_unused]] void MixRowsDown(const WidePixel* top, const WidePixel* bottom, int weight,
                                                int count, Pixel* out) {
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

/// Rows narrower than this are blended straight through. In a glyph ink and gaps alternate too often for
/// the tests that pass over them to be guessed right, and the guesses cost more than the blending.
constexpr int kNarrowRow = 16;

/// How many rows ahead an additive draw fetches the texels and the destination under the columns it is at.
/// The rows of a sprite's spans start and end at other columns each, which the processor does not follow
/// as well as it follows whole rows.
constexpr int kAddRowsAhead = 2;

/// Adds the spans of non-zero texels, row by row. The vectors start where the destination is aligned to a
/// whole vector, so that none splits a cache line: the texels left of a span are zero and add nothing, and
/// where the block starts too late for that the first one to three pixels are done alone. The last vector
/// may run on over empty texels, and is cut short only where it would leave the block. Each step of the
/// main loop covers 64 bytes of the destination and fetches the texels and the destination `kAddRowsAhead`
/// rows below them.
template <bool kTinted>
void AddSpans(const Block& block, Pixel color) {
    const Wide tint = Widen(_mm_set1_epi32(int(color)));
    const auto tinted = [&tint](Vector pixels) { return kTinted ? Modulate(pixels, tint) : pixels; };
    const auto add = [&tinted](const Pixel* source, Pixel* dest) {
        Vector* to = reinterpret_cast<Vector*>(dest);
        _mm_store_si128(to, _mm_adds_epu8(tinted(Load(source)), _mm_load_si128(to)));
    };
    const Block rows = block;
    for (int y = 0; y < rows.height; ++y) {
        const Pixel* source = rows.source + y * rows.sourceStride;
        Pixel* dest = rows.dest + y * rows.destStride;
        const bool ahead = y + kAddRowsAhead < rows.height;
        const std::ptrdiff_t sourceAhead = ahead ? kAddRowsAhead * rows.sourceStride : 0;
        const std::ptrdiff_t destAhead = ahead ? kAddRowsAhead * rows.destStride : 0;
        const RowSpan span = rows.sourceSpans[y];
        int x = std::max(span.left - rows.sourceColumn, 0);
        const int end = std::min(span.right - rows.sourceColumn, rows.width);
        if (x >= end)
            continue;
        const int misaligned = int(reinterpret_cast<std::uintptr_t>(dest + x) / sizeof(Pixel) % 4);
        if (misaligned <= x) {
            x -= misaligned;
        } else {
            const int count = std::min(4 - misaligned, end - x);
            const Vector pixels = tinted(LoadPartial(source + x, count));
            StorePartial(dest + x, _mm_adds_epu8(pixels, LoadPartial(dest + x, count)), count);
            x += 4 - misaligned;
        }
        for (const int stop = std::min(end, rows.width - 15); x < stop; x += 16) {
            _mm_prefetch(reinterpret_cast<const char*>(source + sourceAhead + x), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(dest + destAhead + x), _MM_HINT_T0);
            add(source + x, dest + x);
            add(source + x + 4, dest + x + 4);
            add(source + x + 8, dest + x + 8);
            add(source + x + 12, dest + x + 12);
        }
        for (const int stop = std::min(end, rows.width - 3); x < stop; x += 4)
            add(source + x, dest + x);
        if (x < end) {
            const int count = rows.width - x;
            const Vector pixels = tinted(LoadPartial(source + x, count));
            StorePartial(dest + x, _mm_adds_epu8(pixels, LoadPartial(dest + x, count)), count);
        }
    }
}

template <BlendMode kMode, bool kTinted, bool kTests>
void CompositeRows(const Block& block, Pixel color) {
    // Sprites and glyphs are mostly empty around, and tinting nothing gives nothing.
    constexpr bool kSkipsEmpty = kTests && kMode != BlendMode::Copy;
    constexpr bool kSkipsOpaque = kTests && (kMode == BlendMode::Over || kMode == BlendMode::StraightOver);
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
        if constexpr (kMode == BlendMode::Add) {
            // Adding nothing leaves the destination, so inside the row there is no need to test for it: only
            // the empty ends around a sprite are passed over.
            int x = 0;
            int end = whole;
            while (x < end && IsEmpty<kMode>(Load(source + x)))
                x += 4;
            while (end > x && IsEmpty<kMode>(Load(source + end - 4)))
                end -= 4;
            for (; x < end; x += 4) {
                const Vector pixels = kTinted ? Modulate(Load(source + x), tint) : Load(source + x);
                Store(dest + x, _mm_adds_epu8(pixels, Load(dest + x)));
            }
        } else {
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

/// How far ahead narrow rows are fetched: a glyph has so little work in a row that all of its rows are
/// asked for at once.
constexpr int kNarrowRowsAhead = 16;

/// One row of those below, `last` + 4 pixels wide.
template <BlendMode kMode, bool kTinted>
[[gnu::always_inline]] inline void CompositeNarrowRow(const Pixel* source, Pixel* dest, int last, Wide tint) {
    const auto blended = [tint](const Pixel* from, const Pixel* to) {
        const Vector loaded = Load(from);
        return BlendVector<kMode>(kTinted ? Modulate(loaded, tint) : loaded, Load(to));
    };
    const Vector end = blended(source + last, dest + last);
    for (int x = 0; x < last; x += 4)
        Store(dest + x, blended(source + x, dest + x));
    Store(dest + last, end);
}

/// Rows of one to four vectors, such as a glyph's. The last vector ends at the end of the row and may overlap
/// the one before; all are blended from the destination as it was, so the pixels they share come out the
/// same from either, and no partial loads and stores are needed.
template <BlendMode kMode, bool kTinted>
void CompositeNarrowRows(const Block& block, Pixel color) {
    const Wide tint = Widen(_mm_set1_epi32(int(color)));
    const int width = block.width;
    const int last = width - 4;
    const std::ptrdiff_t sourceStride = block.sourceStride;
    const std::ptrdiff_t destStride = block.destStride;
    const Pixel* source = block.source;
    Pixel* dest = block.dest;
    const int height = block.height;
    for (int y = 0; y < std::min(kNarrowRowsAhead, height); ++y)
        PrefetchRow(dest + y * destStride, width);

    int y = 0;
    for (; y + kNarrowRowsAhead < height; ++y, source += sourceStride, dest += destStride) {
        PrefetchRow(dest + kNarrowRowsAhead * destStride, width);
        CompositeNarrowRow<kMode, kTinted>(source, dest, last, tint);
    }
    for (; y < height; ++y, source += sourceStride, dest += destStride)
        CompositeNarrowRow<kMode, kTinted>(source, dest, last, tint);
}

template <BlendMode kMode, bool kTinted>
void CompositeTinted(const Block& block, Pixel color) {
    constexpr bool kOver = kMode == BlendMode::Over || kMode == BlendMode::StraightOver;
    if (kMode == BlendMode::Add && block.sourceSpans)
        AddSpans<kTinted>(block, color);
    else if (kOver && block.width >= 4 && block.width < kNarrowRow)
        CompositeNarrowRows<kMode, kTinted>(block, color);
    else if (kOver && block.width < kNarrowRow)
        CompositeRows<kMode, kTinted, false>(block, color);
    else
        CompositeRows<kMode, kTinted, true>(block, color);
}

template <BlendMode kMode>
void CompositeAs(const Block& block, Pixel color) {
    if (color != kWhite)
        CompositeTinted<kMode, true>(block, color);
    else if constexpr (kMode == BlendMode::Copy)
        CopyBlock(block);
    else
        CompositeTinted<kMode, false>(block, color);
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

// Bilinear filtering, four pixels at a time. SSE2 multiplies only 16-bit numbers, so each texel row is
// widened to 16 bits a channel, and the rounding multiplication of SSSE3 is made of the high and low halves.

/// A row of mixed pixels holds four 16-bit channels a pixel, as `MixAcross` gives them, two pixels a vector.

/// Four times `Tap`.
struct Taps {
    Vector indices;
    Vector weights;
};

/// SSE2 has no 32-bit minimum and maximum.
Vector Clamp(Vector numbers, int max) {
    const Vector limit = _mm_set1_epi32(max);
    numbers = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), numbers), numbers);
    const Vector over = _mm_cmpgt_epi32(numbers, limit);
    return _mm_or_si128(_mm_and_si128(over, limit), _mm_andnot_si128(over, numbers));
}

Taps TapsAt(Vector coordinates, int max, int weightMask) {
    const Vector clamped = Clamp(coordinates, max);
    return {_mm_srli_epi32(clamped, kFixedBits),
            _mm_and_si128(_mm_srli_epi32(clamped, kWeightShift), _mm_set1_epi32(weightMask))};
}

Vector FirstCoordinates(Ramp ramp) {
    return _mm_setr_epi32(int(ramp.At(0)), int(ramp.At(1)), int(ramp.At(2)), int(ramp.At(3)));
}

Vector NextCoordinates(Vector coordinates, Ramp ramp) {
    return _mm_add_epi32(coordinates, _mm_set1_epi32(int(ramp.step * 4)));
}

/// For pixel `kLane` of four: (1 - weight) in the four channels of the left texel, weight in those of the
/// right one.
template <int kLane>
Vector WeightsAcross(Vector weights) {
    const Vector pairs =
        _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(kWeightOne), weights), _mm_slli_epi32(weights, 16));
    const Vector lane = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(kLane, kLane, kLane, kLane));
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lane, 0x00), 0x55);
}

/// Two texels, each with its right neighbour, mixed across.
Vector MixTwoAcross(const Pixel* first, const Pixel* second, Vector firstWeights, Vector secondWeights) {
    const Vector zero = _mm_setzero_si128();
    const Vector a = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const Vector*>(first)), zero), firstWeights);
    const Vector b = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const Vector*>(second)), zero), secondWeights);
    return _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
}

/// Four texels at `offsets`, mixed across: pixels 0 and 1, then 2 and 3.
Wide MixAcross(const Pixel* texels, const std::uint32_t* offsets, Vector weights) {
    return {MixTwoAcross(texels + offsets[0], texels + offsets[1], WeightsAcross<0>(weights),
                         WeightsAcross<1>(weights)),
            MixTwoAcross(texels + offsets[2], texels + offsets[3], WeightsAcross<2>(weights),
                         WeightsAcross<3>(weights))};
}

/// (difference * weight + 64) >> 7, the weight given as weight << 8 in 16 bits.
Vector ScaleDifference(Vector difference, Vector weights) {
    const Vector high = _mm_mulhi_epi16(difference, weights);
    const Vector low = _mm_mullo_epi16(difference, weights);
    const Vector carry = _mm_srli_epi16(_mm_add_epi16(_mm_srli_epi16(low, 14), _mm_set1_epi16(1)), 1);
    return _mm_add_epi16(_mm_slli_epi16(high, 1), carry);
}

Vector MixTwoDown(Vector top, Vector bottom, Vector weights) {
    const Vector mixed = _mm_add_epi16(top, ScaleDifference(_mm_sub_epi16(bottom, top), weights));
    return _mm_srli_epi16(_mm_add_epi16(mixed, _mm_set1_epi16(kWeightOne / 2)), kWeightBits);
}

Vector MixDown(const Wide& top, const Wide& bottom, Vector firstWeights, Vector secondWeights) {
    return _mm_packus_epi16(MixTwoDown(top.low, bottom.low, firstWeights),
                            MixTwoDown(top.high, bottom.high, secondWeights));
}

Vector SampleVector(const Sampler& sampler, Vector u, Vector v) {
    const Taps columns = TapsAt(u, sampler.MaxU(), sampler.weightMask);
    const Taps rows = TapsAt(v, sampler.MaxV(), sampler.weightMask);
    alignas(16) std::uint32_t offsets[4];
    _mm_store_si128(
        reinterpret_cast<Vector*>(offsets),
        _mm_add_epi32(_mm_madd_epi16(rows.indices, _mm_set1_epi32(sampler.width)), columns.indices));
    // The row weights of pixels 0 and 1, and of 2 and 3, in all four channels of each.
    const Vector down = _mm_slli_epi32(rows.weights, 15 - kWeightBits);
    const Vector firstDown = _mm_shufflehi_epi16(
        _mm_shufflelo_epi16(_mm_shuffle_epi32(down, _MM_SHUFFLE(1, 1, 0, 0)), 0x00), 0x00);
    const Vector secondDown = _mm_shufflehi_epi16(
        _mm_shufflelo_epi16(_mm_shuffle_epi32(down, _MM_SHUFFLE(3, 3, 2, 2)), 0x00), 0x00);
    return MixDown(MixAcross(sampler.texels, offsets, columns.weights),
                   MixAcross(sampler.texels + sampler.width, offsets, columns.weights), firstDown,
                   secondDown);
}

// The kernels copy their sampler so that the compiler knows the stores leave it alone.

void SampleLine(const Sampler& shared, Ramp u, Ramp v, int count, Pixel* out) {
    const Sampler sampler = shared;
    Vector us = FirstCoordinates(u);
    Vector vs = FirstCoordinates(v);
    for (int x = 0; x < count; x += 4) {
        Store(out + x, SampleVector(sampler, us, vs));
        us = NextCoordinates(us, u);
        vs = NextCoordinates(vs, v);
    }
}

void SamplePoints(const Sampler& shared, const Fixed* u, const Fixed* v, int count, Pixel* out) {
    const Sampler sampler = shared;
    for (int x = 0; x < count; x += 4)
        Store(out + x, SampleVector(sampler, Load(u + x), Load(v + x)));
}

void MixRowAcross(const Sampler& shared, int row, Ramp u, int count, WidePixel* out) {
    const Sampler sampler = shared;
    Vector us = FirstCoordinates(u);
    for (int x = 0; x < count; x += 4) {
        const Taps columns = TapsAt(us, sampler.MaxU(), sampler.weightMask);
        alignas(16) std::uint32_t offsets[4];
        _mm_store_si128(reinterpret_cast<Vector*>(offsets), columns.indices);
        const auto mixed = MixAcross(sampler.RowTexels(row), offsets, columns.weights);
        _mm_storeu_si128(reinterpret_cast<Vector*>(out + x), mixed.low);
        _mm_storeu_si128(reinterpret_cast<Vector*>(out + x + 2), mixed.high);
        us = NextCoordinates(us, u);
    }
}

void MixRowsDown(const WidePixel* top, const WidePixel* bottom, int weight, int count, Pixel* out) {
    const Vector weights = _mm_set1_epi16(std::int16_t(weight << 8));
    const auto load = [](const WidePixel* from) {
        return Wide{_mm_loadu_si128(reinterpret_cast<const Vector*>(from)),
                    _mm_loadu_si128(reinterpret_cast<const Vector*>(from + 2))};
    };
    for (int x = 0; x < count; x += 4)
        Store(out + x, MixDown(load(top + x), load(bottom + x), weights, weights));
}

} // namespace sse2

#endif

} // namespace

const Kernels& PortableKernels() {
#if defined(__SSE2__)
    static constexpr Kernels kKernels = {sse2::Composite,    sse2::ModulateRow,  sse2::SampleLine,
                                         sse2::SamplePoints, sse2::MixRowAcross, sse2::MixRowsDown};
#else
    static constexpr Kernels kKernels = {Composite,    ModulateRow,  SampleLine,
                                         SamplePoints, MixRowAcross, MixRowsDown};
#endif
    return kKernels;
}

} // namespace larkmead::d3d9
