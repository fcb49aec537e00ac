#include "platform/d3d9/Kernels.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

// Only these functions are compiled for AVX2, so the program still starts on a processor without it.
#define AVX2 [[gnu::target("avx2")]]
#define AVX2_INLINE [[gnu::target("avx2"), gnu::always_inline]] inline

namespace larkmead::d3d9 {
namespace {

/// Eight pixels, or eight 32-bit numbers.
using Vector = __m256i;
constexpr int kLanes = 8;
static_assert(kLanes <= kScratchPadding);

/// Eight pixels at 16 bits a channel, in the order that unpacking gives and packing undoes: pixels 0, 1, 4
/// and 5 in `low`, 2, 3, 6 and 7 in `high`.
struct Wide {
    Vector low;
    Vector high;
};

AVX2_INLINE Vector Load(const void* from) {
    return _mm256_loadu_si256(static_cast<const Vector*>(from));
}

AVX2_INLINE void Store(void* to, Vector value) {
    _mm256_storeu_si256(static_cast<Vector*>(to), value);
}

AVX2_INLINE Vector Broadcast(std::uint32_t value) {
    return _mm256_set1_epi32(int(value));
}

AVX2_INLINE Vector BothHalves(__m128i half) {
    return _mm256_broadcastsi128_si256(half);
}

AVX2_INLINE Vector LaneNumbers() {
    return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
}

/// The mask for the last, partial vector of a row.
AVX2_INLINE Vector FirstLanes(int count) {
    return _mm256_cmpgt_epi32(Broadcast(count), LaneNumbers());
}

AVX2_INLINE Vector LoadMasked(const Pixel* from, Vector mask) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(from), mask);
}

// Modulating and blending

AVX2_INLINE Wide Widen(Vector pixels) {
    const Vector zero = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(pixels, zero), _mm256_unpackhi_epi8(pixels, zero)};
}

/// Each pixel's alpha in all four of its channels.
AVX2_INLINE Wide WidenAlpha(Vector pixels) {
    constexpr char Z = -1; // gives a zero byte
    const Vector low = BothHalves(_mm_setr_epi8(3, Z, 3, Z, 3, Z, 3, Z, 7, Z, 7, Z, 7, Z, 7, Z));
    const Vector high = BothHalves(_mm_setr_epi8(11, Z, 11, Z, 11, Z, 11, Z, 15, Z, 15, Z, 15, Z, 15, Z));
    return {_mm256_shuffle_epi8(pixels, low), _mm256_shuffle_epi8(pixels, high)};
}

AVX2_INLINE Vector MultiplyChannels(Vector a, Vector b) {
    const Vector product = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(product, _mm256_set1_epi16(257));
}

AVX2_INLINE Vector Modulate(Vector pixels, Wide factors) {
    const Wide wide = Widen(pixels);
    return _mm256_packus_epi16(MultiplyChannels(wide.low, factors.low),
                               MultiplyChannels(wide.high, factors.high));
}

template <BlendMode kMode>
AVX2_INLINE Vector BlendVector(Vector source, Vector dest) {
    if (kMode == BlendMode::Copy)
        return source;
    if (kMode == BlendMode::Add)
        return _mm256_adds_epu8(source, dest);
    if (kMode == BlendMode::StraightOver)
        source = Modulate(_mm256_or_si256(source, Broadcast(kAlphaBits)), WidenAlpha(source));
    const Vector inverted = _mm256_xor_si256(source, Broadcast(kWhite));
    return _mm256_adds_epu8(source, Modulate(dest, WidenAlpha(inverted)));
}

template <bool kTinted>
AVX2_INLINE Vector Tinted(Vector pixels, Wide tint) {
    return kTinted ? Modulate(pixels, tint) : pixels;
}

/// Whether the blend leaves the destination as it is under all of these pixels. A premultiplied pixel
/// without alpha still adds its colour; one that is not premultiplied does not.
template <BlendMode kMode>
AVX2_INLINE bool IsEmpty(Vector pixels) {
    return kMode == BlendMode::StraightOver ? _mm256_testz_si256(pixels, Broadcast(kAlphaBits))
                                            : _mm256_testz_si256(pixels, pixels);
}

