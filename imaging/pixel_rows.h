#pragma once
#include <cstdint>

// The loop of the plain row kernels: destination pixel i becomes op(d, s) of destination
// and source pixel i. A count of 0 or less writes nothing.
namespace pixel_rows {

template <class PixelOp>
inline void ForEachPixel(uint32_t* dst, const uint32_t* src, int32_t count, PixelOp op) {
#pragma GCC unroll 4
    for (int32_t i = 0; i < count; ++i) dst[i] = op(dst[i], src[i]);
}

// Blue, green and red of d and s through f(dc, sc), packed into a colour with fourth byte 0.
template <class ChannelOp>
inline uint32_t PerColourChannel(uint32_t d, uint32_t s, ChannelOp f) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) out |= uint32_t(f((d >> shift) & 0xFF, (s >> shift) & 0xFF)) << shift;
    return out;
}

}  // namespace pixel_rows
