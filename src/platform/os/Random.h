#pragma once

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

// The program-wide random generator (a Mersenne Twister masked to 31 bits). Main thread only.
namespace larkmead {

/// Seeds this generator and the C run time's.
void SeedRandom(uint32_t seed);

/// An integer in [0, n); 0, without a draw, when n is not positive.
int Rand(int n);

/// An integer in [a, b).
int RandRange(int a, int b);

/// A real number from 0 to range.
float RandFloat(float range);

/// Puts a vector or an array into a random order. It draws from the C run time, not from this generator.
template <typename List>
void Shuffle(List& list) {
    for (int i = 1; i < std::ssize(list); ++i)
        std::swap(list[i], list[std::rand() % (i + 1)]);
}

} // namespace larkmead
