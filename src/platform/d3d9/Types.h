#pragma once

#include <array>
#include <cstdint>

// The vocabulary of the software Direct3D 9 device. Only what the renderer uses exists.
namespace larkmead::d3d9 {

/// Negative for a failure.
using HResult = std::int32_t;

constexpr HResult kOk = 0;
constexpr HResult kErrNotFound = HResult(0x88760866);
constexpr HResult kErrDeviceLost = HResult(0x88760868);
constexpr HResult kErrNotAvailable = HResult(0x8876086A);
constexpr HResult kErrInvalidCall = HResult(0x8876086C);
constexpr HResult kErrOutOfVideoMemory = HResult(0x8876017C);

constexpr bool Failed(HResult result) {
    return result < 0;
}

constexpr bool Succeeded(HResult result) {
    return result >= 0;
}

/// Surfaces can be made in A8R8G8B8, X8R8G8B8, R5G6B5 and A4R4G4B4; the others can only be asked about.
enum class Format {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
};

enum class ResourceType { Surface, Texture };
enum class Usage { None, RenderTarget };
enum class LockMode { ReadWrite, ReadOnly };
enum class PrimitiveType { LineStrip, TriangleList, TriangleStrip, TriangleFan };

/// The render states that are on or off. All start off.
enum class RenderState {
    AlphaBlendEnable,
    SeparateAlphaBlendEnable,
    ScissorTestEnable,
    AntialiasedLineEnable
};

/// The render states that hold a blend factor. The two weighted colours are always added.
enum class BlendState { SrcBlend, DestBlend, SrcBlendAlpha, DestBlendAlpha };
enum class Blend { Zero, One, SrcAlpha, InvSrcAlpha };

enum class TextureFilter { Point, Linear };

/// Holds its left and top edges but not its right and bottom ones.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Rect&) const = default;
};

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Row-major, for row vectors.
using Matrix = std::array<float, 16>;
constexpr Matrix kIdentityMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
enum class TransformState { World, View, Projection };

/// The device's one vertex format: a position in target pixels, a colour and two texture coordinate pairs.
/// Pixel centres lie at whole coordinates; z is ignored; rhw is 1 / depth.
/// Columns left .. right - 1 of a row; empty when they are equal.
struct RowSpan {
    int left = 0;
    int right = 0;
};

struct Vertex {
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 1;
    std::uint32_t color = 0; ///< 0xAARRGGBB
    float tu0 = 0;
    float tv0 = 0;
    float tu1 = 0;
    float tv1 = 0;
};

/// The code that names the layout of `Vertex`.
constexpr std::uint32_t kVertexFormat = 0x244;
static_assert(sizeof(Vertex) == 36);

constexpr int kTextureStageCount = 2;

struct Caps {
    int maxTextureWidth = 1024;
    int maxTextureHeight = 1024;
    int maxTextureAspectRatio = 0;  ///< 0: no limit
    bool nonPow2Conditional = true; ///< Textures may have any size.
    int maxTextureBlendStages = kTextureStageCount;
};

} // namespace larkmead::d3d9
