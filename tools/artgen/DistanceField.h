#pragma once

#include "Geometry.h"

namespace larkmead::artgen {

/// The pixels from (left, top) up to but not including (right, bottom).
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    /// The pixels of this area that lie within `margin` of the box.
    Area Near(const Box& box, double margin) const;
};

/// For each pixel near a path, how far its centre is from the path. Edges, outlines, soft shadows and bevels
/// are all read off this one number.
class DistanceField {
public:
    /// Distances stop at `reach`. With `filled` they are negative inside the path.
    DistanceField(const Path& path, bool filled, double reach, const Area& limit);

    const Area& Covered() const { return mArea; }
    float At(int x, int y) const;

private:
    void MeasureFrom(Vec from, Vec to);
    void NegateInside(const Path& path);
    size_t Index(int x, int y) const {
        return size_t(y - mArea.top) * (mArea.right - mArea.left) + x - mArea.left;
    }

    float mReach;
    Area mArea;
    std::vector<float> mDistances;
};

} // namespace larkmead::artgen
