/*
 * Turns draw, clear, fill and copy calls into pixels of surfaces. Work on pixels is done under
 * `mMutex`, and calls that can fail check their arguments before any pixel changes. `Draw` either
 * keeps the call for the held frame, lets it wait with other additive blits, or passes it to the
 * rasterizer at once. Code that touches a surface directly first calls `TouchRead` or
 * `TouchWrite`, so that earlier calls still kept back are drawn in their turn, and calls `Wrote`
 * afterwards, which the change tracking relies on.
 */
#include "platform/d3d9/Device.h"

#include "platform/d3d9/DeviceRows.h"
#include "platform/d3d9/PixelFormat.h"
#include "platform/d3d9/Rasterizer.h"
#include "platform/d3d9/TestHooks.h"

namespace larkmead::d3d9 {

using rows::BlendFactorsOf;
using rows::DrawBounds;
using rows::VerticesNeeded;

namespace {

/// Whether that many vertices (or indices) are enough for the primitives.
bool Suffices(std::size_t available, PrimitiveType type, int primitiveCount) {
    // No primitives need no vertices, and a negative count is refused before `VerticesNeeded` sees
    // it.
    return primitiveCount == 0 || (primitiveCount > 0 && available >= VerticesNeeded(type, primitiveCount));
}

bool Contains(const Rect& outer, const Rect& inner) {
    // An empty `inner` is refused wherever it lies. With `outer` {0, 0, 4, 4}, an `inner` of {2,
    // 0, 6, 4} is cut to {2, 0, 4, 4}, which is no longer `inner`, so it sticks out.
    return !IsEmpty(inner) && Intersect(outer, inner) == inner;
}

} // namespace

// The renderer draws each quad through here.
[[gnu::flatten]] HResult Device::DrawPrimitiveUP(PrimitiveType type, int primitiveCount,
                                                 std::span<const Vertex> vertices) {
    if (!Suffices(vertices.size(), type, primitiveCount))
        return kErrInvalidCall;
    const std::lock_guard lock(mMutex);
    Draw(type, primitiveCount, vertices.data(), nullptr);
    return kOk;
}

HResult Device::DrawIndexedPrimitiveUP(PrimitiveType type, int primitiveCount,
                                       std::span<const std::uint16_t> indices,
                                       std::span<const Vertex> vertices) {
    if (!Suffices(indices.size(), type, primitiveCount))
        return kErrInvalidCall;
    // Only the indices that the primitives use are looked at. The count is tested first because
    // the maximum of an empty range is undefined.
    if (primitiveCount > 0 &&
        std::ranges::max(indices.first(VerticesNeeded(type, primitiveCount))) >= vertices.size())
        return kErrInvalidCall;
    const std::lock_guard lock(mMutex);
    Draw(type, primitiveCount, vertices.data(), indices.data());
    return kOk;
}

HResult Device::DrawPrimitive(PrimitiveType type, std::size_t startVertex, int primitiveCount) {
    // Locked before the checks, unlike the calls above, since they read the device's stream and
    // offset.
    const std::lock_guard lock(mMutex);
    if (!mStream)
        return kErrInvalidCall;
    const auto vertices = mStream->GetVertices().subspan(mStreamOffset);
    // The start is compared before the subtraction, which is unsigned: with 10 vertices and a
    // start of 12 it would wrap round to a huge count and pass.
    if (startVertex > vertices.size() || !Suffices(vertices.size() - startVertex, type, primitiveCount))
        return kErrInvalidCall;
    Draw(type, primitiveCount, vertices.data() + startVertex, nullptr);
    return kOk;
}

// Every draw call comes here, so the set-up and the note of what was written are made in place.
[[gnu::flatten]] void Device::Draw(PrimitiveType type, int primitiveCount, const Vertex* vertices,
                                   const std::uint16_t* indices) {
    // Counted here, once for each call made. Held calls go straight to the rasterizer later and
    // are not counted again.
    ++mStats.drawCalls;
    mStats.primitives += primitiveCount;
    if (primitiveCount <= 0)
        return; // Nor are its vertices there to look at.

    const Rect clip = mState.scissorTest ? Intersect(mViewport, mState.scissorRect) : mViewport;
    // Only a device that has held draws back has any to hold or to draw first.
    if (mHeld) {
        // `Hold` refuses a draw that reads the held target itself. It has then drawn the held
        // calls, and this one goes on as an ordinary draw.
        if (HoldsDrawsInto(*mTarget) && Hold(type, primitiveCount, {vertices, indices}, clip))
            return;
        for (const DeviceState::Stage& stage : mState.stages)
            if (stage.texture)
                TouchRead(*stage.texture->GetSurfaceLevel());
        // The target may be a texture that held calls still have to read, so they are drawn before
        // it changes.
        TouchWrite(*mTarget);
    }
    // Those that wait go into one target, and a texture's spans are worked out from its pixels.
    if (mAdditionTarget && mTarget.get() != mAdditionTarget)
        DrawWaiting();
    // This is the one shared set-up, which drawing held calls fills in too, so they must be drawn
    // before this line.
    const DrawSetup& setup = MakeSetup(*mTarget, mState, clip);
    // Only an additive draw has spans.
    if (setup.layerCount == 1 && setup.layers[0].spans &&
        TryToWait(setup, type, primitiveCount, {vertices, indices}))
        return;
    // Those still waiting go into this same target and came earlier, so they are drawn before this
    // one.
    if (mAdditionTarget)
        DrawWaiting();
    const std::optional<Rect> written = mRasterizer->Draw(setup, type, primitiveCount, {vertices, indices});
    Wrote(*mTarget, written ? *written : DrawBounds(type, primitiveCount, {vertices, indices}, clip));
}

// The result is overwritten by the next call, so it must be used before that. `state` need not be
// the device's own: held calls pass the one they were made with.
const DrawSetup& Device::MakeSetup(Surface& target, const DeviceState& state, const Rect& clip) {
    // Filled in afresh, rather than made, which would clear both layers first.
    DrawSetup& setup = *mDrawSetup;
    setup.target = target.Row(0);
    setup.targetWidth = target.mDesc.width;
    // No blend factor reads the target's alpha, so the spare byte of the back buffer may hold anything. That
    // saves a pass over the biggest surface there is; only a texture has to read as opaque.
    setup.precision = Is16Bit(target.mDesc.format) || target.mRole == Surface::Role::RenderTargetTexture
                          ? target.mDesc.format
                          : Format::A8R8G8B8;
    setup.clip = clip;
    setup.blend = BlendFactorsOf(state);
    setup.antialiasedLines = state.antialiasedLines;
    setup.layerCount = 0;
    const bool adds = setup.blend == FactorsOf(BlendMode::Add);
    for (int stage = 0; stage < kTextureStageCount; ++stage) {
        const auto& [texture, filter] = state.stages[stage];
        if (!texture)
            continue;
        const Surface& level = *texture->GetSurfaceLevel();
        const int weightMask = filter == TextureFilter::Linear ? kWeightOne - 1 : 0;
        // A texture drawn into itself changes under the draw.
        const RowSpan* spans = adds && &level != &target ? level.NonEmptySpans() : nullptr;
        // Layers are packed, so a layer's index need not be its stage: with a texture in stage 1
        // only, `layers[0]` has stage 1. `TryToWait` finds the texture again by that stage.
        setup.layers[setup.layerCount++] = {
            {level.Row(0), level.mDesc.width, level.mDesc.height, weightMask}, stage, spans};
    }
    return setup;
}

void Device::Wrote(Surface& surface, const Rect& area) {
    // Taken before the version moves on: if it is not the one last noted for the held target,
    // something else wrote to it in between.
    const std::uint64_t before = surface.mVersion;
    surface.Changed();
    if (&surface == mBackBuffer.get())
        mBackBufferChanged = Union(mBackBufferChanged, area);
    if (mHeld)
        NoteHeldTargetWrite(surface, area, before);
}

HResult Device::Clear(std::uint32_t color) {
    return Clear({0, 0, Surface::kMaxSize, Surface::kMaxSize}, color);
}

HResult Device::Clear(const Rect& rect, std::uint32_t color) {
    const std::lock_guard lock(mMutex);
    // Cut to the viewport only; the scissor rectangle, which `Draw` heeds, plays no part.
    const Rect area = Intersect(rect, mViewport);
    if (HoldsDrawsInto(*mTarget)) {
        HoldClear(area, color);
        return kOk;
    }
    TouchWrite(*mTarget);
    Fill(*mTarget, area, color);
    Wrote(*mTarget, area);
    return kOk;
}

HResult Device::ColorFill(Surface& surface, std::uint32_t color) {
    const std::lock_guard lock(mMutex);
    TouchWrite(surface);
    Fill(surface, surface.Bounds(), color);
    Wrote(surface, surface.Bounds());
    return kOk;
}

// Marks and notes nothing itself, which is left to the callers, and does not cut `rect`, which
// must lie inside the surface.
void Device::Fill(Surface& surface, const Rect& rect, std::uint32_t color) {
    if (IsEmpty(rect))
        return;
    // Reduced once, in the local copy of the colour, so the rows can simply be copied.
    Quantize(surface.mDesc.format, {&color, 1});
    const int width = rect.right - rect.left;
    Pixel* firstRow = surface.Row(rect.top) + rect.left;
    std::fill_n(firstRow, width, color);
    for (int y = rect.top + 1; y < rect.bottom; ++y)
        std::copy_n(firstRow, width, surface.Row(y) + rect.left);
}

HResult Device::StretchRect(const Surface& source, const Rect& sourceRect, Surface& dest,
                            const Rect& destRect) {
    // Nothing is scaled: `Copy` refuses rectangles of different sizes.
    return TakeFailure(Call::StretchRect) ? kErrInvalidCall : Copy(source, sourceRect, dest, destRect);
}

HResult Device::UpdateSurface(const Surface& source, Surface& dest) {
    return Copy(source, source.Bounds(), dest, dest.Bounds());
}

HResult Device::GetRenderTargetData(const Surface& renderTarget, Surface& dest) {
    if (TakeFailure(Call::GetRenderTargetData))
        return kErrDeviceLost;
    return Copy(renderTarget, renderTarget.Bounds(), dest, dest.Bounds());
}

HResult Device::Copy(const Surface& source, const Rect& sourceRect, Surface& dest, const Rect& destRect) {
    const Format format = dest.mDesc.format;
    if (source.mDesc.format != format || !Contains(source.Bounds(), sourceRect) ||
        !Contains(dest.Bounds(), destRect))
        return kErrInvalidCall;
    const int width = sourceRect.right - sourceRect.left;
    const int height = sourceRect.bottom - sourceRect.top;
    // Rows are copied from the top down, so moving rows 0 to 3 onto 1 to 4 would overwrite row 1
    // before it was read. Separate parts of one surface are fine.
    const bool overlapping = &source == &dest && !IsEmpty(Intersect(sourceRect, destRect));
    if (overlapping || destRect.right - destRect.left != width || destRect.bottom - destRect.top != height)
        return kErrInvalidCall;

    const std::lock_guard lock(mMutex);
    TouchRead(source);
    TouchWrite(dest);
    for (int y = 0; y < height; ++y) {
        Pixel* row = dest.Row(destRect.top + y) + destRect.left;
        std::copy_n(source.Row(sourceRect.top + y) + sourceRect.left, width, row);
        // Needed although the formats are equal, since the spare byte of a back buffer may hold
        // anything.
        Quantize(format, {row, row + width});
    }
    Wrote(dest, destRect);
    return kOk;
}

// `changed` is in the coordinates of `dest`, and stays empty if the call fails or no pixel
// differs. Pixels are copied as they are, without `Quantize`, hence the limits on formats and
// roles.
HResult Device::CopyChanges(const Surface& source, const Rect& sourceRect, Surface& dest,
                            const Rect& destRect, Rect& changed) {
    changed = {};
    const auto is32Bit = [](Format format) {
        return format == Format::A8R8G8B8 || format == Format::X8R8G8B8;
    };
    // What `Draw` reduces its pixels to: nothing for these.
    const bool keepsDrawnAlpha = dest.IsRenderTarget() && (dest.mDesc.format == Format::A8R8G8B8 ||
                                                           dest.mRole == Surface::Role::RenderTarget);
    const int width = sourceRect.right - sourceRect.left;
    const int height = sourceRect.bottom - sourceRect.top;
    if (!is32Bit(source.mDesc.format) || !is32Bit(dest.mDesc.format) || !keepsDrawnAlpha ||
        !Contains(source.Bounds(), sourceRect) || !Contains(dest.Bounds(), destRect) ||
        destRect.right - destRect.left != width || destRect.bottom - destRect.top != height ||
        (&source == &dest && !IsEmpty(Intersect(sourceRect, destRect))))
        return kErrInvalidCall;

    const std::lock_guard lock(mMutex);
    TouchRead(source);
    TouchWrite(dest);
    for (int y = 0; y < height; ++y) {
        const Pixel* from = source.Row(sourceRect.top + y) + sourceRect.left;
        Pixel* to = dest.Row(destRect.top + y) + destRect.left;
        // Most rows are as they were, and the library compares a row fastest.
        if (std::memcmp(from, to, width * sizeof(Pixel)) == 0)
            continue;
        // The row is known to differ somewhere. If pixels 2 and 5 of 8 differ, `first` is 2 and
        // `end` is 6, and the equal pixels between are copied too.
        const int first = rows::FirstDifference(from, to, width);
        const int end = rows::EndOfDifference(from, to, width);
        std::copy(from + first, from + end, to + first);
        changed = Union(changed,
                        {destRect.left + first, destRect.top + y, destRect.left + end, destRect.top + y + 1});
    }
    // Without a difference the version stays, so held draws that read `dest` still match those of
    // the last frame.
    if (!IsEmpty(changed))
        Wrote(dest, changed);
    return kOk;
}

std::vector<std::uint32_t> Device::ReadPixels(const Surface& surface) {
    const std::lock_guard lock(mMutex);
    TouchRead(surface);
    // Rows lie one after another without gaps, so the row past the last one is the end.
    std::vector<Pixel> pixels(surface.Row(0), surface.Row(surface.mDesc.height));
    Quantize(surface.mDesc.format, pixels);
    return pixels;
}

} // namespace larkmead::d3d9
