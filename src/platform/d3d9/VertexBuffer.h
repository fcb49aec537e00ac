#pragma once

#include "platform/d3d9/Types.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace larkmead::d3d9 {

/// Vertices kept for `Device::DrawPrimitive`. Sizes and offsets count vertices, not bytes.
class VertexBuffer {
public:
    explicit VertexBuffer(std::size_t vertexCount) : mVertices(vertexCount) {}

    /// Locks, copies and unlocks in one. Fails when the vertices do not fit.
    HResult Write(std::size_t offset, std::span<const Vertex> vertices) {
        if (offset > mVertices.size() || vertices.size() > mVertices.size() - offset)
            return kErrInvalidCall;
        std::ranges::copy(vertices, mVertices.data() + offset);
        return kOk;
    }

    std::span<const Vertex> GetVertices() const { return mVertices; }

private:
    std::vector<Vertex> mVertices;
};

using VertexBufferPtr = std::shared_ptr<VertexBuffer>;

} // namespace larkmead::d3d9
