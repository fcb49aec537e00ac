/*
 * Checks how Transform and Matrix4 move points. The first test builds one transform per table row,
 * compares its mode and maps the point (1, 2, 0) through its matrix. The second asks whether a
 * flat matrix counts as planar, then projects a point at a known depth.
 */
#include "render/Transform.h"

#include <gtest/gtest.h>

#include <functional>

namespace larkmead {
namespace {

TEST(TransformTest, KeepsTheSimpleFormOnlyWhileItFits) {
    // A quarter turn takes (x, y) to (y, -x): in the first row (1, 2) shifts to (6, 2) and turns
    // to (2, -6). Where two scales surround a shift, the expected image joins them and adds the
    // shift unchanged: 2 times 3 makes 6, plus 10 is 16.
    const struct {
        const char* name;
        std::function<void(Transform&)> build;
        bool matrixMode;
        Vector3 image; // of the point (1, 2)
    } cases[] = {
        {"translate, rotate", [](auto& t) { t.Translate(5, 0), t.RotateDegrees(90); }, false, {2, -6}},
        {"rotate, translate, rotate",
         [](auto& t) { t.RotateDegrees(45), t.Translate(5, 0), t.RotateDegrees(45); },
         false,
         {7, -1}},
        {"scale, translate, scale",
         [](auto& t) { t.Scale(2, 2), t.Translate(10, 0), t.Scale(3, 1); },
         false,
         {16, 4}},
        {"mirror", [](auto& t) { t.Scale(-1, 1); }, false, {-1, 2}},
        {"mirror and grow", [](auto& t) { t.Scale(-2, 1); }, true, {-2, 2}},
        {"flip", [](auto& t) { t.Scale(1, -1); }, true, {1, -2}},
        {"rotate, scale", [](auto& t) { t.RotateDegrees(90), t.Scale(2, 3); }, true, {4, -3}},
        {"scale, rotate", [](auto& t) { t.Scale(2, 3), t.RotateDegrees(90); }, true, {6, -2}},
        {"translate, scale", [](auto& t) { t.Translate(3, 4), t.Scale(2, 2); }, true, {8, 12}},
        {"long axis", [](auto& t) { t.RotateAxisDegrees(90, 0, 0, 2); }, true, {2, -1}},
        {"y axis", [](auto& t) { t.RotateAxisDegrees(90, 0, 1, 0); }, true, {0, 2, 1}},
        {"zero axis", [](auto& t) { t.RotateAxisDegrees(90, 0, 0, 0); }, true, {1, 2}},
        {"reset", [](auto& t) { t.Translate3D(1, 1, 1), t.Reset(); }, false, {1, 2}},
        {"forced reset", [](auto& t) { t.ForceMatrixMode(), t.Translate(1, 1), t.Reset(); }, true, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform transform;
        c.build(transform);
        // Read before GetMatrix is called, so that the mode reflects the building calls alone.
        EXPECT_EQ(transform.IsMatrixMode(), c.matrixMode);
        const Vector3 point = transform.GetMatrix().TransformPoint({1, 2, 0});
        EXPECT_NEAR(point.x, c.image.x, 1e-5);
        EXPECT_NEAR(point.y, c.image.y, 1e-5);
        EXPECT_NEAR(point.z, c.image.z, 1e-5);
    }
}

TEST(TransformTest, OnlyMatricesThatTouchDepthGetPerspective) {
    Matrix4 screen;
    // Scaling comes before the shift, so depth z becomes z * 0.01 + 1: 0 gives 1 and 100 gives 2.
    screen.Scale(1, 1, 0.01f);
    screen.Translate(0, 0, 1);

    Matrix4 matrix;
    matrix.RotateZ(1);
    matrix.Scale(2, 3, 1);
    EXPECT_TRUE(matrix.IsPlanar());

    matrix.LoadIdentity();
    matrix.Translate(0, 0, 100);
    const Vector4 far = PlaneProjection(matrix, screen).Project(10, 20);
    // The depth of 100 gives the divisor 2, so 10 becomes 5, 20 becomes 10, and w holds the
    // reciprocal, 0.5.
    EXPECT_FLOAT_EQ(far.x, 5);
    EXPECT_FLOAT_EQ(far.y, 10);
    EXPECT_FLOAT_EQ(far.w, 0.5f);
}

} // namespace
} // namespace larkmead
