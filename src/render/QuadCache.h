#pragma once

#include "platform/d3d9/VertexBuffer.h"
#include "render/Quad.h"

#include <array>
#include <map>

namespace larkmead {

namespace d3d9 {
class Device;
}

/// Keeps the quads of untinted draws in vertex buffers, so that they are not sent again every frame.
class QuadCache {
public:
    static constexpr size_t kQuadsPerBuffer = 2500;

    /// Moving sprites never stop adding quads, so the cache starts afresh when it holds this many.
    static constexpr size_t kMaxQuads = 4 * kQuadsPerBuffer;

    /// Draws whose places agree in whole pixels share a quad.
    struct Key {
        std::array<int, 4> place;
        std::array<float, 4> textureCoordinates;

        auto operator<=>(const Key&) const = default;
    };

    struct Entry {
        d3d9::VertexBufferPtr buffer;
        size_t firstVertex = 0;
    };

    /// The entry under the key; `quad` is stored when there is none. Null when there is no room for it.
    const Entry* FindOrAdd(d3d9::Device& device, const Key& key, const Quad& quad);
    void Flush();
    size_t GetSize() const { return mEntries.size(); }

private:
    std::map<Key, Entry> mEntries;
    d3d9::VertexBufferPtr mBuffer;
    size_t mQuadsInBuffer = 0;
};

} // namespace larkmead
