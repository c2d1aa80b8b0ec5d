/*
 * Computes the expected pixel for one transferred pixel: fade, per-pixel alpha, and alpha combined
 * with opacity. The models take packed pixels by value and work lane by lane.
 */
#pragma once
#include <cstdint>

#include "imaging_test_support.h"

// Per-pixel models of the image's normal transfer onto a destination without alpha, written
// from the transfer's rules.
namespace imaging_test {

inline uint32_t FadeModel(uint32_t d, uint32_t s, uint32_t o) {
    uint32_t out = 0;
    for (int lane = 0; lane < 4; ++lane) {
        const int32_t dc = int32_t(Lane(d, lane));
        // The product is floored before doubling, so d = 1, s = 0, o = 1 gives 1 - 2 = -1, hence
        // the clamp.
        int32_t v = dc + 2 * FloorDiv((int32_t(Lane(s, lane)) - dc) * int32_t(o * 128), 65536);
        if (v < 0) v = 0;
        out |= uint32_t(v) << (8 * lane);
    }
    return out;
}

inline uint32_t AlphaModel(uint32_t d, uint32_t s, bool scaled) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return scaled ? s & 0x00FFFFFFu : s;
    uint32_t out = 0;
    for (int lane = 0; lane < 3; ++lane) {
        const uint32_t v = Lane(s, lane) * a / 256 + Lane(d, lane) * (256 - a) / 256;
        out |= (v > 255 ? 255 : v) << (8 * lane);
    }
    return out;
}

inline uint32_t AlphaOpacityModel(uint32_t d, uint32_t s, uint32_t o) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    // Alpha 255 counts as 256, so o = 200 gives w = 200. A w of 0 still darkens: 255 * 255 / 256 =
    // 254.
    const uint32_t w = (a == 255 ? 256 : a) * o / 256;
    uint32_t out = 0;
    for (int lane = 0; lane < 3; ++lane) {
        const uint32_t v = Lane(s, lane) * w / 256 + Lane(d, lane) * (255 - w) / 256;
        out |= (v > 255 ? 255 : v) << (8 * lane);
    }
    return out;
}

}  // namespace imaging_test
