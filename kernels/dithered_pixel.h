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

// The vector forms' per-lane offsets: the dithered level of a value u among L steps is
// floor((L u + c) / 255) with c = 254 − floor(255 m / 16), m the matrix entry of its cell.
inline int16_t Offset(int entry) { return int16_t(254 - 255 * entry / 16); }

// The offsets of the four units of a vector group starting at column x of row y, by the
// 5-bit entry and by the green channel's entry: unit k sits at column (x & 3) + k, wrapping
// into the next matrix row.
template <class GreenEntry>
void GroupOffsets(int32_t x, int32_t y, GreenEntry greenEntry, int16_t fiveBit[4], int16_t green[4]) {
    for (int k = 0; k < 4; ++k) {
        int row = int(uint32_t(y) & 3);
        int column = int(uint32_t(x) & 3) + k;
        if (column >= 4) {
            row = (row + 1) & 3;
            column -= 4;
        }
        fiveBit[k] = Offset(DitherEntry(row, column));
        green[k] = Offset(greenEntry(row, column));
    }
}

}  // namespace dithered_pixel
