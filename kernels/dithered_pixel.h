#pragma once
#include <array>
#include <cstdint>

#include "imaging/kernel_lookup_tables.h"

// One pixel through the ordered-dither tables; the plain conversions use these for every
// pixel, the vector forms for the pixels after their last group.
namespace dithered_pixel {

// Table position of the pixel k units after (x, y): the column advances, the row stays.
inline int Cell(int32_t x, int32_t y, int32_t k) {
    return int((uint32_t(y) & 3) * 4 + ((uint32_t(x) + uint32_t(k)) & 3));
}

// The cube's table position for the same pixel: its tables are read with the column as the
// matrix row and the row as the matrix column, so blue rounds by M[x & 3][y & 3].
inline int CubeCell(int32_t x, int32_t y, int32_t k) {
    return int(((uint32_t(x) + uint32_t(k)) & 3) * 4 + (uint32_t(y) & 3));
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
// The lanes hold c + 1: the forms level L u + c + 1 by the high half of its product with 257.
constexpr uint16_t OffsetPlusOne(int entry) { return uint16_t(255 - 255 * entry / 16); }

// The offsets of the four units of a vector group, unit k in the 16-bit lane k of a word, by
// the 5-bit entry and by the green channel's entry. A group starting at column x of row y
// puts unit k at column (x & 3) + k, wrapping into the next matrix row.
struct GroupOffsetWords {
    uint64_t fiveBit, green;
};

template <int (*GreenEntry)(int, int)>
constexpr GroupOffsetWords MakeGroupOffsets(int32_t x, int32_t y) {
    GroupOffsetWords words{0, 0};
    for (int k = 0; k < 4; ++k) {
        int row = int(uint32_t(y) & 3);
        int column = int(uint32_t(x) & 3) + k;
        if (column >= 4) {
            row = (row + 1) & 3;
            column -= 4;
        }
        words.fiveBit |= uint64_t(OffsetPlusOne(DitherEntry(row, column))) << (16 * k);
        words.green |= uint64_t(OffsetPlusOne(GreenEntry(row, column))) << (16 * k);
    }
    return words;
}

// Worked out once for the sixteen start cells, so that a row sets its registers up from two
// words rather than from lanes stored one by one.
template <int (*GreenEntry)(int, int)>
inline constexpr auto kGroupOffsets = [] {
    std::array<GroupOffsetWords, 16> table{};
    for (int cell = 0; cell < 16; ++cell) table[size_t(cell)] = MakeGroupOffsets<GreenEntry>(cell & 3, cell >> 2);
    return table;
}();

template <int (*GreenEntry)(int, int)>
inline const GroupOffsetWords& GroupOffsets(int32_t x, int32_t y) {
    return kGroupOffsets<GreenEntry>[size_t(Cell(x, y, 0))];
}

}  // namespace dithered_pixel
