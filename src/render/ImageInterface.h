#pragma once

#include "render/Color.h"
#include "render/DrawCommands.h"
#include "render/DrawModeState.h"
#include "render/Matrix4.h"
#include "render/Rect.h"

#include <span>
#include <string>

namespace larkmead {

class Image;

/// Something of a certain size that can be drawn into, divided into a grid of equal animation frames.
/// Positions are in the image's own pixels. The base class draws nothing.
class ImageInterface {
public:
    ImageInterface() = default;

    /// Takes the other image's size and frame grid, but not its path.
    ImageInterface(const ImageInterface& other);
    ImageInterface& operator=(const ImageInterface&) = delete;
    virtual ~ImageInterface() = default;

    /// The empty image that a `Graphics` without a destination draws into.
    static ImageInterface& GetDefault();

    /// The file the image came from, if any.
    const std::wstring& GetPath() const { return mPath; }
    void SetPath(std::wstring path) { mPath = std::move(path); }

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    Rect GetRect() const { return {0, 0, mWidth, mHeight}; }

    int GetColumns() const { return mColumns; }
    int GetRows() const { return mRows; }

    /// Counts below 1 are taken as 1.
    void SetColumns(int columns) { mColumns = std::max(columns, 1); }
    void SetRows(int rows) { mRows = std::max(rows, 1); }
    void CopyFrameGrid(const ImageInterface& other);

    int GetFrameWidth() const { return mWidth / mColumns; }
    int GetFrameHeight() const { return mHeight / mRows; }

    /// Frames are numbered row by row.
    Rect GetFrameRect(int frame) const;

    /// A convex polygon.
    virtual void FillPolygon(std::span<const Point> points, const FRect& clip, const Color& color,
                             const DrawModeState& state, int offsetX, int offsetY);
    virtual void FillRect(const Rect& rect, const Color& color, const DrawModeState& state);

    /// The outline covers width + 1 by height + 1 pixels.
    virtual void DrawRect(const Rect& rect, const Color& color, const DrawModeState& state);

    /// To transparent black.
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                          const DrawModeState& state);
    virtual void DrawLineSmooth(double x1, double y1, double x2, double y2, const Color& color,
                                const DrawModeState& state);
    virtual void FillSpans(std::span<const Span> spans, const Color& color, const DrawModeState& state);
    virtual void FillSpansWithCoverage(std::span<const Span> spans, const Color& color,
                                       const DrawModeState& state, std::span<const uint8_t> coverage);

    // A null image or mask draws nothing, and neither does the part of a source rectangle that lies outside
    // its image.
    virtual void Blit(Image* image, float x, float y, const FRect& source, const Color& color,
                      const DrawModeState& state);
    virtual void BlitClipped(Image* image, float x, float y, const FRect& source, const FRect& clip,
                             const Color& color, const DrawModeState& state);

    /// Rotated about (x + centreX, y + centreY).
    virtual void BlitRotated(Image* image, float x, float y, const FRect& source, const FRect& clip,
                             const Color& color, const DrawModeState& state, double radians, float centreX,
                             float centreY);
    virtual void StretchBlit(Image* image, const FRect& destination, const FRect& source, const FRect& clip,
                             const Color& color, const DrawModeState& state);

    /// The source goes through the matrix about its centre, which lands at (x, y).
    virtual void BlitMatrix(Image* image, float x, float y, const Matrix4& matrix, const FRect& clip,
                            const Color& color, const DrawModeState& state, const FRect& source);
    virtual void BlitTriangles(Image* image, std::span<const Triangle> triangles, const Color& color,
                               const DrawModeState& state, float offsetX, float offsetY);
    virtual void BlitMirrored(Image* image, float x, float y, const FRect& source, const Color& color,
                              const DrawModeState& state);
    virtual void StretchBlitMirrored(Image* image, const FRect& destination, const FRect& source,
                                     const FRect& clip, const Color& color, const DrawModeState& state);
    virtual void BlitUntinted(Image* image, float x, float y, const FRect& source,
                              const DrawModeState& state);
    virtual void BlitMasked(Image* image, float x, float y, const FRect& source, Image* mask,
                            const FRect& maskSource, const Color& color, const DrawModeState& state);
    virtual void BlitMaskedClipped(Image* image, float x, float y, const FRect& source, Image* mask,
                                   const FRect& maskSource, const FRect& clip, const Color& color,
                                   const DrawModeState& state);
    virtual void BlitBatch(Image* image, std::span<const BatchDrawCommand> commands,
                           const DrawModeState& state);
    virtual void BlitMaskedBatch(Image* image, Image* mask, std::span<const MaskedBatchDrawCommand> commands,
                                 const DrawModeState& state);

protected:
    int mWidth = 0;
    int mHeight = 0;

private:
    std::wstring mPath;
    int mRows = 1;
    int mColumns = 1;
};

/// The top, bottom, left and right edges of the outline that `DrawRect` draws.
std::array<Rect, 4> GetOutlineEdges(const Rect& rect);

/// An image's size, or 0 for a missing one.
inline int WidthOf(const ImageInterface* image) {
    return image ? image->GetWidth() : 0;
}
inline int HeightOf(const ImageInterface* image) {
    return image ? image->GetHeight() : 0;
}
/// The size of one of an image's animation frames, or 0 for a missing image.
inline int FrameWidthOf(const ImageInterface* image) {
    return image ? image->GetFrameWidth() : 0;
}
inline int FrameHeightOf(const ImageInterface* image) {
    return image ? image->GetFrameHeight() : 0;
}

} // namespace larkmead
