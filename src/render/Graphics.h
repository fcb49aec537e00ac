#pragma once

#include "render/Color.h"
#include "render/DrawModeState.h"
#include "render/ImageInterface.h"
#include "render/Rect.h"
#include "render/SpriteBatch.h"

#include <memory>
#include <string>
#include <vector>

namespace larkmead {

class Font;
class Image;
class Transform;

/// Any other number aligns left as well.
enum Justification : int { kJustifyLeft = -1, kJustifyCentre = 0, kJustifyRight = 1 };

/// What `Graphics::PushState` saves.
struct GraphicsState {
    ImageInterface* mDestination = &ImageInterface::GetDefault(); ///< Never null.
    float mTranslateX = 0;
    float mTranslateY = 0;
    FRect mClip; ///< In destination pixels.
    DrawModeState mDrawState{{}, kDrawModeNormal, true};
    Color mColor;
    Font* mFont = nullptr;
    bool mTintImages = false;
    bool mBatching = false;
    int mBatchLayer = 0;
    bool mUntintedBlits = false;
};

/// The drawing context: translates and clips every call and hands it to the destination image, or queues it
/// while batching is on. Belongs to one thread at a time. A null image, mask or font draws nothing.
class Graphics : public GraphicsState {
public:
    /// As a line spacing: the font's own.
    static constexpr int kFontLineSpacing = -1;
    /// As a length: up to the end of the text.
    static constexpr int kWholeText = -1;

    /// Without a destination the context can still measure text.
    explicit Graphics(ImageInterface* destination = nullptr);

    /// Copies the current state, but neither the saved states nor the batch.
    Graphics(const Graphics& other) : GraphicsState(other) {}
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();
    std::unique_ptr<Graphics> Clone() const;

    void PushState();
    void PopState();

    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }
    void SetColor(const Color& color) { mColor = color; }
    const Color& GetColor() const { return mColor; }

    /// A `DrawMode`.
    void SetDrawMode(int mode) { mDrawState.mode = mode; }
    int GetDrawMode() const { return mDrawState.mode; }

    /// While on, images are multiplied by the colour.
    void SetTintImages(bool on) { mTintImages = on; }
    bool GetTintImages() const { return mTintImages; }
    const Color& GetImageDrawColor() const { return mTintImages ? mColor : kWhite; }

    void SetColorAdjust(const ColorAdjust& adjust);
    void SetLinearFilter(bool on);

    /// While on, most image draws are queued and drawn later by layer, then draw mode, then image. The images
    /// must live until then. The offset is added to the current layer.
    void SetBatching(bool on, int layerOffset = 0);
    void FlushBatch();

    /// While on, plain white image draws reuse cached quads. For images that stay where they are.
    void SetUntintedBlits(bool on) { mUntintedBlits = on; }

    void Translate(int dx, int dy);
    void ResetClip();
    void SetClip(int x, int y, int width, int height);
    void SetClipArea(const Rect& area) { SetClip(area.x, area.y, area.width, area.height); }
    void IntersectClip(int x, int y, int width, int height);

    void FillRect(int x, int y, int width, int height);
    void FillArea(const Rect& area) { FillRect(area.x, area.y, area.width, area.height); }
    void ClearRect(int x, int y, int width, int height);

    /// The outline covers width + 1 by height + 1 pixels.
    void DrawRect(int x, int y, int width, int height);
    void DrawLine(int x1, int y1, int x2, int y2);

    /// Cuts a line in destination pixels to the clip, perhaps swapping its ends. False when nothing is left.
    bool ClipLine(double& x1, double& y1, double& x2, double& y2) const;

    /// One line whose baseline starts at (x, y).
    void DrawString(const std::wstring& text, int x, int y);

    /// Writes `length` characters from `first` on, justified within `width`, and returns their pixel width.
    int WriteText(const std::wstring& text, int x, int y, int width = -1, int justification = kJustifyCentre,
                  bool draw = true, int first = 0, int length = kWholeText);