/// How many rows ahead the destination is fetched. Draws land anywhere on a target bigger than the
/// processor's nearer caches, and a short row gives the processor no time to find the next one itself.
constexpr int kRowsAhead = 6;

AVX2_INLINE void PrefetchRow(const Pixel* row, int width) {
    _mm_prefetch(reinterpret_cast<const char*>(row), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(row + width - 1), _MM_HINT_T0);
}

/// Rows narrower than this are blended straight through. In a glyph ink and gaps alternate too often for
/// the tests that pass over them to be guessed right, and the guesses cost more than the blending.
constexpr int kNarrowRow = 2 * kLanes;

/// How many rows ahead an additive draw fetches the texels and the destination under the columns it is at.
/// The rows of a sprite's spans start and end at other columns each, which the processor does not follow
/// as well as it follows whole rows.
constexpr int kAddRowsAhead = 2;

/// Adds the spans of non-zero texels, row by row. The vectors start where the destination is aligned to a
/// whole vector, so that none splits a cache line: the texels left of a span are zero and add nothing, and
/// where the block starts too late for that the first vector is masked. The last one may run on over empty
/// texels, and is masked only where it would leave the block. Each step of the main loop covers 64 bytes of
/// the destination and fetches the texels and the destination `kAddRowsAhead` rows below them.
template <bool kTinted>
AVX2 void AddSpans(Block block, Pixel color) {
    const Wide tint = Widen(Broadcast(color));
    const int width = block.width;
    for (int y = 0; y < block.height; ++y) {
        const Pixel* source = block.source + y * block.sourceStride;
        Pixel* dest = block.dest + y * block.destStride;
        const bool ahead = y + kAddRowsAhead < block.height;
        const std::ptrdiff_t sourceAhead = ahead ? kAddRowsAhead * block.sourceStride : 0;
        const std::ptrdiff_t destAhead = ahead ? kAddRowsAhead * block.destStride : 0;
        const RowSpan span = block.sourceSpans[y];
        int x = std::max(span.left - block.sourceColumn, 0);
        const int end = std::min(span.right - block.sourceColumn, width);
        if (x >= end)
            continue;
        const int misaligned = int(reinterpret_cast<std::uintptr_t>(dest + x) / sizeof(Pixel) % kLanes);
        if (misaligned <= x) {
            x -= misaligned;
        } else {
            // The lanes from `misaligned` to the end of the span, of a vector that starts before the block.
            const Vector lanes =
                _mm256_andnot_si256(FirstLanes(misaligned), FirstLanes(misaligned + end - x));
            const Pixel* from = source + x - misaligned;
            Pixel* to = dest + x - misaligned;
            _mm256_maskstore_epi32(
                reinterpret_cast<int*>(to), lanes,
                _mm256_adds_epu8(Tinted<kTinted>(LoadMasked(from, lanes), tint), LoadMasked(to, lanes)));
            x += kLanes - misaligned;
        }
        for (const int stop = std::min(end, width - 2 * kLanes + 1); x < stop; x += 2 * kLanes) {
            _mm_prefetch(reinterpret_cast<const char*>(source + sourceAhead + x), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(dest + destAhead + x), _MM_HINT_T0);
            Vector* to = reinterpret_cast<Vector*>(dest + x);
            const Vector first = Tinted<kTinted>(Load(source + x), tint);
            const Vector second = Tinted<kTinted>(Load(source + x + kLanes), tint);
            _mm256_store_si256(to, _mm256_adds_epu8(first, _mm256_load_si256(to)));
            _mm256_store_si256(to + 1, _mm256_adds_epu8(second, _mm256_load_si256(to + 1)));
        }
        for (const int stop = std::min(end, width - kLanes + 1); x < stop; x += kLanes) {
            Vector* to = reinterpret_cast<Vector*>(dest + x);
            _mm256_store_si256(
                to, _mm256_adds_epu8(Tinted<kTinted>(Load(source + x), tint), _mm256_load_si256(to)));
        }
        if (x < end) {
            const Vector lanes = FirstLanes(width - x);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(dest + x), lanes,
                                   _mm256_adds_epu8(Tinted<kTinted>(LoadMasked(source + x, lanes), tint),
                                                    LoadMasked(dest + x, lanes)));
        }
    }
}

