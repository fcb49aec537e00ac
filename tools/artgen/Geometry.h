#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace larkmead::artgen {

constexpr double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

struct Vec {
    double x = 0;
    double y = 0;

    Vec operator+(Vec other) const { return {x + other.x, y + other.y}; }
    Vec operator-(Vec other) const { return {x - other.x, y - other.y}; }
    Vec operator*(double factor) const { return {x * factor, y * factor}; }
    double Dot(Vec other) const { return x * other.x + y * other.y; }
    double Length() const { return std::sqrt(Dot(*this)); }
};

struct Box {
    Vec low;
    Vec high;

    Vec Size() const { return high - low; }
    Vec Center() const { return (low + high) * 0.5; }
};

/// Maps a point p to xAxis * p.x + yAxis * p.y + origin.
struct Affine {
    Vec xAxis{1, 0};
    Vec yAxis{0, 1};
    Vec origin{};

    static Affine Move(Vec by) { return {.origin = by}; }
    static Affine Scale(double x, double y) { return {{x, 0}, {0, y}}; }
    /// Clockwise on the screen.
    static Affine Turn(double degrees, Vec center);

    Vec operator()(Vec p) const { return xAxis * p.x + yAxis * p.y + origin; }
    /// First `inner`, then this.
    Affine operator*(const Affine& inner) const;
    Affine Inverse() const;
    /// By how much lengths grow, on average over all directions.
    double Magnification() const { return std::sqrt(std::abs(Determinant())); }
    double Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
};

/// An outline as runs of straight lines; curves are cut up as they are added.
class Path {
public:
    using Contour = std::vector<Vec>;

    static Path Ellipse(Vec center, Vec radii);
    static Path RoundedRect(Vec corner, Vec size, double radius);
    static Path Star(Vec center, double outerRadius, double innerRadius, int points);
    static Path Lines(const Contour& points, bool closed);
    /// A smooth curve through the points.
    static Path Spline(const Contour& points, bool closed);

    void MoveTo(Vec point) { mContours.push_back({point}); }
    void LineTo(Vec point) { Current().push_back(point); }
    void CurveTo(Vec control, Vec end);
    void CurveTo(Vec control1, Vec control2, Vec end);
    void Close() { LineTo(Current().front()); }
    void Add(const Path& other);

    Path Transformed(const Affine& transform) const;
    Box Bounds() const;
    const std::vector<Contour>& Contours() const { return mContours; }

private:
    Contour& Current();

    std::vector<Contour> mContours;
};

} // namespace larkmead::artgen
