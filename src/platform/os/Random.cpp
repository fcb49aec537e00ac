/*
 * Integer and real draws share one 31-bit sequence, which seeding restarts.
 */
#include "platform/os/Random.h"

#include <cstdlib>
#include <random>

namespace larkmead {

namespace {

constexpr uint32_t kMaxOutput = 0x7FFFFFFF;

std::mt19937 gGenerator;

uint32_t NextOutput() {
    return gGenerator() & kMaxOutput;
}

} // namespace

void SeedRandom(uint32_t seed) {
    gGenerator.seed(seed);
    std::srand(seed);
}

int Rand(int n) {
    return RandRange(0, n);
}

int RandRange(int a, int b) {
    // The 64-bit difference cannot overflow; for 5, 8 and an output of 10 this gives 5 + 10 % 3 =
    // 6.
    return b > a ? static_cast<int>(a + NextOutput() % (int64_t{b} - a)) : a;
}

float RandFloat(float range) {
    return static_cast<float>(NextOutput() / static_cast<double>(kMaxOutput) * range);
}

} // namespace larkmead
