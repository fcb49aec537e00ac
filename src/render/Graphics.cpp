// The drawing state, the clip, fills and lines.

#include "render/Graphics.h"

#include "platform/os/Numeric.h"

#include <utility>

namespace larkmead {

namespace {

/// Cuts a line to `low <= a < high` along one axis; b is the other axis.
bool ClipLineAxis(double& a1, double& b1, double& a2, double& b2, double low, double high) {
    if (a2 < a1) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    if (a2 < low || a1 >= high || low >= high)
        return false;
    if (a1 < low) {
        b1 += (low - a1) * (b2 - b1) / (a2 - a1);
        a1 = low;
    }
    if (a2 >= high) {
        b2 += (high - 1 - a2) * (b2 - b1) / (a2 - a1);
        a2 = high - 1;
    }
    return true;
}

} // namespace

Graphics::Graphics(ImageInterface* destination) {
    if (destination)
        mDestination = destination;
    ResetClip();
}

Graphics::~Graphics() {
    FlushBatch();
}

std::unique_ptr<Graphics> Graphics::Clone() const {
    return std::make_unique<Graphics>(*this);
}

void Graphics::PushState() {
    mStateStack.push_back(*this);
}

void Graphics::PopState() {
    if (mStateStack.empty())
        return;
    // Queued draws take the filter that holds when they are flushed.
    const GraphicsState& saved = mStateStack.back();
    if (!saved.mBatching || saved.mDrawState.linearFilter != mDrawState.linearFilter)
        FlushBatch();
    static_cast<GraphicsState&>(*this) = saved;
    mStateStack.pop_back();
}

void Graphics::SetColorAdjust(const ColorAdjust& adjust) {
    if (adjust.DiffersFrom(mDrawState.adjust))
        FlushBatch();
    mDrawState.adjust = adjust;
}

void Graphics::SetLinearFilter(bool on) {
    if (on != mDrawState.linearFilter)
        FlushBatch();
    mDrawState.linearFilter = on;
}

void Graphics::SetBatching(bool on, int layerOffset) {
    if (!on)
        FlushBatch();
    mBatching = on;
    mBatchLayer = TruncateToInt(double(mBatchLayer) + layerOffset);
}

void Graphics::FlushBatch() {
    mBatch.Flush(*mDestination, mDrawState);
}

void Graphics::Translate(int dx, int dy) {
    mTranslateX += dx;
    mTranslateY += dy;
}

void Graphics::ResetClip() {
    mClip = FRect(mDestination->GetRect());
}

void Graphics::SetClip(int x, int y, int width, int height) {
    const FRect clip(double(x) + mTranslateX, double(y) + mTranslateY, width, height);
    mClip = clip.Intersection(FRect(mDestination->GetRect()));
}

void Graphics::IntersectClip(int x, int y, int width, int height) {
    mClip = mClip.Intersection(FRect(ToDestination({x, y, width, height})));
}

Rect Graphics::ToDestination(const Rect& rect) const {
    return {TruncateToInt(double(rect.x) + mTranslateX), TruncateToInt(double(rect.y) + mTranslateY),
            rect.width, rect.height};
}

Rect Graphics::ClipToPixels(const Rect& rect) const {
    return rect.Intersection(Rect(mClip));
}

void Graphics::FillRect(int x, int y, int width, int height) {
    mDestination->FillRect(ClipToPixels(ToDestination({x, y, width, height})), mColor, mDrawState);
}

void Graphics::ClearRect(int x, int y, int width, int height) {
    mDestination->ClearRect(ClipToPixels(ToDestination({x, y, width, height})));
}

void Graphics::DrawRect(int x, int y, int width, int height) {
    const Rect rect = ToDestination({x, y, width, height});
    const Rect covered(rect.x, rect.y, TruncateToInt(width + 1.0), TruncateToInt(height + 1.0));
    if (ClipToPixels(covered) == covered && !covered.IsEmpty()) {
        mDestination->DrawRect(rect, mColor, mDrawState);
        return;
    }
    for (const Rect& edge : GetOutlineEdges({x, y, width, height}))
        FillArea(edge);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    FPoint from{double(x1) + mTranslateX, double(y1) + mTranslateY};
    FPoint to{double(x2) + mTranslateX, double(y2) + mTranslateY};
    if (ClipLine(from.x, from.y, to.x, to.y))
        mDestination->DrawLine(from.x, from.y, to.x, to.y, mColor, mDrawState);
}

bool Graphics::ClipLine(double& x1, double& y1, double& x2, double& y2) const {
    return ClipLineAxis(x1, y1, x2, y2, mClip.x, mClip.x + mClip.width) &&
           ClipLineAxis(y1, x1, y2, x2, mClip.y, mClip.y + mClip.height);
}

} // namespace larkmead