template <BlendMode kMode, bool kTinted, bool kTests>
AVX2 void CompositeRows(Block block, Pixel color) {
    // Sprites and glyphs are mostly empty around, and tinting nothing gives nothing.
    constexpr bool kSkipsEmpty = kTests && kMode != BlendMode::Copy;
    constexpr bool kSkipsOpaque = kTests && (kMode == BlendMode::Over || kMode == BlendMode::StraightOver);
    const Wide tint = Widen(Broadcast(color));
    const int whole = block.width / kLanes * kLanes;
    const Vector rest = FirstLanes(block.width - whole);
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
                x += kLanes;
            while (end > x && IsEmpty<kMode>(Load(source + end - kLanes)))
                end -= kLanes;
            for (; x < end; x += kLanes) {
                const Vector pixels = kTinted ? Modulate(Load(source + x), tint) : Load(source + x);
                Store(dest + x, _mm256_adds_epu8(pixels, Load(dest + x)));
            }
        } else {
            for (int x = 0; x < whole; x += kLanes) {
                const Vector loaded = Load(source + x);
                if (kSkipsEmpty && IsEmpty<kMode>(loaded))
                    continue;
                const Vector pixels = kTinted ? Modulate(loaded, tint) : loaded;
                if constexpr (kSkipsOpaque) {
                    // Inside they are mostly opaque, which needs the destination no more than empty does.
                    if (_mm256_testc_si256(pixels, Broadcast(kAlphaBits))) {
                        Store(dest + x, pixels);
                        continue;
                    }
                }
                Store(dest + x, BlendVector<kMode>(pixels, Load(dest + x)));
            }
        }
        if (whole < block.width) {
            const Vector pixels = LoadMasked(source + whole, rest);
            if (kSkipsEmpty && IsEmpty<kMode>(pixels))
                continue;
            const Vector blended =
                BlendVector<kMode>(kTinted ? Modulate(pixels, tint) : pixels, LoadMasked(dest + whole, rest));
            _mm256_maskstore_epi32(reinterpret_cast<int*>(dest + whole), rest, blended);
        }
    }
}

/// How far ahead narrow rows are fetched: a glyph has so little work in a row that all of its rows are
/// asked for at once.
constexpr int kNarrowRowsAhead = 16;

/// Asks for the first rows of a narrow block, and says from which row on more are to be asked for as the
/// rows are done: none for a block as short as a glyph.
AVX2_INLINE int PrefetchNarrowRows(const Block& block) {
    const int rows = std::min(kNarrowRowsAhead, block.height);
    const Pixel* row = block.dest;
    const std::ptrdiff_t last = block.width - 1;
#pragma GCC unroll 4
    for (int y = 0; y < rows; ++y, row += block.destStride) {
        _mm_prefetch(reinterpret_cast<const char*>(row), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(row + last), _MM_HINT_T0);
    }
    return block.height - kNarrowRowsAhead;
}

/// One row of those below, `second` + 8 pixels wide.
template <BlendMode kMode, bool kTinted>
AVX2_INLINE void CompositeNarrowRow(const Pixel* source, Pixel* dest, int second, Wide tint) {
    const Vector first = BlendVector<kMode>(Tinted<kTinted>(Load(source), tint), Load(dest));
    const Vector last = BlendVector<kMode>(Tinted<kTinted>(Load(source + second), tint), Load(dest + second));
    Store(dest, first);
    Store(dest + second, last);
}

