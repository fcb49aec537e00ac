/*
 * Composes transforms and carries points through them. Each operation builds a matrix for its own
 * step and multiplies it onto the left of the current one, so steps take effect in the order of
 * the calls: scaling by 2 and then moving by 10 takes x = 3 to 16, the reverse order to 26.
 * `PlaneProjection` settles once whether its points need perspective.
 */
#include "render/Matrix4.h"

#include <cmath>
#include <numbers>

namespace larkmead {

void Vector4::PerspectiveDivide() {
    if (z != 1)
        *this = {x / z, y / z, 1, 1 / z};
}

float DegreesToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

void Matrix4::Multiply(const Matrix4& other, Matrix4& destination) const {
    // Collected apart from the operands, since `Apply` passes the same matrix as operand and
    // destination.
    Matrix4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += mElements[4 * row + k] * other[4 * k + column];
            product[4 * row + column] = sum;
        }
    }
    destination = product;
}

void Matrix4::Translate(float x, float y, float z) {
    Matrix4 translation;
    translation[3] = x;
    translation[7] = y;
    translation[11] = z;
    Apply(translation);
}

void Matrix4::Scale(float x, float y, float z) {
    Matrix4 scale;
    scale[0] = x;
    scale[5] = y;
    scale[10] = z;
    Apply(scale);
}

// A quarter turn takes (1, 0) to (0, -1), which is up on a screen whose y grows downwards.
void Matrix4::RotateZ(float radians) {
    Matrix4 rotation;
    rotation[0] = rotation[5] = std::cos(radians);
    rotation[1] = std::sin(radians);
    rotation[4] = -rotation[1];
    Apply(rotation);
}

void Matrix4::RotateAxis(float radians, float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0)
        return;
    x /= length;
    y /= length;
    z /= length;

    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float t = 1 - c;
    Matrix4 rotation;
    // clang-format off
    rotation.mElements = {t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                          t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                          t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                          0,                 0,                 0,                 1};
    // clang-format on
    Apply(rotation);
}

void Matrix4::RotateAxisDegrees(float degrees, float x, float y, float z) {
    RotateAxis(DegreesToRadians(degrees), x, y, z);
}

// With w = 1 the translation counts; the resulting w is dropped without a division.
Vector3 Matrix4::TransformPoint(const Vector3& point) const {
    const Vector4 result = TransformVector4({point.x, point.y, point.z, 1});
    return {result.x, result.y, result.z};
}

Vector4 Matrix4::TransformVector4(const Vector4& vector) const {
    const auto timesRow = [&](int row) {
        const float* m = &mElements[4 * row];
        return m[0] * vector.x + m[1] * vector.y + m[2] * vector.z + m[3] * vector.w;
    };
    return {timesRow(0), timesRow(1), timesRow(2), timesRow(3)};
}

// Compared exactly, so even a tiny depth term selects perspective.
bool Matrix4::IsPlanar() const {
    const auto& m = mElements;
    return m[2] == 0 && m[6] == 0 && m[8] == 0 && m[9] == 0 && m[10] == 1 && m[11] == 0 && m[14] == 0;
}

PlaneProjection::PlaneProjection(const Matrix4& matrix, const Matrix4& screenMatrix)
    : mMatrix(matrix), mPlanar(matrix.IsPlanar()) {
    // The screen matrix acts after the given one, and is left out altogether for a planar matrix.
    if (!mPlanar)
        screenMatrix.Multiply(matrix, mMatrix);
}

Vector4 PlaneProjection::Project(float x, float y) const {
    Vector4 point = mMatrix.TransformVector4({x, y, 0, 1});
    // A planar matrix leaves z at 0, so dividing by it must be avoided.
    if (!mPlanar)
        point.PerspectiveDivide();
    return point;
}

} // namespace larkmead
