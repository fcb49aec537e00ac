#pragma once

#include "render/Matrix4.h"
#include "render/Rect.h"

namespace larkmead {

/// A transform composed in call order. While it is only "translate, then one rotation or one scale, then
/// translate" it keeps those few numbers; anything else switches it to a full matrix until `Reset`.
/// In the simple form, further rotations and scales leave the last translation as it is.
class Transform {
public:
    void Reset();

    void Translate(float x, float y);
    void RotateRadians(float radians);
    void RotateDegrees(float degrees);
    void Scale(float x, float y);
    void Translate3D(float x, float y, float z);
    void RotateAxisDegrees(float degrees, float x, float y, float z);

    /// Stays in matrix mode even across `Reset`.
    void ForceMatrixMode();
    void SwitchToMatrixMode();

    void UpdateMatrix() const;
    const Matrix4& GetMatrix() const;

    /// Switches to matrix mode and gives the matrix to write into.
    Matrix4& EditMatrix() {
        SwitchToMatrixMode();
        return mMatrix;
    }

    bool IsMatrixMode() const { return mMatrixMode; }

    /// Whether `GetTranslation` says everything about the transform.
    bool IsTranslationOnly() const { return !mMatrixMode && !mHasRotation && !mHasScale; }
    BasicPoint<float> GetTranslation() const;

private:
    mutable Matrix4 mMatrix;
    mutable bool mDirty = true;
    bool mMatrixMode = false;
    bool mForcedMatrixMode = false;
    bool mHasRotation = false;
    bool mHasScale = false;
    BasicPoint<float> mTranslateBefore;
    BasicPoint<float> mTranslateAfter;
    BasicPoint<float> mScale{1, 1};
    float mRotation = 0;
};

} // namespace larkmead
