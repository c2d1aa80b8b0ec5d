#pragma once
#include <cstdint>

// The walk of the row-doubling kernels, shared by their forms.
namespace row_doubling {

inline uint32_t FloorAverage(uint32_t x, uint32_t y) { return (x & y) + ((x ^ y) >> 1 & 0x7F7F7F7Fu); }

// Source pixel k of the walk, forwards or backwards.
template <int Direction>
inline uint32_t At(const uint32_t* src, int32_t k) {
    return src[Direction * k];
}

// Writes pairs from k = done onwards (the vector forms do the pairs before it), then the tail.
template <int Direction>
void Finish(uint32_t* dst, int32_t count, const uint32_t* src, int32_t done) {
    if (count <= 0) return;
    const int32_t pairs = (count - 1) / 2;
    for (int32_t k = done; k < pairs; ++k) {
        dst[2 * k] = At<Direction>(src, k);
        dst[2 * k + 1] = FloorAverage(At<Direction>(src, k), At<Direction>(src, k + 1));
    }
    for (int32_t i = 2 * pairs; i < count; ++i) dst[i] = At<Direction>(src, pairs);
}

}  // namespace row_doubling
