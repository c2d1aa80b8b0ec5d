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
