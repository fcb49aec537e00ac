/*
 * Paints paths by reading a distance field at the pixels around them and turning distances into
 * coverage. Draw lays down the shadow first, then works out fill, rim, bevel and outline for a
 * pixel and passes the result to Blend. The last figure drawn in Normal mode stays in mBase and
 * confines later Inside figures, so the order of drawing matters. Pixels hold colours already
 * multiplied by their alpha, which SavePng divides out again.
 */
#include "Canvas.h"

#include "Output.h"
#include "platform/images/ImageFile.h"

namespace larkmead::artgen {
namespace {

/// The direction the light comes from.
constexpr Vec kLight{-0.5, -0.86};
constexpr float kBevelContrast = 0.5f;

/// How much of a pixel at this distance from an edge is covered; a blur spreads the edge both ways.
float Coverage(float distance, double blur = 0) {
    // Without blur the edge is a ramp one pixel wide: distance 0 gives 0.5, and -0.5 gives 1. A
    // blur of 4 widens it to run from -4 to 4 and smooths its ends, so distance 2 gives t = 0.25
    // and a coverage of about 0.16.
    if (blur <= 0.5)
        return std::clamp(0.5f - distance, 0.0f, 1.0f);
    const float t = std::clamp(0.5f - distance / float(2 * blur), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// 1 at an edge, falling to 0 at `width` inside it.
float EdgeShare(float distance, double width) {
    // Distances are negative inside: with a width of 8, distance -4 gives 0.5, squared to 0.25.
    // The width must not be 0.
    const float share = std::clamp(1 + distance / float(width), 0.0f, 1.0f);
    return share * share;
}

} // namespace

Canvas::Canvas(int width, int height) : mWidth(width), mHeight(height), mPixels(size_t(width) * height) {}

void Canvas::Draw(const Path& path, const Affine& transform, const Style& style) {
    const double scale = transform.Magnification();
    // A transform that flattens everything to a line or point has no inverse, and toFigure below
    // needs one.
    if (scale == 0)
        return;
    const double reach = (style.Reach() + std::max(style.bevel, style.rimWidth)) * scale + 2;
    // The offset is applied after the transform, so turning a figure does not turn the direction
    // of its shadow. A stroked path is measured unfilled and its edge lies at half the stroke
    // width: a stroke of 6 at scale 1 gives level 3, so pixels within 3 of the line count as
    // inside.
    const auto makeFigure = [&](Vec offset) {
        // One pixel beyond the picture, so that slopes at its border come out right.
        return Figure{{path.Transformed(Affine::Move(offset * scale) * transform),
                       style.stroke == 0,
                       reach,
                       {-1, -1, mWidth + 1, mHeight + 1}},
                      float((style.stroke / 2 + style.grow) * scale)};
    };
    if (style.shadowColor.a > 0)
        DrawShadow(makeFigure(style.shadowOffset), style, scale);

    Figure figure = makeFigure({});
    const Area area = figure.field.Covered();
    // The fill is asked in the figure's own units, the same as those of the bounds, so a pattern
    // moves and turns with the figure.
    const Affine toFigure = transform.Inverse();
    const Box bounds = path.Bounds();
    const double blur = style.blur * scale;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const float distance = figure.Distance(x, y);
            const float outer = Coverage(distance - float(style.outlineWidth * scale), blur);
            if (outer == 0)
                continue;
            Rgba color = style.fill(toFigure({x + 0.5, y + 0.5}), bounds);
            if (style.rimWidth > 0)
                color = (style.rimColor * EdgeShare(distance, style.rimWidth * scale)).Over(color);
            if (style.bevel > 0) {
                // Distance changes by about 1 per pixel, so a difference across two pixels has a
                // length of about 2. Halving the dot product brings it to between -1 and 1,
                // positive where the edge faces the light.
                const Vec slope{figure.Distance(x + 1, y) - figure.Distance(x - 1, y),
                                figure.Distance(x, y + 1) - figure.Distance(x, y - 1)};
                const float facing = std::clamp(float(slope.Dot(kLight) / 2), -1.0f, 1.0f);
                color = color.Lightened(facing * kBevelContrast * EdgeShare(distance, style.bevel * scale));
            }
            const float inner = Coverage(distance, blur);
            // The outline gets what the outer shape covers beyond the inner one. At distance 1
            // with an outline 3 pixels wide and no blur, outer is 1 and inner 0, so the pixel is
            // all outline.
            Blend(x, y, color * inner + style.outlineColor * (outer - inner), style);
        }
    }
    // This has to come last, since moving the figure empties the one used by the loop.
    if (style.mode == Style::Mode::Normal)
        mBase = std::move(figure);
}

void Canvas::DrawShadow(const Figure& figure, const Style& style, double scale) {
    const Area area = figure.field.Covered();
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const float distance = figure.Distance(x, y) - float(style.outlineWidth * scale);
            Blend(x, y, style.shadowColor * Coverage(distance, style.shadowBlur * scale), style);
        }
    }
}

void Canvas::Blend(int x, int y, Rgba color, const Style& style) {
    // Fields reach one pixel beyond the picture, so such positions do arrive here.
    if (x < 0 || x >= mWidth || y < 0 || y >= mHeight)
        return;
    color = color * float(style.opacity);
    if (style.mode == Style::Mode::Inside && mBase)
        color = color * Coverage(mBase->Distance(x, y));
    Rgba& pixel = mPixels[size_t(y) * mWidth + x];
    pixel = style.mode == Style::Mode::Erase ? pixel * (1 - color.a) : color.Over(pixel);
}

// Copies rather than blends, so transparent pixels overwrite too. Nothing is clipped: the picture
// must fit completely at this position.
void Canvas::Place(const Canvas& picture, int left, int top) {
    for (int y = 0; y < picture.mHeight; ++y) {
        std::copy_n(picture.mPixels.begin() + y * picture.mWidth, picture.mWidth,
                    mPixels.begin() + (top + y) * mWidth + left);
    }
}

void Canvas::SavePng(const std::string& path) const {
    const auto byte = [](float value) { return std::uint32_t(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); };
    std::vector<std::uint32_t> pixels;
    pixels.reserve(mPixels.size());
    for (const Rgba& p : mPixels) {
        const std::uint32_t alpha = byte(p.a);
        // Testing the rounded alpha keeps the division away from zero. A red of 0.25 at alpha 0.5
        // is stored as 0.5, which rounds to 128.
        pixels.push_back(alpha ? alpha << 24 | byte(p.r / p.a) << 16 | byte(p.g / p.a) << 8 | byte(p.b / p.a)
                               : 0);
    }
    WriteFile(path, images::EncodePng(pixels, mWidth, mHeight));
}

} // namespace larkmead::artgen
