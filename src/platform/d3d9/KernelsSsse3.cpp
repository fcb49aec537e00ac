#include "platform/d3d9/Kernels.h"

#if defined(__x86_64__)

#include <tmmintrin.h>

// Bilinear filtering for processors without AVX2, four pixels at a time. Only these functions are compiled
// for SSSE3, so the program still starts on a processor with SSE2 alone. Blending stays with the portable
// kernels, which are SSE2 already.
#define SSSE3 [[gnu::target("ssse3")]]
#define SSSE3_INLINE [[gnu::target("ssse3"), gnu::always_inline]] inline

namespace larkmead::d3d9 {
namespace {

using Vector = __m128i;
constexpr int kLanes = 4;
static_assert(kLanes <= kScratchPadding);

/// Four pixels at 16 bits a channel: pixels 0 and 1 in `low`, 2 and 3 in `high`.
struct Wide {
    Vector low;
    Vector high;
};

SSSE3_INLINE Vector Load(const void* from) {
    return _mm_loadu_si128(static_cast<const Vector*>(from));
}

SSSE3_INLINE void Store(void* to, Vector value) {
    _mm_storeu_si128(static_cast<Vector*>(to), value);
}

SSSE3_INLINE Vector Broadcast(std::uint32_t value) {
    return _mm_set1_epi32(int(value));
}

// The texels are moved down by 128 on the way in and back up on the way out, because the instruction that
// multiplies and adds pairs of bytes wants one side signed, and a weight of 128 is not.
constexpr Pixel kSignBits = 0x80808080;

struct Taps {
    Vector indices;
    Vector weights;
};

/// SSE2 has no 32-bit minimum and maximum.
SSSE3_INLINE Vector Clamp(Vector numbers, int max) {
    const Vector limit = Broadcast(std::uint32_t(max));
    numbers = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), numbers), numbers);
    const Vector over = _mm_cmpgt_epi32(numbers, limit);
    return _mm_or_si128(_mm_and_si128(over, limit), _mm_andnot_si128(over, numbers));
}

SSSE3_INLINE Taps TapsAt(Vector coordinates, int max, int weightMask) {
    const Vector clamped = Clamp(coordinates, max);
    return {_mm_srli_epi32(clamped, kFixedBits),
            _mm_and_si128(_mm_srli_epi32(clamped, kWeightShift), Broadcast(std::uint32_t(weightMask)))};
}

SSSE3_INLINE Vector FirstCoordinates(Ramp ramp) {
    return _mm_setr_epi32(int(ramp.At(0)), int(ramp.At(1)), int(ramp.At(2)), int(ramp.At(3)));
}

SSSE3_INLINE Vector NextCoordinates(Vector coordinates, Ramp ramp) {
    return _mm_add_epi32(coordinates, Broadcast(ramp.step * kLanes));
}

/// Gives all four channels of each pixel the 16-bit number in its lane.
SSSE3_INLINE Wide Spread(Vector numbers) {
    const Vector twice = _mm_or_si128(numbers, _mm_slli_epi32(numbers, 16));
    return {_mm_unpacklo_epi32(twice, twice), _mm_unpackhi_epi32(twice, twice)};
}

/// The byte pairs (1 - weight, weight).
SSSE3_INLINE Wide WeightsAcross(Vector weights) {
    return Spread(_mm_or_si128(_mm_sub_epi32(Broadcast(kWeightOne), weights), _mm_slli_epi32(weights, 8)));
}

/// The weights as fractions of 2^15, for the rounding multiplication.
SSSE3_INLINE Wide WeightsDown(Vector weights) {
    return Spread(_mm_slli_epi32(weights, 15 - kWeightBits));
}

/// Two texels, each with its right neighbour, mixed across.
SSSE3_INLINE Vector MixHalfAcross(const Pixel* texels, const std::uint32_t* offsets, Vector weights) {
    const Vector pairs =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const Vector*>(texels + offsets[0])),
                           _mm_loadl_epi64(reinterpret_cast<const Vector*>(texels + offsets[1])));
    const Vector channelByChannel = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const Vector sideBySide = _mm_shuffle_epi8(pairs, channelByChannel);
    return _mm_maddubs_epi16(weights, _mm_xor_si128(sideBySide, Broadcast(kSignBits)));
}