/// Rows of one to two vectors, such as a glyph's. The second vector ends at the end of the row and may
/// overlap the first; both are blended from the destination as it was, so the pixels they share come out
/// the same from either, and no masked loads and stores are needed.
template <BlendMode kMode, bool kTinted>
AVX2 void CompositeNarrowRows(const Block& block, Pixel color) {
    const Wide tint = Widen(Broadcast(color));
    const int width = block.width;
    const int second = width - kLanes;
    const std::ptrdiff_t sourceStride = block.sourceStride;
    const std::ptrdiff_t destStride = block.destStride;
    const Pixel* source = block.source;
    Pixel* dest = block.dest;
    const int height = block.height;
    int y = 0;
    for (const int fetching = PrefetchNarrowRows(block); y < fetching; ++y) {
        PrefetchRow(dest + kNarrowRowsAhead * destStride, width);
        CompositeNarrowRow<kMode, kTinted>(source, dest, second, tint);
        source += sourceStride;
        dest += destStride;
    }
    for (; y < height; ++y) {
        CompositeNarrowRow<kMode, kTinted>(source, dest, second, tint);
        source += sourceStride;
        dest += destStride;
    }
}

AVX2_INLINE Vector LoadHalves(const Pixel* low, const Pixel* high) {
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(high), reinterpret_cast<const __m128i*>(low));
}

/// Two rows of those below, `tail` + 4 pixels wide each, a stride apart.
template <BlendMode kMode, bool kTinted>
AVX2_INLINE void CompositeRowPair(const Pixel* source, std::ptrdiff_t sourceStride, Pixel* dest,
                                  std::ptrdiff_t destStride, int tail, Wide tint) {
    const Vector first = BlendVector<kMode>(Tinted<kTinted>(Load(source), tint), Load(dest));
    const Vector next =
        BlendVector<kMode>(Tinted<kTinted>(Load(source + sourceStride), tint), Load(dest + destStride));
    const Vector tails =
        BlendVector<kMode>(Tinted<kTinted>(LoadHalves(source + tail, source + sourceStride + tail), tint),
                           LoadHalves(dest + tail, dest + destStride + tail));
    Store(dest, first);
    Store(dest + destStride, next);
    _mm256_storeu2_m128i(reinterpret_cast<__m128i*>(dest + destStride + tail),
                         reinterpret_cast<__m128i*>(dest + tail), tails);
}

/// Rows of more than one vector and at most one and a half, such as most glyphs'. Each row's last half
/// vector, which may overlap its first vector as in `CompositeNarrowRows`, shares one vector with the next
/// row's.
template <BlendMode kMode, bool kTinted>
AVX2 void CompositeRowPairs(const Block& block, Pixel color) {
    constexpr int kHalf = kLanes / 2;
    const Wide tint = Widen(Broadcast(color));
    const int width = block.width;
    const int tail = width - kHalf;
    const std::ptrdiff_t sourceStride = block.sourceStride;
    const std::ptrdiff_t destStride = block.destStride;
    const Pixel* source = block.source;
    Pixel* dest = block.dest;
    const int height = block.height;
    int y = 0;
    for (const int fetching = PrefetchNarrowRows(block); y + 1 < height && y < fetching; y += 2) {
        for (int ahead = kNarrowRowsAhead; ahead < kNarrowRowsAhead + 2; ++ahead)
            if (y + ahead < height)
                PrefetchRow(dest + ahead * destStride, width);
        CompositeRowPair<kMode, kTinted>(source, sourceStride, dest, destStride, tail, tint);
        source += 2 * sourceStride;
        dest += 2 * destStride;
    }
    for (; y + 1 < height; y += 2) {
        CompositeRowPair<kMode, kTinted>(source, sourceStride, dest, destStride, tail, tint);
        source += 2 * sourceStride;
        dest += 2 * destStride;
    }
    if (y < height) {
        const Vector first = BlendVector<kMode>(Tinted<kTinted>(Load(source), tint), Load(dest));
        const Vector tails =
            BlendVector<kMode>(Tinted<kTinted>(LoadHalves(source + tail, source + tail), tint),
                               LoadHalves(dest + tail, dest + tail));
        Store(dest, first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + tail), _mm256_castsi256_si128(tails));
    }
}

