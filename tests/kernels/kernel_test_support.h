#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/imaging/imaging_test_support.h"

namespace kernel_test {

using imaging_test::GuardedRow;
using imaging_test::PixelSource;

// What pixel i of a destination row must become, given what it was before the kernel ran.
using Expectation = std::function<uint32_t(int32_t i, uint32_t before)>;
// Makes the kernel's other inputs for an n-pixel row, runs it on dst and returns the expectation.
using DrawRow = std::function<Expectation(uint32_t* dst, int32_t n, PixelSource& random)>;

// Random destination rows of every length from 0 to 70 at four alignments, with canaries
// around them; every pixel is checked against the expectation.
inline void CheckRandomRows(const DrawRow& draw, PixelSource random) {
    for (int32_t n = 0; n <= 70; ++n) {
        for (int misalign = 0; misalign < 4; ++misalign) {
            GuardedRow dst(n, misalign);
            std::vector<uint32_t> before(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) before[i] = dst.data()[i] = random.Next();
            const Expectation expected = draw(dst.data(), n, random);
            ASSERT_TRUE(dst.CanariesIntact()) << "length " << n;
            for (int32_t i = 0; i < n; ++i)
                ASSERT_EQ(dst.data()[i], expected(i, before[i]))
                    << "length " << n << " misalign " << misalign << " pixel " << i << std::hex << " was " << before[i];
        }
    }
}
inline void CheckRandomRows(const DrawRow& draw, uint32_t seed) { CheckRandomRows(draw, PixelSource(seed)); }

inline std::vector<uint32_t> RandomPixels(PixelSource& random, size_t n) {
    std::vector<uint32_t> pixels(n);
    for (uint32_t& p : pixels) p = random.Next();
    return pixels;
}

inline std::vector<uint8_t> RandomBytes(PixelSource& random, size_t n, uint32_t below) {
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) b = uint8_t(random.Below(below));
    return bytes;
}

// A 16.16 walk of n samples over [0, extent) source pixels: start and step with every sample
// (and, with `spare` columns, its right neighbours) inside. Steps cover the doubling, halving
// and mirrored cases as well as random ones.
struct Walk {
    int64_t start, step;
    int32_t extent;  // source pixels needed
};
inline Walk RandomWalk(PixelSource& random, int32_t n, int32_t spare) {
    static const int64_t kSteps[] = {0x10000, 0x8000, 0x20000, -0x10000, 0, 0x5555};
    const int64_t step = random.Below(2) ? kSteps[random.Below(6)] : int64_t(random.Below(0x30000)) - 0x18000;
    const int64_t span = step * (n > 0 ? n - 1 : 0);
    const int32_t extent = int32_t((span < 0 ? -span : span) >> 16) + 1 + spare + int32_t(random.Below(3));
    const int64_t room = (int64_t(extent - spare) << 16) - 1 - (span < 0 ? -span : span);
    const int64_t start = int64_t(random.Below(uint32_t(room + 1))) + (span < 0 ? -span : 0);
    return {start, step, extent};
}

}  // namespace kernel_test
