// Drawing triangles that are textured with an image.

#include "render/D3DError.h"
#include "render/TextureSet.h"
#include "render/VertexList.h"

#include <cmath>

namespace larkmead {

namespace {

// The most triangles sent in one batch. It also sizes the vertex array that `DrawTriangles` keeps
// on the stack, at 300 vertices.
constexpr size_t kTrianglesPerCall = 100;

// Blends position, texture coordinates and colour at the fraction t of the way from a to b. Each
// 8-bit colour channel is unpacked and rounded on its own, so none carries into its neighbour:
// halfway between 0x00 and 0xFF gives 0x80 within the same byte.
TexturedVertex Interpolate(const TexturedVertex& a, const TexturedVertex& b, float t) {
    TexturedVertex vertex{.x = std::lerp(a.x, b.x, t),
                          .y = std::lerp(a.y, b.y, t),
                          .tu0 = std::lerp(a.tu0, b.tu0, t),
                          .tv0 = std::lerp(a.tv0, b.tv0, t)};
    for (int shift = 0; shift < 32; shift += 8) {
        const float channel = std::lerp(float(a.color >> shift & 0xFF), float(b.color >> shift & 0xFF), t);
        vertex.color |= uint32_t(std::lround(channel) & 0xFF) << shift;
    }
    return vertex;
}

enum class Keep { Above, Below };

/// Cuts a convex polygon along the line where one of its texture coordinates equals the limit.
void CutPolygon(VertexList& polygon, float TexturedVertex::*coordinate, float limit, Keep keep) {
    const auto isKept = [&](const TexturedVertex& vertex) {
        // A vertex exactly on the limit counts as Above and not as Below.
        return (vertex.*coordinate >= limit) == (keep == Keep::Above);
    };
    // The corners are read from a copy, since the polygon itself is emptied and refilled during
    // the walk.
    VertexList whole = polygon;
    const auto vertices = whole.GetVertices();
    polygon.Clear();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const TexturedVertex& from = vertices[i];
        const TexturedVertex& to = vertices[(i + 1) % vertices.size()];
        if (isKept(from))
            polygon.Add(from);
        // An edge that crosses the limit gains a corner there: from 200 to 300 with the limit at
        // 225, the fraction is 25 / 100 = 0.25. The two ends differ in `isKept`, so their
        // coordinates differ and the divisor is not zero.
        if (isKept(from) != isKept(to))
            polygon.Add(
                Interpolate(from, to, (limit - from.*coordinate) / (to.*coordinate - from.*coordinate)));
    }
}

/// Turns texture coordinates in image pixels into those of the tile that holds `area`.
void MapToTile(std::span<TexturedVertex> vertices, const TextureSet::Tile& tile, const Rect& area) {
    for (TexturedVertex& vertex : vertices) {
        // With `area.x` at 256 and a tile 128 wide, pixel 288 becomes 0.25.
        vertex.tu0 = (vertex.tu0 - area.x) / tile.width;
        vertex.tv0 = (vertex.tv0 - area.y) / tile.height;
    }
}

} // namespace

void TextureSet::DrawTriangles(d3d9::Device& device, std::span<const Triangle> triangles, uint32_t color,
                               float x, float y) const {
    std::array<TexturedVertex, 3 * kTrianglesPerCall> storage;
    for (size_t first = 0; first < triangles.size(); first += kTrianglesPerCall) {
        // 250 triangles go out as 100, 100 and 50; an empty list draws nothing.
        const size_t count = std::min(kTrianglesPerCall, triangles.size() - first);
        const auto vertices = std::span(storage).first(3 * count);
        for (size_t i = 0; i < vertices.size(); ++i) {
            // Vertex 7 of a batch is corner 1 of its third triangle.
            const TriVertex& corner = triangles[first + i / 3][i % 3];
            vertices[i] = {.x = corner.x + x,
                           .y = corner.y + y,
                           .color = corner.color != 0 ? corner.color : color,
                           .tu0 = corner.u * mBuiltWidth,
                           .tv0 = corner.v * mBuiltHeight};
        }

        // A single tile needs no cutting, so the batch is mapped in place and drawn at once. The
        // other branch passes on image pixels, which `DrawTriangleOverTiles` needs for its cuts.
        if (mTiles.size() == 1) {
            MapToTile(vertices, mTiles.front(), GetTileArea(0));
            CheckD3DError(device.SetTexture(0, mTiles.front().texture), "SetTexture");
            CheckD3DError(device.DrawPrimitiveUP(d3d9::PrimitiveType::TriangleList, int(count), vertices),
                          "DrawPrimitive (TriList)");
        } else {
            for (size_t i = 0; i < count; ++i)
                DrawTriangleOverTiles(device, vertices.subspan(3 * i).first<3>());
        }
    }
}

void TextureSet::DrawTriangleOverTiles(d3d9::Device& device,
                                       std::span<const TexturedVertex, 3> triangle) const {
    VertexList polygon;
    for (size_t tile = 0; tile < mTiles.size(); ++tile) {
        // The previous pass cut the polygon and mapped it to another tile, so each tile starts
        // again from the whole triangle.
        polygon.Clear();
        for (const TexturedVertex& vertex : triangle)
            polygon.Add(vertex);

        // The outer tiles also serve whatever lies beyond the image's edge.
        const Rect area = GetTileArea(tile);
        if (area.x > 0)
            CutPolygon(polygon, &TexturedVertex::tu0, area.x, Keep::Above);
        if (area.x + area.width < mBuiltWidth)
            CutPolygon(polygon, &TexturedVertex::tu0, area.x + area.width, Keep::Below);
        if (area.y > 0)
            CutPolygon(polygon, &TexturedVertex::tv0, area.y, Keep::Above);
        if (area.y + area.height < mBuiltHeight)
            CutPolygon(polygon, &TexturedVertex::tv0, area.y + area.height, Keep::Below);

        // Taken after the last cut, because adding vertices can move the list to the heap.
        const auto vertices = polygon.GetVertices();
        if (vertices.size() < 3)
            continue;
        MapToTile(vertices, mTiles[tile], area);
        CheckD3DError(device.SetTexture(0, mTiles[tile].texture), "SetTexture gTexture");
        // A cut adds at most one corner to a convex polygon, so four cuts leave at most seven
        // corners, a fan of five triangles.
        CheckD3DError(
            device.DrawPrimitiveUP(d3d9::PrimitiveType::TriangleFan, int(vertices.size()) - 2, vertices),
            "DrawPrimitive (Tri) 4");
    }
}

} // namespace larkmead
