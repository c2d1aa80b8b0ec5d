/*
 * Checks that a fixed base makes seeds repeatable: setting 7 again restarts the same four, while 8
 * gives a different series.
 */
#include "foundation/random_seed.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<uint32_t> Draw(int count) {
    std::vector<uint32_t> seeds;
    for (int i = 0; i < count; ++i) seeds.push_back(NewRandomSeed());
    return seeds;
}

TEST(RandomSeedTest, AFixedBaseGivesTheSameUnrelatedSeedsEachTime) {
    SetFixedRandomSeeds(7);
    const std::vector<uint32_t> first = Draw(4);
    SetFixedRandomSeeds(7);
    EXPECT_EQ(Draw(4), first);
    // A set drops duplicates, so equal sizes mean no seed repeats.
    EXPECT_EQ(std::set<uint32_t>(first.begin(), first.end()).size(), first.size());
    SetFixedRandomSeeds(8);
    EXPECT_NE(Draw(4), first);
}

}  // namespace
