#pragma once
#include <cstdint>

// Lookup tables of the pixel kernels, built once by InitKernelTables ([a][b] is the entry at
// a × 256 + b). Of these, the kernels this library selects read DivideTable (the blur of
// images with alpha) and OverlayTable (blend_curve_tables.h); the rest serve the further
// kernels of the kernel library.

// Weight of a straight-alpha source of alpha s over a destination of alpha d: [s][d]. Built
// in single precision as r = q / (q + 1 − x), then 255 × r (x = s / 255, q = x / (d / 255)),
// without fused multiply-adds; the golden hash in the tests holds that rounding.
extern uint8_t StraightOverWeightTable[256][256];
// Resulting alpha 255 − (255 − s)(255 − d) / 255: [s][d].
extern uint8_t StraightOverAlphaTable[256][256];
// As the two above for a coverage c of 0-64 in place of the source alpha: [c][d].
extern uint8_t CoverageOverWeightTable[65][256];
extern uint8_t CoverageOverAlphaTable[65][256];
// min(255, 255 × n / d), 0 for d = 0: [d][n]; also the kernels' unpremultiply table
// ([alpha][colour]).
extern uint8_t DivideTable[256][256];
// 1-based position of the lowest set bit of a 12-bit index, 0 for 0.
extern uint8_t LowestBitTable[4096];
// Four run-length tables of 1024 entries, interleaved: entry j of table r at 4j + r (the
// Rice parameters of the run-length value decoder).
extern uint8_t DecoderRunTables[4 * 1024];

// The 4 × 4 ordered-dither matrix, [row][column]. Every dither table is built per position
// = row × 4 + column from the matrix read at that row and column; a level is rounded up when
// its fraction exceeds entry / 16. The 16-bit conversions look a pixel at (x, y) up at
// position (y & 3) × 4 + (x & 3), the colour cube at (x & 3) × 4 + (y & 3).
inline constexpr uint8_t kDitherMatrix[4][4] = {{0, 12, 2, 14}, {8, 4, 10, 6}, {3, 15, 1, 13}, {11, 7, 9, 5}};
// The cell's own entry; a 2 × 2 pattern shifted by one row and column; a 4-row by 2-column
// pattern shifted by one column.
inline constexpr int DitherEntry(int row, int column) { return kDitherMatrix[row][column]; }
inline constexpr int DitherEntryPaired(int row, int column) { return kDitherMatrix[(row + 1) & 1][(column + 1) & 1]; }
inline constexpr int DitherEntryColumnPaired(int row, int column) { return kDitherMatrix[row][(column + 1) & 1]; }

// Ordered-dither tables, [position][value]: 5-bit and 6-bit levels, and the levels of the
// 6 × 7 × 6 colour cube already scaled to their share of its index (blue × 42, green × 6,
// red × 1).
extern uint8_t Dither5Table[16][256];     // 31 levels, DitherEntry
extern uint8_t Dither6Table[16][256];     // 63 levels, DitherEntryPaired
extern uint8_t CubeDitherBlue[16][256];   // 5 levels, DitherEntry, × 42
extern uint8_t CubeDitherGreen[16][256];  // 6 levels, DitherEntryColumnPaired, × 6
extern uint8_t CubeDitherRed[16][256];    // 5 levels, DitherEntryPaired
// The cube's colours as blue, green and red planes: index 42 b + 6 g + r has blue 51 b, green
// 255 g / 6 and red 51 r; 252-255 are black.
extern uint8_t Palette676[3][256];
extern uint32_t ReciprocalTable[256];    // 65536 / i, entry 0 = 65536
extern uint16_t ReciprocalTable15[256];  // min(32767, 65536 / i), entry 0 = 32767: the 16-bit one