template <BlendMode kMode, bool kTinted>
void CompositeTinted(const Block& block, Pixel color) {
    constexpr bool kOver = kMode == BlendMode::Over || kMode == BlendMode::StraightOver;
    if (kMode == BlendMode::Add && block.sourceSpans)
        AddSpans<kTinted>(block, color);
    else if (kOver && block.width < kLanes)
        CompositeRows<kMode, kTinted, false>(block, color);
    else if (kOver && block.width > kLanes && block.width <= kLanes + kLanes / 2)
        CompositeRowPairs<kMode, kTinted>(block, color);
    else if (kOver && block.width < kNarrowRow)
        CompositeNarrowRows<kMode, kTinted>(block, color);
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

AVX2 void ModulateRow(const Pixel* a, const Pixel* b, int count, Pixel* out) {
    int x = 0;
    for (; x + kLanes <= count; x += kLanes)
        Store(out + x, Modulate(Load(a + x), Widen(Load(b + x))));
    if (x < count) {
        const Vector rest = FirstLanes(count - x);
        Store(out + x, Modulate(LoadMasked(a + x, rest), Widen(LoadMasked(b + x, rest))));
    }
}

// Bilinear filtering
//
// The instruction that multiplies and adds pairs of bytes wants one side signed, and a weight of 128 is
// not. So the texels are moved down by 128 on the way in and back up on the way out.

constexpr Pixel kSignBits = 0x80808080;

/// Eight times `Tap`.
struct Taps {
    Vector indices;
    Vector weights;
};

AVX2_INLINE Taps TapsAt(Vector coordinates, int max, int weightMask) {
    const Vector clamped =
        _mm256_min_epi32(_mm256_max_epi32(coordinates, _mm256_setzero_si256()), Broadcast(max));
    return {_mm256_srli_epi32(clamped, kFixedBits),
            _mm256_and_si256(_mm256_srli_epi32(clamped, kWeightShift), Broadcast(weightMask))};
}

AVX2_INLINE Vector FirstCoordinates(Ramp ramp) {
    return _mm256_add_epi32(Broadcast(ramp.start), _mm256_mullo_epi32(Broadcast(ramp.step), LaneNumbers()));
}

AVX2_INLINE Vector NextCoordinates(Vector coordinates, Ramp ramp) {
    return _mm256_add_epi32(coordinates, Broadcast(ramp.step * kLanes));
}

/// Gives all four channels of each pixel the 16-bit number in its lane.
AVX2_INLINE Wide Spread(Vector numbers) {
    const Vector twice = _mm256_or_si256(numbers, _mm256_slli_epi32(numbers, 16));
    return {_mm256_unpacklo_epi32(twice, twice), _mm256_unpackhi_epi32(twice, twice)};
}

/// The byte pairs (1 - weight, weight).
AVX2_INLINE Wide WeightsAcross(Vector weights) {
    return Spread(
        _mm256_or_si256(_mm256_sub_epi32(Broadcast(kWeightOne), weights), _mm256_slli_epi32(weights, 8)));
}

/// The weights as fractions of 2^15, for the rounding multiplication.
AVX2_INLINE Wide WeightsDown(Vector weights) {
    return Spread(_mm256_slli_epi32(weights, 15 - kWeightBits));
}

/// Two texels, each with its right neighbour. Plain loads beat the gather instructions on most processors.
AVX2_INLINE __m128i LoadPairs(const Pixel* texels, const std::uint32_t* offsets) {
    return _mm_unpacklo_epi64(_mm_loadu_si64(texels + offsets[0]), _mm_loadu_si64(texels + offsets[1]));
}

/// One half of a `Wide`: the pixels at `offsets` 0, 1, 4 and 5.
AVX2_INLINE Vector MixHalfAcross(const Pixel* texels, const std::uint32_t* offsets, Vector weights) {
    const Vector pairs = _mm256_setr_m128i(LoadPairs(texels, offsets), LoadPairs(texels, offsets + 4));
    const Vector channelByChannel =
        BothHalves(_mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
    const Vector sideBySide = _mm256_shuffle_epi8(pairs, channelByChannel);
    return _mm256_maddubs_epi16(weights, _mm256_xor_si256(sideBySide, Broadcast(kSignBits)));
}

AVX2_INLINE Wide MixAcross(const Pixel* texels, const std::uint32_t* offsets, Wide weights) {
    return {MixHalfAcross(texels, offsets, weights.low), MixHalfAcross(texels, offsets + 2, weights.high)};
}

AVX2_INLINE Vector MixHalfDown(Vector top, Vector bottom, Vector weights) {
    const Vector mixed = _mm256_add_epi16(top, _mm256_mulhrs_epi16(_mm256_sub_epi16(bottom, top), weights));
    return _mm256_mulhrs_epi16(mixed, _mm256_set1_epi16(1 << (15 - kWeightBits)));
}

AVX2_INLINE Vector MixDown(Wide top, Wide bottom, Wide weights) {
    const Vector packed = _mm256_packs_epi16(MixHalfDown(top.low, bottom.low, weights.low),
                                             MixHalfDown(top.high, bottom.high, weights.high));
    return _mm256_xor_si256(packed, Broadcast(kSignBits));
}

AVX2_INLINE Vector Sample(const Sampler& sampler, Vector u, Vector v) {
    const Taps columns = TapsAt(u, sampler.MaxU(), sampler.weightMask);
    const Taps rows = TapsAt(v, sampler.MaxV(), sampler.weightMask);
    std::uint32_t offsets[kLanes];
    Store(offsets,
          _mm256_add_epi32(_mm256_madd_epi16(rows.indices, Broadcast(sampler.width)), columns.indices));

    const Wide across = WeightsAcross(columns.weights);
    return MixDown(MixAcross(sampler.texels, offsets, across),
                   MixAcross(sampler.texels + sampler.width, offsets, across), WeightsDown(rows.weights));
}

// The kernels copy their sampler so that the compiler knows the stores leave it alone.

AVX2 void SampleLine(const Sampler& shared, Ramp u, Ramp v, int count, Pixel* out) {
    const Sampler sampler = shared;
    Vector us = FirstCoordinates(u);
    Vector vs = FirstCoordinates(v);
    for (int x = 0; x < count; x += kLanes) {
        Store(out + x, Sample(sampler, us, vs));
        us = NextCoordinates(us, u);
        vs = NextCoordinates(vs, v);
    }
}

AVX2 void SamplePoints(const Sampler& shared, const Fixed* u, const Fixed* v, int count, Pixel* out) {
    const Sampler sampler = shared;
    for (int x = 0; x < count; x += kLanes)
        Store(out + x, Sample(sampler, Load(u + x), Load(v + x)));
}

AVX2 void MixRowAcross(const Sampler& shared, int row, Ramp u, int count, WidePixel* out) {
    const Sampler sampler = shared;
    Vector us = FirstCoordinates(u);
    for (int x = 0; x < count; x += kLanes) {
        const Taps columns = TapsAt(us, sampler.MaxU(), sampler.weightMask);
        std::uint32_t offsets[kLanes];
        Store(offsets, columns.indices);
        const Wide mixed = MixAcross(sampler.RowTexels(row), offsets, WeightsAcross(columns.weights));
        Store(out + x, mixed.low);
        Store(out + x + kLanes / 2, mixed.high);
        us = NextCoordinates(us, u);
    }
}

AVX2_INLINE Wide LoadWide(const WidePixel* from) {
    return {Load(from), Load(from + kLanes / 2)};
}

AVX2 void MixRowsDown(const WidePixel* top, const WidePixel* bottom, int weight, int count, Pixel* out) {
    const Wide weights = WeightsDown(Broadcast(weight));
    for (int x = 0; x < count; x += kLanes)
        Store(out + x, MixDown(LoadWide(top + x), LoadWide(bottom + x), weights));
}

} // namespace

const Kernels* Avx2Kernels() {
    static constexpr Kernels kKernels = {Composite,    ModulateRow,  SampleLine,
                                         SamplePoints, MixRowAcross, MixRowsDown};
    return __builtin_cpu_supports("avx2") ? &kKernels : nullptr;
}

} // namespace larkmead::d3d9

#else

const larkmead::d3d9::Kernels* larkmead::d3d9::Avx2Kernels() {
    return nullptr;
}

#endif