SSSE3_INLINE Wide MixAcross(const Pixel* texels, const std::uint32_t* offsets, Wide weights) {
    return {MixHalfAcross(texels, offsets, weights.low), MixHalfAcross(texels, offsets + 2, weights.high)};
}

SSSE3_INLINE Vector MixHalfDown(Vector top, Vector bottom, Vector weights) {
    const Vector mixed = _mm_add_epi16(top, _mm_mulhrs_epi16(_mm_sub_epi16(bottom, top), weights));
    return _mm_mulhrs_epi16(mixed, _mm_set1_epi16(1 << (15 - kWeightBits)));
}

SSSE3_INLINE Vector MixDown(Wide top, Wide bottom, Wide weights) {
    const Vector packed = _mm_packs_epi16(MixHalfDown(top.low, bottom.low, weights.low),
                                          MixHalfDown(top.high, bottom.high, weights.high));
    return _mm_xor_si128(packed, Broadcast(kSignBits));
}

SSSE3_INLINE Vector Sample(const Sampler& sampler, Vector u, Vector v) {
    const Taps columns = TapsAt(u, sampler.MaxU(), sampler.weightMask);
    const Taps rows = TapsAt(v, sampler.MaxV(), sampler.weightMask);
    alignas(16) std::uint32_t offsets[kLanes];
    Store(offsets, _mm_add_epi32(_mm_madd_epi16(rows.indices, Broadcast(std::uint32_t(sampler.width))),
                                 columns.indices));

    const Wide across = WeightsAcross(columns.weights);
    return MixDown(MixAcross(sampler.texels, offsets, across),
                   MixAcross(sampler.texels + sampler.width, offsets, across), WeightsDown(rows.weights));
}

// The kernels copy their sampler so that the compiler knows the stores leave it alone.

SSSE3 void SampleLine(const Sampler& shared, Ramp u, Ramp v, int count, Pixel* out) {
    const Sampler sampler = shared;
    Vector us = FirstCoordinates(u);
    Vector vs = FirstCoordinates(v);
    for (int x = 0; x < count; x += kLanes) {
        Store(out + x, Sample(sampler, us, vs));
        us = NextCoordinates(us, u);
        vs = NextCoordinates(vs, v);
    }
}

SSSE3 void SamplePoints(const Sampler& shared, const Fixed* u, const Fixed* v, int count, Pixel* out) {
    const Sampler sampler = shared;
    for (int x = 0; x < count; x += kLanes)
        Store(out + x, Sample(sampler, Load(u + x), Load(v + x)));
}

SSSE3 void MixRowAcross(const Sampler& shared, int row, Ramp u, int count, WidePixel* out) {
    const Sampler sampler = shared;
    Vector us = FirstCoordinates(u);
    for (int x = 0; x < count; x += kLanes) {
        const Taps columns = TapsAt(us, sampler.MaxU(), sampler.weightMask);
        alignas(16) std::uint32_t offsets[kLanes];
        Store(offsets, columns.indices);
        const Wide mixed = MixAcross(sampler.RowTexels(row), offsets, WeightsAcross(columns.weights));
        Store(out + x, mixed.low);
        Store(out + x + kLanes / 2, mixed.high);
        us = NextCoordinates(us, u);
    }
}

SSSE3 void MixRowsDown(const WidePixel* top, const WidePixel* bottom, int weight, int count, Pixel* out) {
    const Wide weights = WeightsDown(Broadcast(std::uint32_t(weight)));
    for (int x = 0; x < count; x += kLanes) {
        const Wide upper{Load(top + x), Load(top + x + kLanes / 2)};
        const Wide lower{Load(bottom + x), Load(bottom + x + kLanes / 2)};
        Store(out + x, MixDown(upper, lower, weights));
    }
}

} // namespace

const Kernels* Ssse3Kernels() {
    static const Kernels kKernels = {PortableKernels().composite,
                                     PortableKernels().modulate,
                                     SampleLine,
                                     SamplePoints,
                                     MixRowAcross,
                                     MixRowsDown};
    return __builtin_cpu_supports("ssse3") ? &kKernels : nullptr;
}

} // namespace larkmead::d3d9

#else

const larkmead::d3d9::Kernels* larkmead::d3d9::Ssse3Kernels() {
    return nullptr;
}

#endif
