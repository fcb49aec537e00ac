/*
 * Replaces the global operator new and, while a watch lives, SDL's memory functions, so that both
 * report sizes to Note. The watch resets and reads one shared maximum, so only one may live at a
 * time.
 */
#include "support/Allocations.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace larkmead::test {

namespace {

std::atomic<bool> gWatching = false;
std::atomic<size_t> gLargest = 0;

// SDL's functions from before the watch. They are globals because SDL takes plain function
// pointers, which lambdas with captures cannot become.
SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;

void Note(size_t size) {
    if (!gWatching.load(std::memory_order_relaxed))
        return;
    // A failed exchange reloads `largest`, so a bigger size noted by another thread meanwhile is
    // kept.
    for (size_t largest = gLargest; size > largest && !gLargest.compare_exchange_weak(largest, size);) {
    }
}

} // namespace

AllocationWatch::AllocationWatch() {
    gLargest = 0;
    SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
    SDL_SetMemoryFunctions(
        [](size_t size) {
            Note(size);
            return gMalloc(size);
        },
        [](size_t count, size_t size) {
            Note(count * size);
            return gCalloc(count, size);
        },
        [](void* memory, size_t size) {
            // Counts the whole new size, not the growth.
            Note(size);
            return gRealloc(memory, size);
        },
        [](void* memory) { gFree(memory); });
    gWatching = true;
}

AllocationWatch::~AllocationWatch() {
    gWatching = false;
    SDL_SetMemoryFunctions(gMalloc, gCalloc, gRealloc, gFree);
}

size_t AllocationWatch::Largest() const {
    return gLargest;
}

} // namespace larkmead::test

// Every allocation of the test program passes here, so that a watch can see it.

void* operator new(size_t size) {
    larkmead::test::Note(size);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    larkmead::test::Note(size);
    return std::malloc(size ? size : 1);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
