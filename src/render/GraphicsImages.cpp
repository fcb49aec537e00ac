// Drawing images through the context.

#include "platform/os/Numeric.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/Transform.h"

#include <cmath>

namespace larkmead {

namespace {

/// Whether there is an image and the source does not reach past its right or bottom edge.
bool HasPart(const Image* image, const Rect& source) {
    return image && int64_t(source.x) + source.width <= image->GetWidth() &&
           int64_t(source.y) + source.height <= image->GetHeight();
}

Rect Whole(const Image* image) {
    return image ? image->GetRect() : Rect();
}

Rect Truncate(const FRect& rect) {
    return {TruncateToInt(rect.x), TruncateToInt(rect.y), TruncateToInt(rect.width),
            TruncateToInt(rect.height)};
}

/// One of the three bands of a nine-slice, along one axis.
struct Band {
    int start;
    int length;
};

std::array<Band, 3> SplitInBands(int start, int length, int border) {
    return {{{start, border},
             {TruncateToInt(double(start) + border), TruncateToInt(length - 2.0 * border)},
             {TruncateToInt(double(start) + length - border), border}}};
}

} // namespace

void Graphics::DrawImage(Image* image, int x, int y) {
    DrawImagePart(image, x, y, Whole(image));
}

void Graphics::DrawImagePart(Image* image, int x, int y, const Rect& source) {
    if (!HasPart(image, source))
        return;
    const Rect place = ToDestination({x, y, source.width, source.height});
    const auto visible = ClipDraw(place.x, place.y, FRect(source), mClip);
    if (!visible)
        return;

    const Color& color = GetImageDrawColor();
    if (mBatching)
        mBatch.Add(mBatchLayer, GetDrawMode(), image, {visible->x, visible->y, visible->source, color});
    else if (mUntintedBlits && color == kWhite)
        mDestination->BlitUntinted(image, visible->x, visible->y, visible->source, mDrawState);
    else
        mDestination->Blit(image, visible->x, visible->y, visible->source, color, mDrawState);
}

void Graphics::DrawImageFrame(Image* image, int x, int y, int frame) {
    if (image)
        DrawImageCell(image, x, y, frame % image->GetColumns(), frame / image->GetColumns());
}

void Graphics::DrawImageCell(Image* image, int x, int y, int column, int row) {
    if (!image || column < 0 || row < 0 || column >= image->GetColumns() || row >= image->GetRows())
        return;
    const int width = image->GetFrameWidth();
    const int height = image->GetFrameHeight();
    DrawImagePart(image, x, y, {column * width, row * height, width, height});
}

void Graphics::DrawImagePartMirrored(Image* image, int x, int y, const Rect& source, bool mirror) {
    if (!mirror) {
        DrawImagePart(image, x, y, source);
        return;
    }
    const Rect place = ToDestination({x, y, source.width, source.height});
    const FRect visible(ClipToPixels(place));
    if (!HasPart(image, source) || visible.IsEmpty())
        return;

    // What the clip takes from the left of the destination comes off the right of the source.
    const FRect part(source.x + (source.width - visible.width) - (visible.x - place.x),
                     source.y + (visible.y - place.y), visible.width, visible.height);
    mDestination->BlitMirrored(image, float(visible.x), float(visible.y), part, GetImageDrawColor(),
                               mDrawState);
}

void Graphics::DrawImageStretched(Image* image, int x, int y, int width, int height) {
    DrawImagePartStretched(image, {x, y, width, height}, Whole(image));
}

void Graphics::DrawImagePartStretched(Image* image, const Rect& destination, const Rect& source) {
    const FRect place(double(destination.x) + mTranslateX, double(destination.y) + mTranslateY,
                      destination.width, destination.height);
    mDestination->StretchBlit(image, place, FRect(source), mClip, GetImageDrawColor(), mDrawState);
}

void Graphics::DrawImageFloat(Image* image, float x, float y) {
    DrawImagePartFloat(image, x, y, Whole(image));
}

void Graphics::DrawImagePartFloat(Image* image, float x, float y, const Rect& source) {
    DrawImagePartF(image, x, y, FRect(source));
}

void Graphics::DrawImagePartF(Image* image, float x, float y, const FRect& source) {
    x += mTranslateX;
    y += mTranslateY;
    if (!mBatching)
        mDestination->BlitClipped(image, x, y, source, mClip, GetImageDrawColor(), mDrawState);
    else if (const auto visible = ClipDraw(x, y, source, mClip))
        mBatch.Add(mBatchLayer, GetDrawMode(), image,
                   {visible->x, visible->y, visible->source, GetImageDrawColor()});
}

void Graphics::DrawImageMasked(Image* image, float x, float y, const Rect& source, Image* mask,
                               const Rect& maskSource) {
    DrawImageMaskedF(image, x, y, FRect(source), mask, FRect(maskSource));
}

void Graphics::DrawImageMaskedF(Image* image, float x, float y, const FRect& source, Image* mask,
                                const FRect& maskSource) {
    const MaskedBatchDrawCommand draw{x + mTranslateX, y + mTranslateY, source, maskSource,
                                      GetImageDrawColor()};
    if (!mBatching)
        mDestination->BlitMaskedClipped(image, draw.x, draw.y, source, mask, maskSource, mClip, draw.color,
                                        mDrawState);
    else if (const auto visible = draw.ClippedTo(mClip))
        mBatch.AddMasked(mBatchLayer, GetDrawMode(), image, mask, *visible);
}

void Graphics::DrawImageMatrix(Image* image, const Matrix4& matrix, const FRect& source, float x, float y) {
    x += mTranslateX;
    y += mTranslateY;
    // A queued draw cannot be clipped later.
    if (mBatching && StaysInsideClip(matrix, source, x, y)) {
        mBatch.Add(mBatchLayer, GetDrawMode(), image, {x, y, source, GetImageDrawColor(), matrix});
        return;
    }
    FlushBatch();
    mDestination->BlitMatrix(image, x, y, matrix, mClip, GetImageDrawColor(), mDrawState, source);
}

bool Graphics::StaysInsideClip(const Matrix4& matrix, const FRect& source, float x, float y) const {
    if (mClip == FRect(mDestination->GetRect()))
        return true;
    const D3DInterface* d3d = D3DInterface::GetCurrent();
    if (!d3d)
        return false;

    const PlaneProjection projection(matrix, d3d->GetScreenMatrix());
    for (double cornerX : {-source.width / 2, source.width / 2}) {
        for (double cornerY : {-source.height / 2, source.height / 2}) {
            const Vector4 corner = projection.Project(float(cornerX), float(cornerY));
            if (!mClip.Contains(x + corner.x - kHalfPixel, y + corner.y - kHalfPixel))
                return false;
        }
    }
    return true;
}

void Graphics::DrawImageTransformed(Image* image, const Transform& transform, float x, float y) {
    DrawImagePartTransformed(image, transform, Whole(image), x, y);
}

void Graphics::DrawImageTransformedFloat(Image* image, const Transform& transform, float x, float y) {
    DrawImagePartTransformedFloat(image, transform, Whole(image), x, y);
}

void Graphics::DrawImagePartTransformed(Image* image, const Transform& transform, const Rect& source, float x,
                                        float y) {
    DrawImageTransformedF(image, transform, FRect(source), x, y, false);
}

void Graphics::DrawImagePartTransformedFloat(Image* image, const Transform& transform, const Rect& source,
                                             float x, float y) {
    DrawImageTransformedF(image, transform, FRect(source), x, y, true);
}

void Graphics::DrawImageTransformedF(Image* image, const Transform& transform, const FRect& source, float x,
                                     float y, bool subPixel) {
    if (!transform.IsTranslationOnly()) {
        DrawImageMatrix(image, transform.GetMatrix(), source, x, y);
        return;
    }
    const auto translation = transform.GetTranslation();
    const float left = translation.x - float(source.width) / 2 + x;
    const float top = translation.y - float(source.height) / 2 + y;
    const Rect wholeSource = Truncate(source);
    const bool hasFraction =
        left != std::trunc(left) || top != std::trunc(top) || source != FRect(wholeSource);
    if (subPixel && hasFraction)
        DrawImagePartF(image, left, top, source);
    else
        DrawImagePart(image, TruncateToInt(left), TruncateToInt(top), wholeSource);
}

void Graphics::DrawNineSlice(const Rect& destination, Image* image) {
    DrawNineSlicePart(Whole(image), destination, image);
}

void Graphics::DrawNineSlicePart(const Rect& source, const Rect& destination, Image* image) {
    if (source.IsEmpty())
        return;
    const auto sourceColumns = SplitInBands(source.x, source.width, source.width / 3);
    const auto sourceRows = SplitInBands(source.y, source.height, source.height / 3);
    const auto columns = SplitInBands(destination.x, destination.width, source.width / 3);
    const auto rows = SplitInBands(destination.y, destination.height, source.height / 3);
    const auto cell = [](const Band& column, const Band& row) {
        return Rect(column.start, row.start, column.length, row.length);
    };

    for (int row : {0, 2}) {
        for (int column : {0, 2})
            DrawImagePart(image, columns[column].start, rows[row].start,
                          cell(sourceColumns[column], sourceRows[row]));
    }
    for (const auto [column, row] : {Point{1, 0}, {1, 2}, {0, 1}, {2, 1}, {1, 1}})
        TileImagePart(image, cell(sourceColumns[column], sourceRows[row]), cell(columns[column], rows[row]),
                      destination);
}

void Graphics::TileImagePart(Image* image, const Rect& source, const Rect& area, const Rect& limit) {
    const Rect covered = area.Intersection(limit);
    PushState();
    IntersectClip(covered.x, covered.y, covered.width, covered.height);
    if (!source.IsEmpty() && !mClip.IsEmpty()) {
        // Only the tiles that show are visited, however large the area is.
        const Rect origin = ToDestination(area);
        const double firstX = std::floor((mClip.x - origin.x) / source.width) * source.width;
        const double firstY = std::floor((mClip.y - origin.y) / source.height) * source.height;
        for (double y = firstY; origin.y + y < mClip.y + mClip.height; y += source.height) {
            for (double x = firstX; origin.x + x < mClip.x + mClip.width; x += source.width)
                DrawImagePart(image, TruncateToInt(area.x + x), TruncateToInt(area.y + y), source);
        }
    }
    PopState();
}

} // namespace larkmead
