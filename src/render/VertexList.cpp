/*
 * Keeps vertices in the inner array until they outgrow it, then on the heap for good.
 */
#include "render/VertexList.h"

namespace larkmead {

void VertexList::Reserve(size_t capacity) {
    if (capacity <= GetStorage().size())
        return;
    // The first move carries the existing vertices over.
    if (mHeap.empty())
        mHeap.assign(mInner.begin(), mInner.end());
    mHeap.resize(capacity);
}

void VertexList::Add(const TexturedVertex& vertex) {
    if (mCount == GetStorage().size())
        Reserve(2 * mCount);
    GetStorage()[mCount++] = vertex;
}

std::span<TexturedVertex> VertexList::GetStorage() {
    if (mHeap.empty())
        return mInner;
    return mHeap;
}

} // namespace larkmead
