#pragma once
#include <cstdint>

#include "platform/font_system.h"

// Averages a glyph drawn scale times larger down to its final size: coverage (x, y) of the
// width × height cell adds 256 / scale² for every set bit among the scale × scale
// sub-pixels (x × scale + dx, y × scale + dy), at most 255. The bitmap's box sits at
// its origin from the pen, its top ascent − originY rows below the top of the cell (all
// in supersampled pixels); whatever of the glyph lies outside the cell is cut off.
// coverage receives width × height bytes.
void AverageGlyphBitmap(const platform::GlyphBitmap& bitmap, int32_t ascent, int32_t scale, int32_t width,
                        int32_t height, uint8_t* coverage);
