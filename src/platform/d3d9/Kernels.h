#pragma once

#include "platform/d3d9/PixelMath.h"

#include <cstring>
#include <optional>

namespace larkmead::d3d9 {

/// The blend equations that have kernels of their own.
enum class BlendMode {
    Copy,
    Over, ///< A premultiplied source over the destination.
    Add,
    StraightOver, ///< The same for a source that is not premultiplied.
};

constexpr BlendFactors FactorsOf(BlendMode mode) {
    using enum Blend;
    switch (mode) {
    case BlendMode::Over:
        return {One, InvSrcAlpha, One, InvSrcAlpha};
    case BlendMode::Add:
        return {One, One, One, One};
    case BlendMode::StraightOver:
        return {SrcAlpha, InvSrcAlpha, One, InvSrcAlpha};
    case BlendMode::Copy:
        break;
    }
    return {One, Zero, One, Zero};
}

constexpr std::optional<BlendMode> ModeOf(const BlendFactors& factors) {
    for (BlendMode mode : {BlendMode::Over, BlendMode::Copy, BlendMode::Add, BlendMode::StraightOver})
        if (FactorsOf(mode) == factors)
            return mode;
    return std::nullopt;
}

/// Source pixels and where they go. Strides count pixels; a source stride of 0 repeats one row.
struct Block {
    Pixel* dest;
    std::ptrdiff_t destStride;
    const Pixel* source;
    std::ptrdiff_t sourceStride;
    int width;
    int height;
    /// Optionally, for each source row, where its pixels that are not 0 lie, in columns counted from
    /// `sourceColumn` pixels before `source`; every pixel outside them must be 0. Only adding heeds them: it
    /// passes over most of the rest unread, and adds the zeros that a vector beside a span takes in.
    const RowSpan* sourceSpans = nullptr;
    int sourceColumn = 0;
};

/// Moves rather than copies, because nothing stops a caller from drawing a texture into itself.
inline void CopyBlock(const Block& block) {
    const std::size_t rowBytes = block.width * sizeof(Pixel);
    if (block.destStride == block.width && block.sourceStride == block.width) {
        std::memmove(block.dest, block.source, rowBytes * block.height);
        return;
    }
    for (int y = 0; y < block.height; ++y)
        std::memmove(block.dest + y * block.destStride, block.source + y * block.sourceStride, rowBytes);
}

/// A coordinate at the first pixel of a span and its change from one pixel to the next.
struct Ramp {
    Fixed start;
    Fixed step;

    Fixed At(int index) const { return start + step * Fixed(index); }
};

/// A pixel after `MixAcross`. How a row of them is laid out is the business of the kernel set.
struct WidePixel {
    std::int16_t channels[kChannelCount];
};

/// Kernels may read and write this many entries past the end of a scratch row (never of a `Block`).
constexpr int kScratchPadding = 8;

/// The inner loops of the rasteriser, once for each instruction set.
struct Kernels {
    /// Blends source times colour into the destination.
    void (*composite)(BlendMode mode, const Block& block, Pixel color);
    /// out = a times b. Only `out`, which may be `a`, has to be a scratch row.
    void (*modulate)(const Pixel* a, const Pixel* b, int count, Pixel* out);
    /// Samples along a straight line through the texture.
    void (*sampleLine)(const Sampler& sampler, Ramp u, Ramp v, int count, Pixel* out);
    /// Samples at coordinates from scratch rows.
    void (*samplePoints)(const Sampler& sampler, const Fixed* u, const Fixed* v, int count, Pixel* out);
    /// The two halves of `sampleLine` for a line that follows a texel row.
    void (*mixAcross)(const Sampler& sampler, int row, Ramp u, int count, WidePixel* out);
    void (*mixDown)(const WidePixel* top, const WidePixel* bottom, int weight, int count, Pixel* out);
};

/// Plain SSE2 (or whatever the compiler's vectors become elsewhere).
const Kernels& PortableKernels();

/// The portable blending with SSSE3 filtering; null on a processor without SSSE3.
const Kernels* Ssse3Kernels();

/// Null on a processor without AVX2.
const Kernels* Avx2Kernels();

/// Whether `LARKMEAD_PORTABLE` asks for the path without AVX2. Read once, so that a whole run is measured on
/// one path.
bool IsPortableForced();

/// AVX2 unless that is the path asked against, else SSSE3, else SSE2.
const Kernels& FastestKernels();

} // namespace larkmead::d3d9
