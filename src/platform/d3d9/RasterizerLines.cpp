#include "platform/d3d9/Rasterizer.h"

#include <cmath>

namespace larkmead::d3d9 {
namespace {

int NearestPixel(int subpixels) {
    return (subpixels + kSubpixels / 2) >> kSubpixelBits;
}

Pixel MixColors(Pixel from, Pixel to, double share) {
    return FromChannels(
        [=](int c) { return std::lround(std::lerp(Channel(from, c), Channel(to, c), share)); });
}

} // namespace

/// Runs from pixel to pixel along the longer axis and leaves out the last one, which is the first of the
/// next segment. A strip that ends within a pixel of its last joint still lights that joint.
void Rasterizer::DrawLine(const Vertex& from, const Vertex& to, bool endsStrip) const {
    const GridVertex start(from, {});
    const GridVertex end(to, {});
    if (!start.IsInRange() || !end.IsInRange() || (start.x == end.x && start.y == end.y))
        return;

    const int x = NearestPixel(start.x);
    const int y = NearestPixel(start.y);
    const int dx = NearestPixel(end.x) - x;
    const int dy = NearestPixel(end.y) - y;
    const int steps = std::max({std::abs(dx), std::abs(dy), endsStrip ? 1 : 0});

    const bool steep = std::abs(dy) > std::abs(dx);
    const int alongStart = steep ? y : x;
    const int direction = (steep ? dy : dx) < 0 ? -1 : 1;
    const Rect& clip = mSetup->clip;
    const auto plot = [&](int along, int across, Pixel color, double coverage) {
        const int column = steep ? across : along;
        const int row = steep ? along : across;
        const Rect pixel = Intersect({column, row, column + 1, row + 1}, clip);
        if (IsEmpty(pixel))
            return;
        Pixel& dest = *TargetAt(column, row);
        dest = MixColors(dest, BlendPixel(mSetup->blend, color, dest), coverage);
        ReducePrecision(pixel);
    };

    // Only the steps inside the clip are walked, however long the line is.
    const auto [first, last] = std::minmax({((steep ? clip.top : clip.left) - alongStart) * direction,
                                            ((steep ? clip.bottom : clip.right) - alongStart) * direction});
    for (int step = std::max(first, 0); step <= std::min(last, steps - 1); ++step) {
        const int along = alongStart + step * direction;
        const double across = (steep ? x : y) + double(steep ? dx : dy) * step / steps;
        const Pixel color = MixColors(from.color, to.color, double(step) / steps);
        if (mSetup->antialiasedLines) {
            const double before = std::floor(across);
            plot(along, int(before), color, 1 - (across - before));
            plot(along, int(before) + 1, color, across - before);
        } else {
            plot(along, int(std::floor(across + 0.5)), color, 1);
        }
    }
}

} // namespace larkmead::d3d9
