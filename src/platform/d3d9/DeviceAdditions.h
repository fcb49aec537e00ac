#pragma once

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Rasterizer.h"

#include <vector>

namespace larkmead::d3d9 {

struct Device::Additions {
    /// What waits is drawn when there are this many.
    static constexpr std::size_t kMostWaiting = 256;

    std::vector<BlockAddition> waiting;
    /// Their rows of the target.
    int top = 0;
    int bottom = 0;
    /// Kept alive while their pixels are used: the target and each texture once.
    SurfacePtr target;
    std::vector<SurfacePtr> read;
};

} // namespace larkmead::d3d9
