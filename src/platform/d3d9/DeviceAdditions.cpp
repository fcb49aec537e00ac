// Additive blits into one target wait a little, and are then added band by band of target rows, each band
// by all of them in their order, so that those rows are read and written once rather than once for each
// blit. Saturating adds of pixels drawn from nothing but their textures give the same pixels in any order,
// and the order is kept anyway.
#include "platform/d3d9/DeviceAdditions.h"

namespace larkmead::d3d9 {

bool Device::TryToWait(const DrawSetup& setup, PrimitiveType type, int primitiveCount,
                       VertexSequence vertices) {
    if (type != PrimitiveType::TriangleStrip || primitiveCount != 2 || vertices.indices || Holding())
        return false;
    BlockAddition addition;
    if (!mRasterizer->PlanAddition(setup, vertices.vertices, addition))
        return false;
    Additions& additions = *mAdditions;
    const Rect area = addition.area;
    if (!IsEmpty(area)) {
        additions.waiting.push_back(addition);
        if (!mAdditionTarget) {
            mAdditionTarget = mTarget.get();
            additions.target = mTarget;
            additions.top = area.top;
            additions.bottom = area.bottom;
            mTarget->mHeldBy.store(this);
        } else {
            additions.top = std::min(additions.top, area.top);
            additions.bottom = std::max(additions.bottom, area.bottom);
        }
        const TexturePtr& texture = mState.stages[setup.layers[0].stage].texture;
        Surface& level = *texture->GetSurfaceLevel();
        if (level.mHeldBy.load(std::memory_order_relaxed) != this) {
            level.mHeldBy.store(this);
            additions.read.push_back(texture->GetSurfaceLevel());
        }
    }
    Wrote(*mTarget, area);
    if (additions.waiting.size() >= Additions::kMostWaiting)
        DrawWaiting();
    return true;
}

void Device::DrawWaiting() {
    if (!mAdditionTarget)
        return;
    Additions& additions = *mAdditions;
    mRasterizer->DrawAdditions(additions.waiting, additions.top, additions.bottom);
    additions.waiting.clear();
    for (const SurfacePtr& surface : additions.read)
        surface->mHeldBy.store(nullptr);
    additions.read.clear();
    additions.target->mHeldBy.store(nullptr);
    additions.target.reset();
    mAdditionTarget = nullptr;
}

} // namespace larkmead::d3d9
