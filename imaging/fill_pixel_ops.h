#pragma once
#include <cstdint>

#include "imaging/blend_tables.h"

// Pixel operations shared by the fills and the quadrilateral transfer onto a destination
// without alpha.
namespace pixel_ops {

// Each colour byte colour × o / 255 + d × (255 − o) / 255 (through the blend tables); the
// fourth byte stays.
inline void FadeColourKeepAlpha(uint32_t& d, uint32_t colour, uint32_t o) {
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= uint32_t(ScaleTable[o][(colour >> shift) & 0xFF] + InverseScaleTable[o][(d >> shift) & 0xFF]) << shift;
    d = out;
}

}  // namespace pixel_ops
