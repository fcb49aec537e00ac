#pragma once

#include <cstdint>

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

} // namespace larkmead