    /// Like `WriteText`, but stops at the character index `limit`. Returns -1 when that leaves nothing.
    int WriteTextLimited(const std::wstring& text, int x, int y, int width, int justification, bool draw,
                         int first, int length, int limit);

    /// Word-wraps the text to the box's width and returns its height. Lines break as for the whole text, but
    /// only the first `length` characters are written. The first line goes on after `*lastLineWidth` pixels,
    /// which then becomes the width of the last line.
    int WriteWrappedText(const Rect& box, const std::wstring& text, int lineSpacing = kFontLineSpacing,
                         int justification = kJustifyLeft, int* widestLine = nullptr, int length = kWholeText,
                         int* lastLineWidth = nullptr);

    /// Word-wraps with the first baseline at y.
    int WriteWrappedTextAt(const std::wstring& text, int x, int y, int width,
                           int lineSpacing = kFontLineSpacing, int justification = kJustifyLeft,
                           int* widestLine = nullptr);
    int GetWrappedTextHeight(int width, const std::wstring& text, int lineSpacing = kFontLineSpacing,
                             int* widestLine = nullptr) const;

    // At whole pixels. A source that reaches past the image's right or bottom edge draws nothing.
    void DrawImage(Image* image, int x, int y);
    void DrawImagePart(Image* image, int x, int y, const Rect& source);
    void DrawImageFrame(Image* image, int x, int y, int frame);
    void DrawImageCell(Image* image, int x, int y, int column, int row);
    void DrawImagePartMirrored(Image* image, int x, int y, const Rect& source, bool mirror = true);

    void DrawImageStretched(Image* image, int x, int y, int width, int height);
    void DrawImagePartStretched(Image* image, const Rect& destination, const Rect& source);

    // At sub-pixel positions.
    void DrawImageFloat(Image* image, float x, float y);
    void DrawImagePartFloat(Image* image, float x, float y, const Rect& source);
    void DrawImagePartF(Image* image, float x, float y, const FRect& source);

    // Multiplied by the part of the mask, which is stretched over the source.
    void DrawImageMasked(Image* image, float x, float y, const Rect& source, Image* mask,
                         const Rect& maskSource);
    void DrawImageMaskedF(Image* image, float x, float y, const FRect& source, Image* mask,
                          const FRect& maskSource);

    // Transformed about the source's centre, which lands at (x, y). Unless sub-pixel ("Float"), a transform
    // that only translates draws at whole pixels.
    void DrawImageMatrix(Image* image, const Matrix4& matrix, const FRect& source, float x, float y);
    void DrawImageTransformed(Image* image, const Transform& transform, float x = 0, float y = 0);
    void DrawImageTransformedFloat(Image* image, const Transform& transform, float x = 0, float y = 0);
    void DrawImagePartTransformed(Image* image, const Transform& transform, const Rect& source, float x = 0,
                                  float y = 0);
    void DrawImagePartTransformedFloat(Image* image, const Transform& transform, const Rect& source,
                                       float x = 0, float y = 0);
    void DrawImageTransformedF(Image* image, const Transform& transform, const FRect& source, float x,
                               float y, bool subPixel);

    /// Cuts the source in thirds both ways: the corners stay as they are, the edges and the centre are tiled.
    void DrawNineSlice(const Rect& destination, Image* image);
    void DrawNineSlicePart(const Rect& source, const Rect& destination, Image* image);

private:
    Rect ToDestination(const Rect& rect) const;
    Rect ClipToPixels(const Rect& rect) const;
    bool StaysInsideClip(const Matrix4& matrix, const FRect& source, float x, float y) const;
    void TileImagePart(Image* image, const Rect& source, const Rect& area, const Rect& limit);

    std::vector<GraphicsState> mStateStack;
    SpriteBatch mBatch;
};

} // namespace larkmead
