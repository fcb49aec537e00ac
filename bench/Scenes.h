#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the renderer benchmark draws, described once for both painters.
namespace larkmead::bench {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

/// Premultiplied 0xAARRGGBB pixels.
struct Picture {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Draw {
    enum class Kind {
        Copy,        ///< Blending off.
        Stretch,     ///< The whole picture filtered into the box, blending off.
        Sprite,      ///< Over the target.
        Additive,    ///< Added to the target.
        Masked,      ///< Over the target through the white picture `mask`.
        Transformed, ///< Scaled and turned about the centre of the box, filtered, over the target.
        Glyph,       ///< Part of a white picture in `color`, over the target.
        Fill,        ///< `color` over the target.
    };

    Kind kind;
    Box box;
    int picture = 0; ///< Index into `Pictures()`.
    int mask = 0;
    int sourceX = 0;
    int sourceY = 0;
    std::uint32_t color = 0xFFFFFFFF;
    double scale = 1;
    double angle = 0;
};

struct Scene {
    std::string name;
    std::vector<Draw> draws;
    int width = kScreenWidth;
    int height = kScreenHeight;
};

/// The first is the opaque background.
const std::vector<Picture>& Pictures();

/// The five numbered scenes have speed targets; the others watch further paths the game takes, and the last
/// shows how much of the additive one is spent waiting for memory.
std::vector<Scene> MakeScenes();

} // namespace larkmead::bench
