// Drawing into the target image.

#include "render/D3DInterface.h"
#include "render/Image.h"
#include "render/TextureSet.h"
#include "render/VertexList.h"

namespace larkmead {

using d3d9::PrimitiveType;

// The gate of the textured draws: it checks for tiles before PreDraw, so an image without them
// opens no scene, then sends the state and the clip. Callers skip the draw on null. It does not
// create or update tiles, so PrepareTextures has to have run before.
const TextureSet* D3DInterface::BeginImageDraw(const Image* image, const DrawModeState& state,
                                               const FRect* clip) {
    if (!image->GetTextureSet() || !PreDraw())
        return nullptr;
    ApplyDrawState(state, image);
    SetScissor(clip);
    return image->GetTextureSet();
}

bool D3DInterface::BeginUntexturedDraw(const DrawModeState& state, const FRect* clip) {
    if (!PreDraw())
        return false;
    ApplyDrawState(state, nullptr);
    SetScissor(clip);
    // Unbinds the texture that an image draw may have left on stage 0, so that it does not colour
    // the shape.
    CheckD3DError(mDevice->SetTexture(0, nullptr), "SetTexture NULL");
    return true;
}

// One stage is for the image and one for the mask, and a mask split into tiles would need more
// than one texture there.
bool D3DInterface::CanMaskWith(const TextureSet& mask) const {
    return mCaps.maxTextureBlendStages >= 2 && mask.GetTiles().size() == 1;
}

void D3DInterface::Blit(Image* image, float x, float y, const FRect& source, const Color& color,
                        const DrawModeState& state) {
    BlitClipped(image, x, y, source, nullptr, color, state);
}

// The only blit here that goes through mQuadCache; it takes neither a tint nor a clip.
void D3DInterface::BlitUntinted(Image* image, float x, float y, const FRect& source,
                                const DrawModeState& state) {
    if (const TextureSet* textures = BeginImageDraw(image, state, nullptr))
        textures->DrawCachedQuads(*mDevice, mQuadCache, x, y, source);
}

void D3DInterface::BlitMirrored(Image* image, float x, float y, const FRect& source, const Color& color,
                                const DrawModeState& state) {
    // The destination has the size of the source, so the scale in StretchBlit is 1 and only the
    // mirroring remains.
    StretchBlit(image, {x, y, source.width, source.height}, source, nullptr, color, state, true);
}

void D3DInterface::BlitClipped(Image* image, float x, float y, const FRect& source, const FRect* clip,
                               const Color& color, const DrawModeState& state) {
    if (const TextureSet* textures = BeginImageDraw(image, state, clip))
        textures->DrawQuads(*mDevice, x, y, source, color.ToDeviceColor());
}

void D3DInterface::StretchBlit(Image* image, const FRect& destination, const FRect& source, const FRect* clip,
                               const Color& color, const DrawModeState& state, bool mirror) {
    // An empty source would make the scale below divide by zero.
    if (source.IsEmpty())
        return;
    Matrix4 matrix;
    if (mirror) {
        // Shifts the picture left by its width and then flips it, which lands it back on 0 to
        // width. With a width of 10, x = 0 goes to -10 and then 10, and x = 10 goes to 0.
        matrix.Translate(float(-source.width), 0, 0);
        matrix.Scale(-1, 1, 1);
    }
    matrix.Scale(float(destination.width / source.width), float(destination.height / source.height), 1);
    BlitMatrix(image, clip, color, state, source, matrix, float(destination.x), float(destination.y), false);
}

void D3DInterface::BlitRotated(Image* image, float x, float y, const FRect& source, const FRect* clip,
                               const Color& color, const DrawModeState& state, double radians, float centreX,
                               float centreY) {
    Matrix4 matrix;
    // Moves the pivot to the origin, so that the turn leaves it in place; adding the centre to the
    // position below puts it back. With x = 100 and centreX = 16 the pivot stays at 116 for any
    // angle.
    matrix.Translate(-centreX, -centreY, 0);
    matrix.RotateZ(float(radians));
    BlitMatrix(image, clip, color, state, source, matrix, x + centreX, y + centreY, false);
}

void D3DInterface::BlitMatrix(Image* image, const FRect* clip, const Color& color, const DrawModeState& state,
                              const FRect& source, const Matrix4& matrix, float x, float y, bool centred) {
    if (const TextureSet* textures = BeginImageDraw(image, state, clip))
        textures->DrawMatrix(*mDevice, matrix, mScreenMatrix, source, color.ToDeviceColor(), x, y, centred);
}

void D3DInterface::BlitMasked(Image* image, float x, float y, const FRect& source, Image* mask,
                              const FRect& maskSource, const Color& color, const DrawModeState& state) {
    // A mask without a texture set draws nothing at all, whereas one that merely cannot be
    // combined falls back to the plain image.
    if (!mask->GetTextureSet())
        return;
    if (!CanMaskWith(*mask->GetTextureSet()))
        Blit(image, x, y, source, color, state);
    else if (const TextureSet* textures = BeginImageDraw(image, state, nullptr))
        textures->DrawMasked(*mDevice, *mask->GetTextureSet(), {x, y, source, maskSource, color});
}

void D3DInterface::BlitBatch(Image* image, std::span<const BatchDrawCommand> commands,
                             const DrawModeState& state) {
    if (const TextureSet* textures = BeginImageDraw(image, state, nullptr))
        textures->DrawBatch(*mDevice, commands, mScreenMatrix);
}

void D3DInterface::BlitMaskedBatch(Image* image, Image* mask,
                                   std::span<const MaskedBatchDrawCommand> commands,
                                   const DrawModeState& state) {
    if (!mask->GetTextureSet() || !CanMaskWith(*mask->GetTextureSet()))
        return;
    if (const TextureSet* textures = BeginImageDraw(image, state, nullptr))
        textures->DrawMaskedBatch(*mDevice, *mask->GetTextureSet(), commands);
}

void D3DInterface::BlitTriangles(std::span<const Triangle> triangles, const Color& color,
                                 const DrawModeState& state, Image* image, float x, float y) {
    if (const TextureSet* textures = BeginImageDraw(image, state, nullptr))
        textures->DrawTriangles(*mDevice, triangles, color.ToDeviceColor(), x, y);
}

void D3DInterface::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                            const DrawModeState& state) {
    if (!BeginUntexturedDraw(state, nullptr))
        return;
    // A line leaves out its last pixel; the short second segment adds it.
    const uint32_t packed = color.ToDeviceColor();
    // Three points make the two segments of the strip: a line from (10, 5) to (20, 5) is followed
    // by one from (20, 5) that runs kHalfPixel further each way.
    const TexturedVertex vertices[] = {
        {.x = float(x1), .y = float(y1), .color = packed},
        {.x = float(x2), .y = float(y2), .color = packed},
        {.x = float(x2) + kHalfPixel, .y = float(y2) + kHalfPixel, .color = packed}};
    CheckD3DError(mDevice->DrawPrimitiveUP(PrimitiveType::LineStrip, 2, vertices), "DrawPrimitive (Line)");
}

