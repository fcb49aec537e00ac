/*
 * Feeds vertices to rows::DrawBounds and compares the rectangle it returns, first for plain strips
 * and then for indexed triangles. The bounds may be larger than the shape but must stay inside the
 * clip.
 */
#include "platform/d3d9/DeviceRows.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace larkmead::d3d9 {
namespace {

// The lowest coordinate is rounded down and loses 2, the highest is rounded down and gains 3: x
// from -0.5 to 4.5 becomes -1 - 2 = -3 and 4 + 3 = 7.
TEST(DrawBounds, CoverTheVerticesWithAMarginInsideTheClip) {
    using Limits = std::numeric_limits<float>;
    const Rect clip{-50, -50, 100, 100};
    struct Case {
        const char* name;
        std::vector<float> xy; ///< Pairs, one for each vertex of a two-triangle strip.
        Rect expected;
    };
    // Finite values, however large, are merely cut to the clip. One NaN or infinity makes the
    // bounds unknowable, and the answer is the whole clip.
    const Case cases[] = {
        {"whole", {10, 10, 10, 30, 20, 10, 20, 30}, {8, 8, 23, 33}},
        {"fractions round down", {-0.5f, 3.25f, -0.5f, 7.75f, 4.5f, 3.25f, 4.5f, 7.75f}, {-3, 1, 7, 10}},
        {"order does not matter", {20, 30, 10, 10, 20, 10, 10, 30}, {8, 8, 23, 33}},
        {"far away is clipped", {-1e30f, 0, -1e30f, 5, 1e30f, 0, 1e30f, 5}, {-50, -2, 100, 8}},
        {"wholly outside", {500, 500, 500, 600, 600, 500, 600, 600}, {}},
        {"not a number", {0, 0, 0, 5, Limits::quiet_NaN(), 0, 5, 5}, clip},
        {"infinite", {0, 0, 0, -Limits::infinity(), 5, 0, 5, 5}, clip},
        {"largest finite", {0, 0, 0, 5, Limits::max(), 0, 5, 5}, {-2, -2, 100, 8}},
    };
    for (const Case& c : cases) {
        std::vector<Vertex> vertices;
        for (std::size_t i = 0; i < c.xy.size(); i += 2)
            vertices.push_back({.x = c.xy[i], .y = c.xy[i + 1]});
        const Rect bounds = rows::DrawBounds(PrimitiveType::TriangleStrip, 2, {vertices.data(), nullptr}, clip);
        // An empty result may have any coordinates, so only its emptiness is compared.
        if (IsEmpty(c.expected))
            EXPECT_TRUE(IsEmpty(bounds)) << c.name;
        else
            EXPECT_EQ(bounds, c.expected) << c.name;
    }
}

TEST(DrawBounds, OfIndexedVerticesCoverOnlyThoseIndexed) {
    const Rect clip{0, 0, 100, 100};
    // Vertex 1 at 90, 90 and the NaN vertex 4 must have no effect until an index names them.
    const Vertex vertices[] = {{.x = 10, .y = 10}, {.x = 90, .y = 90}, {.x = 10, .y = 20},
                               {.x = 20, .y = 10}, {.x = std::numeric_limits<float>::quiet_NaN()}};
    const std::uint16_t indices[] = {0, 2, 3};
    EXPECT_EQ(rows::DrawBounds(PrimitiveType::TriangleList, 1, {vertices, indices}, clip), (Rect{8, 8, 23, 23}));
    const std::uint16_t withNan[] = {0, 4, 3};
    EXPECT_EQ(rows::DrawBounds(PrimitiveType::TriangleList, 1, {vertices, withNan}, clip), clip);
}

} // namespace
} // namespace larkmead::d3d9
