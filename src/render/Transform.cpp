/*
 * Collects translations, a rotation or a scale as plain numbers and builds the matrix from them
 * only when it is asked for. `mDirty` marks numbers that the matrix does not hold yet. In matrix
 * mode the matrix itself is the truth: calls change it directly and leave `mDirty` false, so
 * `UpdateMatrix` cannot overwrite it.
 */
#include "render/Transform.h"

namespace larkmead {

void Transform::Reset() {
    // Read first, because the assignment below clears the flag.
    const bool forced = mForcedMatrixMode;
    *this = Transform();
    if (forced)
        ForceMatrixMode();
}

void Transform::Translate(float x, float y) {
    if (mMatrixMode) {
        mMatrix.Translate(x, y, 0);
        return;
    }
    auto& translation = mHasRotation || mHasScale ? mTranslateAfter : mTranslateBefore;
    translation.x += x;
    translation.y += y;
    mDirty = true;
}

void Transform::RotateRadians(float radians) {
    if (mMatrixMode || mHasScale) {
        SwitchToMatrixMode();
        mMatrix.RotateZ(radians);
        return;
    }
    mRotation += radians;
    mHasRotation = true;
    mDirty = true;
}

void Transform::RotateDegrees(float degrees) {
    RotateRadians(DegreesToRadians(degrees));
}

void Transform::Scale(float x, float y) {
    const float newX = x * mScale.x;
    // A mirrored x stays simple only at exactly -1: `Scale(-1, 1)` does, but a following `Scale(2,
    // 1)` would make it -2 and switches to the matrix.
    const bool staysSimple = !mMatrixMode && !mHasRotation && mTranslateBefore == BasicPoint<float>() &&
                             (newX >= 0 || newX == -1) && y >= 0;
    if (!staysSimple) {
        SwitchToMatrixMode();
        mMatrix.Scale(x, y, 1);
        return;
    }
    mScale = {newX, mScale.y * y};
    mHasScale = true;
    mDirty = true;
}

void Transform::Translate3D(float x, float y, float z) {
    SwitchToMatrixMode();
    mMatrix.Translate(x, y, z);
}

void Transform::RotateAxisDegrees(float degrees, float x, float y, float z) {
    SwitchToMatrixMode();
    mMatrix.RotateAxisDegrees(degrees, x, y, z);
}

void Transform::ForceMatrixMode() {
    mForcedMatrixMode = true;
    SwitchToMatrixMode();
}

void Transform::SwitchToMatrixMode() {
    UpdateMatrix();
    mMatrixMode = true;
}

void Transform::UpdateMatrix() const {
    if (!mDirty)
        return;
    mDirty = false;
    mMatrix.LoadIdentity();
    mMatrix.Translate(mTranslateBefore.x, mTranslateBefore.y, 0);
    // Scale and rotation never occur together here, as adding one to the other switches to matrix
    // mode.
    if (mHasScale)
        mMatrix.Scale(mScale.x, mScale.y, 1);
    else if (mHasRotation)
        mMatrix.RotateZ(mRotation);
    mMatrix.Translate(mTranslateAfter.x, mTranslateAfter.y, 0);
}

const Matrix4& Transform::GetMatrix() const {
    UpdateMatrix();
    return mMatrix;
}

// Leaves out translations made in matrix mode, which go into the matrix alone.
BasicPoint<float> Transform::GetTranslation() const {
    return {mTranslateBefore.x + mTranslateAfter.x, mTranslateBefore.y + mTranslateAfter.y};
}

} // namespace larkmead
