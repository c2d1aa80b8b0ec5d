#pragma once
#include <cstdint>
#include <limits>

// A coordinate computed in 64 bits, brought back into the 32-bit range of the drawing
// interfaces without wrapping.
inline int32_t ClampToInt32(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

// A float coordinate truncated toward zero and held within ±2^30, so that a width or a second
// coordinate still adds up in 32 bits; values beyond, and NaN, whose conversion would be
// undefined, land at the bounds.
inline int32_t TruncateCoordinate(float v) {
    constexpr int32_t kBound = 1 << 30;
    if (!(v > -float(kBound))) return -kBound;
    if (v > float(kBound)) return kBound;
    return static_cast<int32_t>(v);
}
