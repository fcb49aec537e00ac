// Drawing into an image.

#include "render/D3DInterface.h"
#include "render/Image.h"

#include <algorithm>

namespace larkmead {

// The common frame of all drawing below. Each early return leaves the image without the newer
// mark, so its present pixels stay valid when nothing was drawn. `draw` is called before this
// returns, so lambdas may capture their arguments by reference.
template <typename Draw>
void Image::DrawInto(std::initializer_list<Image*> sources, Draw draw) {
    // One null or empty source cancels the whole drawing, so a missing mask means no picture
    // rather than an unmasked one. Fills and lines pass no sources and go straight on to the
    // device check.
    const auto isMissing = [](const Image* source) { return !source || source->GetRect().IsEmpty(); };
    if (std::ranges::any_of(sources, isMissing) || !JoinDevice())
        return;

    // Must come after `JoinDevice`: while `mD3D` is null, `LockDevice` hands back a lock that
    // holds nothing.
    const auto lock = LockDevice();
    if (!mD3D->IsReady())
        return;
    // The sources are prepared before the target is set, so that none of this work falls between
    // `MakeRenderTarget` and `draw`.
    for (Image* source : sources)
        mD3D->PrepareTextures(source);
    if (!MakeRenderTarget())
        return;
    draw();
    // Still under the lock, and only after the drawing. From here on the surface is the current
    // copy, and `GetBits` has to read it back.
    MarkTargetNewer();
}

void Image::FillPolygon(std::span<const Point> points, const FRect& clip, const Color& color,
                        const DrawModeState& state, int offsetX, int offsetY) {
    DrawInto({}, [&] { mD3D->FillPolygon(points, &clip, color, state, offsetX, offsetY); });
}

// An empty rectangle is stopped here because `DrawInto` would otherwise make the image a render
// target and mark it newer for nothing.
void Image::FillRect(const Rect& rect, const Color& color, const DrawModeState& state) {
    if (!rect.IsEmpty())
        DrawInto({}, [&] { mD3D->FillRect(rect, color, state); });
}

void Image::ClearRect(const Rect& rect) {
    // Clearing is confined to the image. In one of 100 by 50, a 20 by 20 rectangle at (90, 40)
    // shrinks to 10 by 10; one wholly outside leaves the image untouched.
    const Rect inside = rect.Intersection(GetRect());
    if (!inside.IsEmpty())
        DrawInto({}, [&] { mD3D->ClearRect(inside); });
}

void Image::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                     const DrawModeState& state) {
    DrawLineWith(false, {x1, y1}, {x2, y2}, color, state);
}

void Image::DrawLineSmooth(double x1, double y1, double x2, double y2, const Color& color,
                           const DrawModeState& state) {
    DrawLineWith(true, {x1, y1}, {x2, y2}, color, state);
}

void Image::DrawLineWith(bool antialiasing, const FPoint& from, const FPoint& to, const Color& color,
                         const DrawModeState& state) {
    DrawInto({}, [&] {
        // Set for each line, on or off, so a smooth line leaves no effect on a plain one that
        // follows. It happens inside the callback because the device may be touched only once the
        // lock is held and the target is set.
        mD3D->GetDevice()->SetRenderState(d3d9::RenderState::AntialiasedLineEnable, antialiasing);
        mD3D->DrawLine(from.x, from.y, to.x, to.y, color, state);
    });
}

void Image::Blit(Image* image, float x, float y, const FRect& source, const Color& color,
                 const DrawModeState& state) {
    DrawInto({image}, [&] { mD3D->Blit(image, x, y, source, color, state); });
}

void Image::BlitClipped(Image* image, float x, float y, const FRect& source, const FRect& clip,
                        const Color& color, const DrawModeState& state) {
    // Decided before `DrawInto`, so a picture wholly outside the clip costs no lock, texture or
    // surface.
    const auto visible = ClipDraw(x, y, source, clip);
    if (!visible)
        return;
    // An uncut source means the clip has no effect, and the plain `Blit` will do. A 32 by 32
    // picture at (10, 10) in a clip of 100 by 100 from the origin goes that way; at x 90 it loses
    // its right 22 columns and needs the clip. The device wrapper then gets the full source and
    // does the cutting itself.
    if (visible->source == source)
        Blit(image, x, y, source, color, state);
    else
        DrawInto({image}, [&] { mD3D->BlitClipped(image, x, y, source, &clip, color, state); });
}

