// The render target, the scene, and the blend and scissor states.

#include "platform/os/Numeric.h"
#include "render/AppLink.h"
#include "render/D3DInterface.h"
#include "render/Image.h"

namespace larkmead {

using d3d9::Blend;
using d3d9::BlendState;
using d3d9::RenderState;

// Ending the scene first matters because PreDraw binds the target only when it opens a scene; with
// the old scene still open, later draws would skip that step. A null image leaves no target, and
// PreDraw then refuses to draw.
void D3DInterface::SetTargetImage(Image* image) {
    EndScene();
    mTargetImage = image;
    mTargetThread = std::this_thread::get_id();
    if (image)
        CheckD3DError(mDevice->SetRenderTarget(image->mSurface), "SetRenderTarget");
}

// Must succeed before a draw. Only the screen image is refused while the application is minimized;
// other targets can still be drawn.
bool D3DInterface::PreDraw() {
    if (!mReady || !mTargetImage || (mTargetImage == mScreenImage.get() && applink::IsMinimized(mApp)))
        return false;
    if (mInScene)
        return true;
    if (d3d9::Failed(mDevice->SetRenderTarget(mTargetImage->mSurface)))
        return false;
    mDevice->BeginScene();
    mInScene = true;
    return true;
}

void D3DInterface::EndScene() {
    if (mInScene)
        mDevice->EndScene();
    mInScene = false;
}

// Sends states to the device only when the effective state differs from the last one sent, so
// device blend states changed elsewhere would leave mDrawState stale.
void D3DInterface::ApplyDrawState(const DrawModeState& state, const Image* source) {
    DrawModeState effective = state;
    if (state.mode < kDrawModeNormal || state.mode > kDrawModeCopy)
        effective.mode = kDrawModeNormal;
    // Normal mode expects premultiplied colours. Other sources are blended by their alpha, or
    // copied whole if the target is not opaque.
    if (effective.mode == kDrawModeNormal && source && !source->IsPremultiplied())
        effective.mode = mTargetImage && !mTargetImage->IsOpaque() ? kDrawModeCopy : kDrawModeAlphaBlend;
    if (effective == mDrawState)
        return;
    mDrawState = effective;

    const int mode = effective.mode;
    mDevice->SetRenderState(RenderState::AlphaBlendEnable, mode != kDrawModeCopy);
    mDevice->SetRenderState(RenderState::SeparateAlphaBlendEnable, mode == kDrawModeAlphaBlend);
    mDevice->SetRenderState(BlendState::SrcBlend, mode == kDrawModeAlphaBlend ? Blend::SrcAlpha : Blend::One);
    mDevice->SetRenderState(BlendState::DestBlend,
                            mode == kDrawModeAdditive ? Blend::One : Blend::InvSrcAlpha);
    // Alpha needs its own factors: half-transparent over opaque gives 0.5 * 1 + 1 * 0.5 = 1,
    // whereas SrcAlpha would give 0.25 + 0.5 = 0.75.
    if (mode == kDrawModeAlphaBlend) {
        mDevice->SetRenderState(BlendState::SrcBlendAlpha, Blend::One);
        mDevice->SetRenderState(BlendState::DestBlendAlpha, Blend::InvSrcAlpha);
    }
    mDevice->SetSamplerFilter(0,
                              state.linearFilter ? d3d9::TextureFilter::Linear : d3d9::TextureFilter::Point);
}

// Null, or a clip equal to the whole target, turns the scissor test off.
void D3DInterface::SetScissor(const FRect* clip) {
    std::optional<Rect> rect;
    if (clip && !(mTargetImage && *clip == FRect(mTargetImage->GetRect())))
        rect = Rect(TruncateToInt(clip->x), TruncateToInt(clip->y), TruncateToInt(clip->width),
                    TruncateToInt(clip->height));
    if (rect == mScissorRect)
        return;
    mScissorRect = rect;

    CheckD3DError(mDevice->SetRenderState(RenderState::ScissorTestEnable, rect.has_value()),
                  "Set Scissor Test");
    if (rect) {
        // A clip from x = -10 with width 50 becomes 0 to 40.
        const Rect inside = rect->Intersection({0, 0, Image::kMaxSide, Image::kMaxSide});
        CheckD3DError(
            mDevice->SetScissorRect({inside.x, inside.y, inside.x + inside.width, inside.y + inside.height}),
            "SetScissorRect");
    }
}

} // namespace larkmead
