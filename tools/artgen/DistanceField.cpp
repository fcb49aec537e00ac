/*
 * Measures how far pixel centres are from a path, within a rectangle clipped to the path's
 * surroundings. The constructor lets each segment lower the squared distances near it, takes the
 * roots once at the end, and for filled paths then flips the sign inside. That order matters,
 * because a root cannot be taken of a negated value. Contours must have at least one point.
 */
#include "DistanceField.h"

namespace larkmead::artgen {

Area Area::Near(const Box& box, double margin) const {
    // Clamping before the conversion keeps far-off coordinates within the range of int. The extra
    // 1 on the high side makes up for the exclusive end: a box from 10.2 to 20.7 with margin 3
    // gives columns 7 up to but not including 24.
    const auto column = [&](double x) { return int(std::clamp<double>(x, left, right)); };
    const auto row = [&](double y) { return int(std::clamp<double>(y, top, bottom)); };
    return {column(box.low.x - margin), row(box.low.y - margin), column(box.high.x + margin + 1),
            row(box.high.y + margin + 1)};
}

DistanceField::DistanceField(const Path& path, bool filled, double reach, const Area& limit)
    : mReach(float(reach)), mArea(limit.Near(path.Bounds(), reach)),
      mDistances(Index(mArea.left, mArea.bottom), mReach * mReach) {
    for (const Path::Contour& contour : path.Contours()) {
        for (size_t i = 1; i < contour.size(); ++i)
            MeasureFrom(contour[i - 1], contour[i]);
        if (filled)
            MeasureFrom(contour.back(), contour.front());
    }
    for (float& distance : mDistances)
        distance = std::sqrt(distance);
    if (filled)
        NegateInside(path);
}

float DistanceField::At(int x, int y) const {
    // Pixels outside the area count as far outside the path, so callers may ask for neighbours
    // beyond the border.
    if (x < mArea.left || x >= mArea.right || y < mArea.top || y >= mArea.bottom)
        return mReach;
    return mDistances[Index(x, y)];
}

// Works on squared distances.
void DistanceField::MeasureFrom(Vec from, Vec to) {
    const Box box{{std::min(from.x, to.x), std::min(from.y, to.y)},
                  {std::max(from.x, to.x), std::max(from.y, to.y)}};
    const Area area = mArea.Near(box, mReach);
    const Vec along = to - from;
    // Dividing by the squared length makes the dot product below run from 0 at one end to 1 at the
    // other. The lower limit avoids dividing by zero when both ends coincide. From (0,0) to
    // (10,0), the centre (4.5,3.5) lands at 0.45, leaving (0,3.5) and a squared distance of 12.25.
    const Vec projection = along * (1 / std::max(along.Dot(along), 1e-12));
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const Vec offset = Vec{x + 0.5, y + 0.5} - from;
            const Vec away = offset - along * std::clamp(offset.Dot(projection), 0.0, 1.0);
            float& nearest = mDistances[Index(x, y)];
            nearest = std::min(nearest, float(away.Dot(away)));
        }
    }
}

// A pixel is inside when the edges to its left that run down and those that run up do not cancel out.
void DistanceField::NegateInside(const Path& path) {
    std::vector<int> turns(mDistances.size());
    for (const Path::Contour& contour : path.Contours()) {
        Vec from = contour.back();
        for (const Vec to : contour) {
            const auto row = [&](double y) {
                // Gives the first row whose centre is at or below y. An edge from y = 2 to 5
                // covers rows 2, 3 and 4 and the next one starts at row 5, so a shared corner is
                // not counted twice. Level edges cover no rows, which also keeps the division
                // below from seeing zero.
                return int(std::clamp<double>(std::ceil(y - 0.5), mArea.top, mArea.bottom));
            };
            for (int y = row(std::min(from.y, to.y)); y < row(std::max(from.y, to.y)); ++y) {
                const double x =
                    std::ceil(from.x + (y + 0.5 - from.y) * (to.x - from.x) / (to.y - from.y) - 0.5);
                // A crossing left of the area still counts from its first column on, while one
                // beyond the right side affects no pixel here.
                if (const double first = std::max<double>(x, mArea.left); first < mArea.right)
                    turns[Index(int(first), y)] += to.y > from.y ? 1 : -1;
            }
            from = to;
        }
    }
    for (int y = mArea.top; y < mArea.bottom; ++y) {
        int winding = 0;
        for (size_t i = Index(mArea.left, y); i < Index(mArea.right, y); ++i) {
            // The running sum turns the marks at the crossings into the winding number of each
            // pixel.
            winding += turns[i];
            if (winding != 0)
                mDistances[i] = -mDistances[i];
        }
    }
}

} // namespace larkmead::artgen
