#pragma once

#include "platform/d3d9/Types.h"

namespace larkmead::d3dx {

/// The left-handed orthographic projection that maps the box to x and y of -1..1 and z of 0..1.
constexpr d3d9::Matrix D3DXMatrixOrthoOffCenterLH(float left, float right, float bottom, float top,
                                                  float zNear, float zFar) {
    d3d9::Matrix matrix = d3d9::kIdentityMatrix;
    matrix[0] = 2 / (right - left);
    matrix[5] = 2 / (top - bottom);
    matrix[10] = 1 / (zFar - zNear);
    matrix[12] = (left + right) / (left - right);
    matrix[13] = (top + bottom) / (bottom - top);
    matrix[14] = zNear / (zNear - zFar);
    return matrix;
}

} // namespace larkmead::d3dx
