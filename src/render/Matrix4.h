#pragma once

#include <array>

namespace larkmead {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    /// Projects onto the plane z = 1; w becomes 1 / z.
    void PerspectiveDivide();
};

float DegreesToRadians(float degrees);

/// Row-major, for column vectors. Every operation acts after what the matrix already holds.
class Matrix4 {
public:
    /// The identity.
    Matrix4() = default;

    bool operator==(const Matrix4&) const = default;

    /// Element 4 * row + column.
    float operator[](int index) const { return mElements[index]; }
    float& operator[](int index) { return mElements[index]; }

    void LoadIdentity() { *this = Matrix4(); }

    /// destination = this * other; the destination may be either operand.
    void Multiply(const Matrix4& other, Matrix4& destination) const;

    void Translate(float x, float y, float z);
    void Scale(float x, float y, float z);

    /// A positive angle turns counter-clockwise on screen.
    void RotateZ(float radians);

    /// The axis need not have length 1; a zero axis rotates nothing.
    void RotateAxis(float radians, float x, float y, float z);
    void RotateAxisDegrees(float degrees, float x, float y, float z);

    Vector3 TransformPoint(const Vector3& point) const;
    Vector4 TransformVector4(const Vector4& vector) const;

    /// Whether the matrix neither reads nor writes depth.
    bool IsPlanar() const;

private:
    void Apply(const Matrix4& operation) { operation.Multiply(*this, *this); }

    std::array<float, 16> mElements = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

/// Takes points of the drawing plane through a matrix, in perspective when it moves them in depth.
class PlaneProjection {
public:
    PlaneProjection(const Matrix4& matrix, const Matrix4& screenMatrix);

    Vector4 Project(float x, float y) const;

private:
    Matrix4 mMatrix;
    bool mPlanar;
};

} // namespace larkmead