void D3DInterface::FillRect(const Rect& rect, const Color& color, const DrawModeState& state) {
    if (!BeginUntexturedDraw(state, nullptr))
        return;
    const Quad quad = MakeQuad(rect.x, rect.y, rect.width, rect.height, color.ToDeviceColor());
    CheckD3DError(mDevice->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad), "DrawPrimitive (Rect)");
}

// Clear takes edges, not a size: x = 10 with a width of 30 gives a right edge of 40. No draw state
// is sent, as clearing overwrites pixels without blending.
void D3DInterface::ClearRect(const Rect& rect) {
    if (PreDraw())
        CheckD3DError(mDevice->Clear({rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, 0),
                      "Clear Rect");
}

void D3DInterface::FillPolygon(std::span<const Point> points, const FRect* clip, const Color& color,
                               const DrawModeState& state, int offsetX, int offsetY) {
    // The count is tested before a scene is opened: fewer than three points would ask for no
    // triangles or a negative number of them.
    if (points.size() < 3 || !BeginUntexturedDraw(state, clip))
        return;
    const uint32_t packed = color.ToDeviceColor();
    VertexList vertices;
    for (const Point& point : points)
        vertices.Add({.x = float(point.x) + offsetX, .y = float(point.y) + offsetY, .color = packed});
    // A fan shares its first point among all its triangles, so n points give n - 2: five points,
    // three triangles. The polygon should therefore be convex, or at least have every part in
    // plain view from that first point.
    CheckD3DError(
        mDevice->DrawPrimitiveUP(PrimitiveType::TriangleFan, int(points.size()) - 2, vertices.GetVertices()),
        "DrawPrimitive (FillPoly)");
}

void D3DInterface::FlushQuadCache() {
    const auto lock = LockDevice();
    mQuadCache.Flush();
}

void FlushQuadCache() {
    if (D3DInterface* d3d = D3DInterface::GetCurrent())
        d3d->FlushQuadCache();
}

} // namespace larkmead