// Unlike `BlitClipped`, this makes no early test against the clip: where the upright rectangle
// lies does not settle where the turned one ends up.
void Image::BlitRotated(Image* image, float x, float y, const FRect& source, const FRect& clip,
                        const Color& color, const DrawModeState& state, double radians, float centreX,
                        float centreY) {
    DrawInto({image},
             [&] { mD3D->BlitRotated(image, x, y, source, &clip, color, state, radians, centreX, centreY); });
}

void Image::StretchBlit(Image* image, const FRect& destination, const FRect& source, const FRect& clip,
                        const Color& color, const DrawModeState& state) {
    DrawInto({image}, [&] { mD3D->StretchBlit(image, destination, source, &clip, color, state, false); });
}

// Differs from `StretchBlit` only in the last argument, which asks the device wrapper for the
// mirrored picture.
void Image::StretchBlitMirrored(Image* image, const FRect& destination, const FRect& source,
                                const FRect& clip, const Color& color, const DrawModeState& state) {
    DrawInto({image}, [&] { mD3D->StretchBlit(image, destination, source, &clip, color, state, true); });
}

void Image::BlitMatrix(Image* image, float x, float y, const Matrix4& matrix, const FRect& clip,
                       const Color& color, const DrawModeState& state, const FRect& source) {
    DrawInto({image}, [&] { mD3D->BlitMatrix(image, &clip, color, state, source, matrix, x, y, true); });
}

void Image::BlitTriangles(Image* image, std::span<const Triangle> triangles, const Color& color,
                          const DrawModeState& state, float offsetX, float offsetY) {
    DrawInto({image}, [&] { mD3D->BlitTriangles(triangles, color, state, image, offsetX, offsetY); });
}

void Image::BlitMirrored(Image* image, float x, float y, const FRect& source, const Color& color,
                         const DrawModeState& state) {
    DrawInto({image}, [&] { mD3D->BlitMirrored(image, x, y, source, color, state); });
}

void Image::BlitUntinted(Image* image, float x, float y, const FRect& source, const DrawModeState& state) {
    DrawInto({image}, [&] { mD3D->BlitUntinted(image, x, y, source, state); });
}

// Both pictures are listed as sources, so the textures of the mask are prepared along with those
// of the image.
void Image::BlitMasked(Image* image, float x, float y, const FRect& source, Image* mask,
                       const FRect& maskSource, const Color& color, const DrawModeState& state) {
    DrawInto({image, mask}, [&] { mD3D->BlitMasked(image, x, y, source, mask, maskSource, color, state); });
}

void Image::BlitMaskedClipped(Image* image, float x, float y, const FRect& source, Image* mask,
                              const FRect& maskSource, const FRect& clip, const Color& color,
                              const DrawModeState& state) {
    // The clip is applied here, before any device work, and the drawing then needs none. Position,
    // source and mask source are all taken from the same cut; mixing in an uncut one would shift
    // the mask against the picture. Nothing is drawn when nothing is left.
    if (const auto cut = MaskedBatchDrawCommand{x, y, source, maskSource, color}.ClippedTo(clip))
        BlitMasked(image, cut->x, cut->y, cut->source, mask, cut->maskSource, color, state);
}

// The whole batch shares one pass through `DrawInto`, so the lock, the textures and the target are
// dealt with once instead of for each command. All commands therefore draw from the same image.
void Image::BlitBatch(Image* image, std::span<const BatchDrawCommand> commands, const DrawModeState& state) {
    DrawInto({image}, [&] { mD3D->BlitBatch(image, commands, state); });
}

// As in `BlitBatch`, one pass serves all commands, here with one image and one mask between them.
void Image::BlitMaskedBatch(Image* image, Image* mask, std::span<const MaskedBatchDrawCommand> commands,
                            const DrawModeState& state) {
    DrawInto({image, mask}, [&] { mD3D->BlitMaskedBatch(image, mask, commands, state); });
}

} // namespace larkmead
