#pragma once
#include <cstdint>

#include "imaging/kernel_lookup_tables.h"

// One pixel through the ordered-dither tables; the plain conversions use these for every
// pixel, the vector forms for the pixels after their last group.
namespace dithered_pixel {

// Table position of the pixel k units after (x, y): the column advances, the row stays.
inline int Cell(int32_t x, int32_t y, int32_t k) {
    return int((uint32_t(y) & 3) * 4 + ((uint32_t(x) + uint32_t(k)) & 3));
}

inline uint32_t Blue(uint32_t p) { return p & 0xFF; }
inline uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t Red(uint32_t p) { return (p >> 16) & 0xFF; }

inline uint16_t Rgb565(uint32_t p, int cell) {
    return uint16_t(Dither5Table[cell][Red(p)] << 11 | Dither6Table[cell][Green(p)] << 5 | Dither5Table[cell][Blue(p)]);
}

inline uint16_t Rgb555(uint32_t p, int cell) {
    return uint16_t(Dither5Table[cell][Red(p)] << 10 | Dither5Table[cell][Green(p)] << 5 | Dither5Table[cell][Blue(p)]);
}

}  // namespace dithered_pixel
