#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// Levels: each colour channel remapped through its own 256-entry table, built from a low and
// a high output level and a gamma: trunc((high − low) × (u / 255)^(1 / gamma) + 0.5 + low),
// clamped to 0-255. A gamma that is not a positive number (0 or less, or NaN) is taken as the
// smallest positive one, which gives the curve's limit: low below 255, high at 255.
void BuildLevelsTable(uint8_t* tables, const LevelsRecord& record);
void ApplyLevelsTable(uint32_t* pixels, int32_t count, const uint8_t* tables);
// Premultiplied pixels: alpha 255 maps the colour directly; otherwise, with e the alpha,
// f = e + (e >> 7) and h = ReciprocalTable15[e], a colour x above e becomes
// x − e + f × table[255] / 256 and any other x becomes f × table[min(255, x h / 256)] / 256
// (the colour unpremultiplied, looked up and premultiplied again). Alpha stays.
void ApplyLevelsTablePremultiplied(uint32_t* pixels, int32_t count, const uint8_t* tables);
// The vector form (SSE2 intrinsics) of the premultiplied kernel, with its results.
void ApplyLevelsTablePremultipliedMmx(uint32_t* pixels, int32_t count, const uint8_t* tables);

// The pixel's colour bytes (blue, green, red in memory order) through the three tables in
// place, its alpha byte kept. Byte by byte, as the tables are read, is the quickest way.
inline void MapLevelsColour(uint32_t* pixel, const uint8_t* tables) {
    auto* bytes = reinterpret_cast<uint8_t*>(pixel);
    bytes[0] = tables[bytes[0]];
    bytes[1] = tables[256 + bytes[1]];
    bytes[2] = tables[512 + bytes[2]];
}

void FillLevelsKernels(PixelKernelTable& table);
void OverrideLevelsKernels(PixelKernelTable& table, uint32_t cpuFlags);
