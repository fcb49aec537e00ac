// Drawing, the transform and the hit tests.
#include "widgets/DynamicWidget.h"

#include "render/Graphics.h"
#include "render/Image.h"

#include <cmath>

namespace larkmead {

namespace {

// The elements of a matrix that act within the screen's plane: x' = XX x + XY y + XT, and so on.
enum MatrixElement { kXX = 0, kXY = 1, kXT = 3, kYX = 4, kYY = 5, kYT = 7 };

/// Undoes what the matrix does within the screen's plane. A flat matrix gives numbers that are not finite.
Matrix4 InvertInPlane(const Matrix4& m) {
    const float determinant = m[kXX] * m[kYY] - m[kXY] * m[kYX];
    Matrix4 inverse;
    inverse[kXX] = m[kYY] / determinant;
    inverse[kXY] = -m[kXY] / determinant;
    inverse[kYX] = -m[kYX] / determinant;
    inverse[kYY] = m[kXX] / determinant;
    // The shift is undone last, in inverted units. A scale of 2 with a shift of 10 maps 10 to 30;
    // its inverse has a scale of 0.5 and a shift of -5, and maps 30 back to 10.
    inverse[kXT] = -(inverse[kXX] * m[kXT] + inverse[kXY] * m[kYT]);
    inverse[kYT] = -(inverse[kYX] * m[kXT] + inverse[kYY] * m[kYT]);
    return inverse;
}

/// False for NaN too.
bool IsWithinReach(double value) {
    return std::abs(value) < kMaxCoordinate;
}

} // namespace

void DynamicWidget::Draw(Graphics* g) {
    if (!mImage)
        return;
    // Shown during the first half of the period only. With a period of 20 the picture shows while
    // the timer is 0 to 9 and is hidden from 10 to 19. A negative timer is a delay before the
    // first showing.
    if (mBlink.period > 0 && (mBlink.timer < 0 || mBlink.timer >= mBlink.period / 2 || IsPaused()))
        return;
    const int alpha = GetAlpha();
    const FPoint offset = GetDrawOffset();
    if (alpha == 0 || !IsWithinReach(offset.x) || !IsWithinReach(offset.y))
        return;

    // This replaces the parents' clip.
    const Rect fixedClip(mFixedClip.x - mX, mFixedClip.y - mY, mFixedClip.width, mFixedClip.height);
    // The fixed clip is stored in the coordinates of mX and mY, hence the shift above. The moving
    // clip already counts from the widget's corner.
    g->SetClipArea(fixedClip.Intersection(mMovingClip));
    if (alpha < 255) {
        g->SetColor(Color(kWhite, alpha));
        g->SetTintImages(true);
    }
    g->SetDrawMode(mDrawMode);
    g->SetColorAdjust({0, float(mSaturation.value), float(mLuminance.value)});

    const Rect source = mImage->GetFrameRect(mFrames.frame);
    // The masked picture is drawn without the transform, so flips, scale, shear and rotation do
    // not show on it.
    if (mMaskImage) {
        g->DrawImageMasked(mImage, float(offset.x), float(offset.y), source, mMaskImage,
                           mMaskImage->GetFrameRect(mMaskFrames.frame));
    } else {
        g->DrawImagePartTransformedFloat(mImage, GetDrawTransform(), source, float(mWidth / 2.0 + offset.x),
                                         float(mHeight / 2.0 + offset.y));
    }
}

// Rebuilt only when a setter has set mTransformStale. A new setter that changes any value used
// here must set it too, or the old picture stays.
const Transform& DynamicWidget::GetDrawTransform() {
    if (!mTransformStale)
        return mTransform;

    mTransform.Reset();
    if (mFlip != Point{1, 1})
        mTransform.Scale(float(mFlip.x), float(mFlip.y));
    // The shear overwrites matrix elements instead of multiplying them in, so it must come before
    // the steps that shift or rotate. Each shift uses the other axis's origin, because x moves in
    // proportion to y: with a shear of 0.5 and a y origin of 20 the shift is -10, and points at y
    // = 20 stay put.
    if (mShearX.value != 0 || mShearY.value != 0) {
        mTransform.ForceMatrixMode();
        Matrix4& matrix = mTransform.EditMatrix();
        matrix[kXY] = float(mShearX.value);
        matrix[kYX] = float(mShearY.value);
        matrix[kXT] = float(-mShearX.value * mShearY.origin);
        matrix[kYT] = float(-mShearY.value * mShearX.origin);
    }
    if (mScaleX.value != 1 || mScaleY.value != 1)
        mTransform.Scale(float(mScaleX.value), float(mScaleY.value));
    if (mPivot.x != 0 || mPivot.y != 0 || mPivot.z != 0)
        mTransform.Translate3D(mPivot.x, mPivot.y, mPivot.z);
    // Whole turns are taken off first: single precision would make a long spin stutter.
    if (mRotation != 0)
        mTransform.RotateAxisDegrees(float(std::fmod(mRotation, 360)), mAxis.x, mAxis.y, mAxis.z);
    // Only the z shift is taken back. SetRotationPivot makes up for x and y by moving the widget.
    if (mPivot.z != 0)
        mTransform.Translate3D(0, 0, -mPivot.z);

    mTransformStale = false;
    mInverseStale = true;
    return mTransform;
}

const Matrix4& DynamicWidget::GetInverseMatrix() {
    // Both flags count: the first tells of a change since the last draw, the second of a transform
    // that Draw rebuilt without inverting it.
    if (mTransformStale || mInverseStale) {
        mInverse = InvertInPlane(GetDrawTransform().GetMatrix());
        mInverseStale = false;
    }
    return mInverse;
}

Rect DynamicWidget::GetInsetRect() const {
    const Rect scaled = GetScaledRect();
    if (mRotation == 0)
        return scaled;
    // Width plus height is never less than the diagonal, so the square holds the rectangle at any
    // angle. A 30 by 40 widget gets a side of 70, against a diagonal of 50.
    const int side = scaled.width + scaled.height;
    return {GetCenterX() - side / 2, GetCenterY() - side / 2, side, side};
}

bool DynamicWidget::Contains(int x, int y) const {
    return GetInsetRect().Contains(x, y);
}

bool DynamicWidget::IsPointVisible(int x, int y) {
    if (!mImage)
        return PassiveWidget::IsPointVisible(x, y);

    const float halfWidth = mWidth / 2.0f, halfHeight = mHeight / 2.0f;
    const Vector3 point = GetInverseMatrix().TransformPoint({x - halfWidth, y - halfHeight, 0});
    const FPoint offset = GetDrawOffset();
    const Rect frame = mImage->GetFrameRect(mFrames.frame);
    const double pixelX = frame.x + halfWidth + (point.x - offset.x);
    const double pixelY = frame.y + halfHeight + (point.y - offset.y);
    // This must precede the conversions to int below, which are undefined for the non-finite
    // numbers of a flat transform. The intersection also keeps the index inside the image's
    // pixels.
    if (!FRect(frame.Intersection(mImage->GetRect())).Contains(pixelX, pixelY))
        return false;

    const uint32_t* bits = mImage->GetBits();
    // Alpha is the top byte, and any value above 0 counts as visible.
    return bits && bits[int(pixelY) * mImage->GetWidth() + int(pixelX)] >> 24 != 0;
}

} // namespace larkmead
