#pragma once

#include "render/Quad.h"

#include <array>
#include <span>
#include <vector>

namespace larkmead {

/// A list of vertices that needs no heap memory while it is short.
class VertexList {
public:
    static constexpr size_t kInnerCapacity = 100;

    void Reserve(size_t capacity);
    void Add(const TexturedVertex& vertex);
    void Clear() { mCount = 0; }

    std::span<TexturedVertex> GetVertices() { return GetStorage().first(mCount); }

private:
    std::span<TexturedVertex> GetStorage();

    std::array<TexturedVertex, kInnerCapacity> mInner;
    std::vector<TexturedVertex> mHeap;
    size_t mCount = 0;
};

} // namespace larkmead
