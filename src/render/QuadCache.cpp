/*
 * Stores each new quad behind the last one in the current vertex buffer and remembers its first
 * vertex under the key.
 */
#include "render/QuadCache.h"

#include "platform/d3d9/Device.h"

namespace larkmead {

// The entry stays valid until the next flush, which a later call may trigger when the cache is
// full.
const QuadCache::Entry* QuadCache::FindOrAdd(d3d9::Device& device, const Key& key, const Quad& quad) {
    if (const auto found = mEntries.find(key); found != mEntries.end())
        return &found->second;

    if (mEntries.size() == kMaxQuads)
        Flush();
    if (!mBuffer || mQuadsInBuffer == kQuadsPerBuffer) {
        mQuadsInBuffer = 0;
        if (d3d9::Failed(device.CreateVertexBuffer(kQuadsPerBuffer * quad.size(), mBuffer)))
            return nullptr;
    }
    const size_t firstVertex = mQuadsInBuffer++ * quad.size();
    mBuffer->Write(firstVertex, quad);
    return &mEntries.emplace(key, Entry{mBuffer, firstVertex}).first->second;
}

void QuadCache::Flush() {
    mEntries.clear();
    mBuffer.reset();
}

} // namespace larkmead
