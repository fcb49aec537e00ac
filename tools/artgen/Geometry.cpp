/*
 * Builds outlines from points and provides the transforms that move them. Curves become straight
 * pieces when they are added, so enlarging a path later does not make it smoother. The shapes rest
 * on one another: ellipses on rounded rectangles, those and stars on Lines, and splines on
 * CurveTo. Adding to a path needs a contour begun by MoveTo, which Current checks.
 */
#include "Geometry.h"

#include "Manifest.h"

namespace larkmead::artgen {
namespace {

constexpr int kCurveSteps = 12;
// One step is 5 degrees.
constexpr int kQuarterTurnSteps = 18;

Vec Direction(double degrees) {
    return {std::cos(Radians(degrees)), std::sin(Radians(degrees))};
}

} // namespace

Affine Affine::Turn(double degrees, Vec center) {
    // Moves the centre to the origin, turns, and moves it back. With y pointing down, turning
    // (12,0) by 90 degrees about (10,0) gives (10,2).
    return Affine{Direction(degrees), Direction(degrees + 90), center} * Move(center * -1);
}

Affine Affine::operator*(const Affine& inner) const {
    // The axes are directions, not points, so the origin added by the call is subtracted again.
    return {(*this)(inner.xAxis) - origin, (*this)(inner.yAxis) - origin, (*this)(inner.origin)};
}

Affine Affine::Inverse() const {
    // The determinant must not be 0; Canvas::Draw returns early in that case.
    const double factor = 1 / Determinant();
    return Affine{Vec{yAxis.y, -xAxis.y} * factor, Vec{-yAxis.x, xAxis.x} * factor} * Move(origin * -1);
}

Path Path::Ellipse(Vec center, Vec radii) {
    // With radius 1 the four corner centres of this square all fall on the origin, so the corners
    // join into a unit circle, which is then stretched.
    return RoundedRect({-1, -1}, {2, 2}, 1).Transformed({{radii.x, 0}, {0, radii.y}, center});
}

Path Path::RoundedRect(Vec corner, Vec size, double radius) {
    // Opposite corners must not overlap: a radius of 30 on a 100 by 20 rectangle becomes 10.
    radius = std::min({radius, size.x / 2, size.y / 2});
    const Vec low = corner + Vec{radius, radius};
    const Vec high = corner + size - Vec{radius, radius};
    const int steps = radius > 0 ? kQuarterTurnSteps : 0;
    Contour points;
    double angle = 0;
    // The order of the centres has to match the angle, which starts at 0, pointing right, and
    // grows by 90 per corner. The straight sides appear by themselves between the end of one arc
    // and the start of the next. With radius 0 a corner is a single point.
    for (const Vec center : {high, Vec{low.x, high.y}, low, Vec{high.x, low.y}}) {
        for (int step = 0; step <= steps; ++step)
            points.push_back(center + Direction(angle + 90.0 * step / kQuarterTurnSteps) * radius);
        angle += 90;
    }
    return Lines(points, true);
}

Path Path::Star(Vec center, double outerRadius, double innerRadius, int points) {
    Contour corners;
    // Starting at -90 degrees puts the first tip at the top. Five points give ten corners 36
    // degrees apart, alternating between the radii.
    for (int i = 0; i < 2 * points; ++i)
        corners.push_back(center + Direction(180.0 * i / points - 90) * (i % 2 ? innerRadius : outerRadius));
    return Lines(corners, true);
}

Path Path::Lines(const Contour& points, bool closed) {
    Path path;
    path.mContours.push_back(points);
    if (closed)
        path.Close();
    return path;
}

Path Path::Spline(const Contour& points, bool closed) {
    const int count = int(points.size());
    // Neighbours wrap around on a closed curve and repeat the end point on an open one.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    // A sixth of the way between the neighbours makes the pieces on both sides of a point share
    // one direction there. Neighbours at (0,0) and (60,0) give a handle of (10,0).
    const auto handle = [&](int i) { return (at(i + 1) - at(i - 1)) * (1.0 / 6); };
    Path path;
    path.MoveTo(points.front());
    // Four points make three pieces when open and four when closed.
    for (int i = 0; i < count - !closed; ++i)
        path.CurveTo(at(i) + handle(i), at(i + 1) - handle(i + 1), at(i + 1));
    return path;
}

void Path::CurveTo(Vec control, Vec end) {
    // Rewrites the curve with two control points, which gives exactly the same shape.
    CurveTo((Current().back() + control * 2) * (1.0 / 3), (end + control * 2) * (1.0 / 3), end);
}

void Path::CurveTo(Vec control1, Vec control2, Vec end) {
    // This must be a copy, since LineTo changes which point is last and may move the points in
    // memory.
    const Vec start = Current().back();
    for (int step = 1; step <= kCurveSteps; ++step) {
        const double t = double(step) / kCurveSteps;
        const double u = 1 - t;
        LineTo(start * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) +
               end * (t * t * t));
    }
}

void Path::Add(const Path& other) {
    mContours.insert(mContours.end(), other.mContours.begin(), other.mContours.end());
}

Path Path::Transformed(const Affine& transform) const {
    Path result = *this;
    for (Contour& contour : result.mContours)
        std::ranges::transform(contour, contour.begin(), transform);
    return result;
}

Box Path::Bounds() const {
    if (mContours.empty())
        return {};
    // Starting from a real point keeps the origin out of the box when the path lies elsewhere.
    Box box{mContours[0][0], mContours[0][0]};
    for (const Contour& contour : mContours) {
        for (const Vec p : contour) {
            box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
            box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
        }
    }
    return box;
}

Path::Contour& Path::Current() {
    if (mContours.empty())
        throw Error("a path must begin with M");
    return mContours.back();
}

} // namespace larkmead::artgen
