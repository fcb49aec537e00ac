#include "platform/d3d9/Device.h"

#include "platform/d3d9/PixelFormat.h"
#include "platform/d3d9/Rasterizer.h"
#include "platform/d3d9/TestHooks.h"

namespace larkmead::d3d9 {
namespace {

std::size_t VerticesNeeded(PrimitiveType type, std::size_t primitiveCount) {
    if (type == PrimitiveType::TriangleList)
        return 3 * primitiveCount;
    return primitiveCount + (type == PrimitiveType::LineStrip ? 1 : 2);
}

/// Whether that many vertices (or indices) are enough for the primitives.
bool Suffices(std::size_t available, PrimitiveType type, int primitiveCount) {
    return primitiveCount == 0 || (primitiveCount > 0 && available >= VerticesNeeded(type, primitiveCount));
}

BlendFactors BlendFactorsOf(const DeviceState& state) {
    if (!state.alphaBlend)
        return FactorsOf(BlendMode::Copy);
    if (!state.separateAlphaBlend)
        return {state.srcBlend, state.destBlend, state.srcBlend, state.destBlend};
    return {state.srcBlend, state.destBlend, state.srcBlendAlpha, state.destBlendAlpha};
}

bool Contains(const Rect& outer, const Rect& inner) {
    return !IsEmpty(inner) && Intersect(outer, inner) == inner;
}

} // namespace

HResult Device::DrawPrimitiveUP(PrimitiveType type, int primitiveCount, std::span<const Vertex> vertices) {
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
    if (primitiveCount > 0 &&
        std::ranges::max(indices.first(VerticesNeeded(type, primitiveCount))) >= vertices.size())
        return kErrInvalidCall;
    const std::lock_guard lock(mMutex);
    Draw(type, primitiveCount, vertices.data(), indices.data());
    return kOk;
}

HResult Device::DrawPrimitive(PrimitiveType type, std::size_t startVertex, int primitiveCount) {
    const std::lock_guard lock(mMutex);
    if (!mStream)
        return kErrInvalidCall;
    const auto vertices = mStream->GetVertices().subspan(mStreamOffset);
    if (startVertex > vertices.size() || !Suffices(vertices.size() - startVertex, type, primitiveCount))
        return kErrInvalidCall;
    Draw(type, primitiveCount, vertices.data() + startVertex, nullptr);
    return kOk;
}

void Device::Draw(PrimitiveType type, int primitiveCount, const Vertex* vertices,
                  const std::uint16_t* indices) {
    ++mStats.drawCalls;
    mStats.primitives += primitiveCount;

    DrawSetup setup;
    setup.target = mTarget->Row(0);
    setup.targetWidth = mTarget->mDesc.width;
    // No blend factor reads the target's alpha, so the spare byte of the back buffer may hold anything. That
    // saves a pass over the biggest surface there is; only a texture has to read as opaque.
    if (Is16Bit(mTarget->mDesc.format) || mTarget->mRole == Surface::Role::RenderTargetTexture)
        setup.precision = mTarget->mDesc.format;
    setup.clip = mState.scissorTest ? Intersect(mViewport, mState.scissorRect) : mViewport;
    setup.blend = BlendFactorsOf(mState);
    setup.antialiasedLines = mState.antialiasedLines;
    const bool adds = setup.blend == FactorsOf(BlendMode::Add);
    for (int stage = 0; stage < kTextureStageCount; ++stage) {
        const auto& [texture, filter] = mState.stages[stage];
        if (!texture)
            continue;
        const Surface& level = *texture->GetSurfaceLevel();
        const int weightMask = filter == TextureFilter::Linear ? kWeightOne - 1 : 0;
        // A texture drawn into itself changes under the draw.
        const RowSpan* spans = adds && &level != mTarget.get() ? level.NonEmptySpans() : nullptr;
        setup.layers[setup.layerCount++] = {
            {level.Row(0), level.mDesc.width, level.mDesc.height, weightMask}, stage, spans};
    }
    mRasterizer->Draw(setup, type, primitiveCount, {vertices, indices});
}

HResult Device::Clear(std::uint32_t color) {
    return Clear({0, 0, Surface::kMaxSize, Surface::kMaxSize}, color);
}

HResult Device::Clear(const Rect& rect, std::uint32_t color) {
    const std::lock_guard lock(mMutex);
    Fill(*mTarget, Intersect(rect, mViewport), color);
    return kOk;
}

HResult Device::ColorFill(Surface& surface, std::uint32_t color) {
    const std::lock_guard lock(mMutex);
    Fill(surface, surface.Bounds(), color);
    return kOk;
}

void Device::Fill(Surface& surface, const Rect& rect, std::uint32_t color) {
    if (IsEmpty(rect))
        return;
    Quantize(surface.mDesc.format, {&color, 1});
    const int width = rect.right - rect.left;
    Pixel* firstRow = surface.Row(rect.top) + rect.left;
    std::fill_n(firstRow, width, color);
    for (int y = rect.top + 1; y < rect.bottom; ++y)
        std::copy_n(firstRow, width, surface.Row(y) + rect.left);
}

HResult Device::StretchRect(const Surface& source, const Rect& sourceRect, Surface& dest,
                            const Rect& destRect) {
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
    const bool overlapping = &source == &dest && !IsEmpty(Intersect(sourceRect, destRect));
    if (overlapping || destRect.right - destRect.left != width || destRect.bottom - destRect.top != height)
        return kErrInvalidCall;

    const std::lock_guard lock(mMutex);
    for (int y = 0; y < height; ++y) {
        Pixel* row = dest.Row(destRect.top + y) + destRect.left;
        std::copy_n(source.Row(sourceRect.top + y) + sourceRect.left, width, row);
        Quantize(format, {row, row + width});
    }
    return kOk;
}

std::vector<std::uint32_t> Device::ReadPixels(const Surface& surface) const {
    const std::lock_guard lock(mMutex);
    std::vector<Pixel> pixels(surface.Row(0), surface.Row(surface.mDesc.height));
    Quantize(surface.mDesc.format, pixels);
    return pixels;
}

} // namespace larkmead::d3d9
