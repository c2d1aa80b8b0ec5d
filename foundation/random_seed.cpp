/*
 * Draws seeds from the random device, or mixes them from a 64-bit state once g_fixed is set.
 */
#include "foundation/random_seed.h"

#include <optional>
#include <random>

namespace {
std::optional<uint64_t> g_fixed;
}  // namespace

uint32_t NewRandomSeed() {
    if (!g_fixed) return std::random_device{}();
    // splitmix64: consecutive states give unrelated seeds.
    uint64_t z = (*g_fixed += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

// Setting the same base again restarts the same sequence.
void SetFixedRandomSeeds(uint32_t base) { g_fixed = base; }
