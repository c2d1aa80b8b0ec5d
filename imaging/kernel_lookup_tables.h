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

// Ordered-dither tables, [position][value] with position = row × 4 + column of the 4 × 4
// matrix: 5-bit and 6-bit levels, and the levels of the 6 × 7 × 6 palette already scaled to
// their share of its index (red × 42, green × 6, blue × 1).
extern uint8_t Dither5Table[16][256];    // 31 levels, threshold t1
extern uint8_t Dither6Table[16][256];    // 63 levels, threshold t2
extern uint8_t DitherPaletteR[16][256];  // 5 levels, t1, × 42
extern uint8_t DitherPaletteB[16][256];  // 5 levels, t2, × 1
extern uint8_t DitherPaletteG[16][256];  // 6 levels, t3, × 6
// The 6 × 7 × 6 colour cube's channel tables, entry (r × 7 + g) × 6 + b; 252-255 are 0.
extern uint8_t Palette676[3][256];
extern uint32_t ReciprocalTable[256];    // 65536 / i, entry 0 = 65536
extern uint16_t ReciprocalTable15[256];  // min(32767, 65536 / i), entry 0 = 32767: the 16-bit one
