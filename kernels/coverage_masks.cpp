/*
 * Turns 8-bit mask bytes into 0-64 coverage by fixed-point scaling, and blurs a mask by adding
 * shifted, weighted copies of it. The scaling and its cap sit in one helper that both row
 * functions use. The blur visits its offsets twice: once to total the weights, then again to add
 * the whole mask at each offset.
 */
#include "kernels/coverage_masks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint64_t kUnit = 262144;           // scale 1.0
constexpr uint64_t kFullScale = 64 * kUnit;  // any mask byte of at least 1 reaches 64 here

// Scale 65536 (a quarter) and m = 255 give floor(63.75) = 63.
uint32_t Scaled(uint64_t scale, uint8_t m) { return uint32_t(std::min<uint64_t>(64, scale * m / kUnit)); }

// Octagonal approximation of the length of (dx, dy).
int64_t Distance(int64_t dx, int64_t dy) {
    const int64_t hi = std::max(std::llabs(dx), std::llabs(dy));
    const int64_t lo = std::min(std::llabs(dx), std::llabs(dy));
    const int64_t l = lo + lo / 2;
    // For (3, 4): hi = 4, l = 3 + 1 = 4, so the result is 4 + 1 = 5.
    return hi - hi / 32 - hi / 128 + l / 4 + l / 64;
}

}  // namespace

void ScaleMaskTo64(uint8_t* coverage, const uint8_t* mask, int32_t count, uint32_t scale) {
    for (int32_t i = 0; i < count; ++i) coverage[i] = uint8_t(Scaled(scale, mask[i]));
}

void AddScaledMask64(uint8_t* coverage, const uint8_t* mask, int32_t count, uint32_t scale) {
    for (int32_t i = 0; i < count; ++i)
        coverage[i] = uint8_t(std::min<uint32_t>(64, coverage[i] + Scaled(scale, mask[i])));
}

bool BuildSoftMask64(uint8_t* dst, int32_t dstPitch, int32_t dstWidth, int32_t dstRows, const uint8_t* src,
                     int32_t srcPitch, int32_t srcWidth, int32_t srcRows, int32_t radius, uint32_t strength) {
    const int64_t r = radius, reach = 2 * std::max<int64_t>(r, 0);
    if (dstWidth < 0 || dstRows < 0 || srcWidth < 0 || srcRows < 0 || dstPitch < dstWidth || srcPitch < srcWidth ||
        dstWidth < srcWidth + reach || dstRows < srcRows + reach)
        return false;
    std::memset(dst, 0, size_t(dstRows) * size_t(dstPitch));
    uint64_t sum = 0;
    for (int64_t dy = -r; dy <= r; ++dy)
        for (int64_t dx = -r; dx <= r; ++dx)
            if (Distance(dx, dy) <= r) sum += uint64_t(r - Distance(dx, dy) + 1);
    // The sum is 0 only for a negative radius, as the centre alone weighs r + 1. Radius 1 gives 2
    // + 8 × 1 = 10 and norm 26214.
    const uint64_t norm = sum == 0 ? kUnit : kUnit / sum;
    for (int64_t dy = -r; dy <= r; ++dy) {
        for (int64_t dx = -r; dx <= r; ++dx) {
            const int64_t d = Distance(dx, dy);
            if (d > r) continue;
            uint64_t product;
            if (__builtin_mul_overflow(norm * uint64_t(r - d + 1), uint64_t(strength), &product)) product = ~0ull;
            // Strength 256 keeps the weight as it is; the cap makes the narrowing to 32 bits
            // lossless.
            const uint32_t scale = uint32_t(std::min(product / 256, kFullScale));
            for (int64_t k = 0; k < srcRows; ++k)
                AddScaledMask64(dst + (k + dy + r) * dstPitch + (dx + r), src + k * srcPitch, srcWidth, scale);
        }
    }
    return true;
}
