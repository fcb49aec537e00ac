#pragma once

#include <cstddef>

namespace larkmead::test {

/// Notes the largest single allocation made while it lives, through `operator new` or SDL's allocator, so
/// that a test can show that a small file never made the program reserve what it only claims to hold.
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    size_t Largest() const;
};

} // namespace larkmead::test
