#include "platform/os/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace larkmead {
namespace {

TEST(OsRandom, AShuffleReachesEveryOrderAndLeavesTheGeneratorAlone) {
    SeedRandom(5489);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 200; ++i) {
        std::vector list{1, 2, 3};
        Shuffle(list);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);

    EXPECT_EQ(Rand(0), 0);
    // The Mersenne Twister's first output for this seed, without its top bit.
    EXPECT_EQ(Rand(2'000'000'000), 3499211612 & 0x7FFFFFFF);
}

} // namespace
} // namespace larkmead
