/*
 * Supplies a drawing target that draws nothing, along with the frame grid and the operations that
 * can be expressed through others. Outlines and spans are broken into rectangles one pixel thick
 * and handed to the virtual `FillRect`, so a derived class that overrides it gets both. The
 * remaining drawing calls have empty bodies, so callers can draw without asking first whether
 * there is a real destination.
 */
#include "render/ImageInterface.h"

#include "platform/os/Numeric.h"

namespace larkmead {

// Rows and columns are copied without a check, as the setters keep them at 1 or more in the other
// image.
ImageInterface::ImageInterface(const ImageInterface& other)
    : mWidth(other.mWidth), mHeight(other.mHeight), mRows(other.mRows), mColumns(other.mColumns) {}

// Built on the first call and shared by all callers from then on, so a change made through the
// reference is seen by everyone.
ImageInterface& ImageInterface::GetDefault() {
    static ImageInterface image;
    return image;
}

void ImageInterface::CopyFrameGrid(const ImageInterface& other) {
    mRows = other.mRows;
    mColumns = other.mColumns;
}

// In an image of 100 by 60 with 4 columns and 2 rows a frame is 25 by 30, and frame 5 lies in row
// 1, column 1, at (25, 30). The number is not checked against the grid; keeping it in range is up
// to the caller.
Rect ImageInterface::GetFrameRect(int frame) const {
    const int width = GetFrameWidth();
    const int height = GetFrameHeight();
    const int row = frame / mColumns;
    return {width * (frame % mColumns), TruncateToInt(double(height) * row), width, height};
}

// The sides start below the top edge and stop above the bottom one, so for a positive size no
// pixel is filled twice, which would show with a translucent colour. {10, 20, 5, 4} gives rows 20
// and 24, each 6 wide from x = 10, and columns 10 and 15 over rows 21 to 23.
std::array<Rect, 4> GetOutlineEdges(const Rect& rect) {
    const int across = TruncateToInt(rect.width + 1.0);
    const int down = TruncateToInt(rect.height - 1.0);
    const int right = TruncateToInt(double(rect.x) + rect.width);
    const int bottom = TruncateToInt(double(rect.y) + rect.height);
    const int belowTop = TruncateToInt(rect.y + 1.0);
    return {{{rect.x, rect.y, across, 1},
             {rect.x, bottom, across, 1},
             {rect.x, belowTop, 1, down},
             {right, belowTop, 1, down}}};
}

void ImageInterface::DrawRect(const Rect& rect, const Color& color, const DrawModeState& state) {
    for (const Rect& edge : GetOutlineEdges(rect))
        FillRect(edge, color, state);
}

void ImageInterface::FillSpans(std::span<const Span> spans, const Color& color, const DrawModeState& state) {
    for (const Span& span : spans)
        FillRect({span.x, span.y, span.width, 1}, color, state);
}

// Empty rather than pure virtual, so that `GetDefault` can create the base class itself.
void ImageInterface::FillPolygon(std::span<const Point>, const FRect&, const Color&, const DrawModeState&,
                                 int, int) {}
void ImageInterface::FillRect(const Rect&, const Color&, const DrawModeState&) {}
void ImageInterface::ClearRect(const Rect&) {}
void ImageInterface::DrawLine(double, double, double, double, const Color&, const DrawModeState&) {}
void ImageInterface::DrawLineSmooth(double, double, double, double, const Color&, const DrawModeState&) {}
void ImageInterface::FillSpansWithCoverage(std::span<const Span>, const Color&, const DrawModeState&,
                                           std::span<const uint8_t>) {}
void ImageInterface::Blit(Image*, float, float, const FRect&, const Color&, const DrawModeState&) {}
void ImageInterface::BlitClipped(Image*, float, float, const FRect&, const FRect&, const Color&,
                                 const DrawModeState&) {}
void ImageInterface::BlitRotated(Image*, float, float, const FRect&, const FRect&, const Color&,
                                 const DrawModeState&, double, float, float) {}
void ImageInterface::StretchBlit(Image*, const FRect&, const FRect&, const FRect&, const Color&,
                                 const DrawModeState&) {}
void ImageInterface::BlitMatrix(Image*, float, float, const Matrix4&, const FRect&, const Color&,
                                const DrawModeState&, const FRect&) {}
void ImageInterface::BlitTriangles(Image*, std::span<const Triangle>, const Color&, const DrawModeState&,
                                   float, float) {}
void ImageInterface::BlitMirrored(Image*, float, float, const FRect&, const Color&, const DrawModeState&) {}
void ImageInterface::StretchBlitMirrored(Image*, const FRect&, const FRect&, const FRect&, const Color&,
                                         const DrawModeState&) {}
void ImageInterface::BlitUntinted(Image*, float, float, const FRect&, const DrawModeState&) {}
void ImageInterface::BlitMasked(Image*, float, float, const FRect&, Image*, const FRect&, const Color&,
                                const DrawModeState&) {}
void ImageInterface::BlitMaskedClipped(Image*, float, float, const FRect&, Image*, const FRect&, const FRect&,
                                       const Color&, const DrawModeState&) {}
void ImageInterface::BlitBatch(Image*, std::span<const BatchDrawCommand>, const DrawModeState&) {}
void ImageInterface::BlitMaskedBatch(Image*, Image*, std::span<const MaskedBatchDrawCommand>,
                                     const DrawModeState&) {}

} // namespace larkmead
