#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// Conversions between 32-bit pixels and other pixel forms (the slots of FormatConversionSlots
// say what each computes). The vector forms (suffix Mmx, SSE2 intrinsics) give the plain
// results, except that the dithered ones convert groups of four pixels and, when the row
// starts at a column c = x & 3 other than 0, take the cells of the units whose column c + k
// reaches 4 from the next matrix row ((y + 1) & 3) at column c + k − 4; the pixels after the
// last whole group are converted as in the plain forms.

void BgrBytesToPixels(uint32_t* out, const uint8_t* in, int32_t count);
void Rgb555ToPixels(uint32_t* out, const uint16_t* in, int32_t count);
void GreyBytesToPixels(uint32_t* out, const uint8_t* in, int32_t count);
void CopyPixels(uint32_t* out, const uint32_t* in, int32_t count);
void CopyPixelsOpaque(uint32_t* out, const uint32_t* in, int32_t count);
void CopyPixelsUnpremultiplied(uint32_t* out, const uint32_t* in, int32_t count);
void PixelsToGrey(uint8_t* out, const uint32_t* in, int32_t count);
void BgrBytesToGrey(uint8_t* out, const uint8_t* in, int32_t count);
void Rgb555ToGrey(uint8_t* out, const uint16_t* in, int32_t count);
void GreySpan(uint32_t* pixels, int32_t count);
void PixelsToRgb565Dithered(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y);
void PixelsToRgb555Dithered(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y);
void PixelsToCubeIndexDithered(uint8_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y);
void ExpandBits(uint8_t* out, const uint8_t* bits, int32_t count);
void ExpandBitsToBytePair(uint8_t* out, const uint8_t* bits, int32_t count, const uint8_t* palette);
void ExpandBitsToPixelPair(uint32_t* out, const uint8_t* bits, int32_t count, const uint32_t* palette);
void ExpandNibbles(uint8_t* out, const uint8_t* nibbles, int32_t count);
void ExpandNibblesPalette8(uint8_t* out, const uint8_t* nibbles, int32_t count, const uint8_t* palette);
void ExpandNibblesPalette32(uint32_t* out, const uint8_t* nibbles, int32_t count, const uint32_t* palette);
void MapBytesPalette8(uint8_t* out, const uint8_t* in, int32_t count, const uint8_t* palette);
void MapBytesPalette32(uint32_t* out, const uint8_t* in, int32_t count, const uint32_t* palette);

void BgrBytesToPixelsMmx(uint32_t* out, const uint8_t* in, int32_t count);
void PixelsToRgb565DitheredMmx(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y);
void PixelsToRgb555DitheredMmx(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y);
void PixelsToGreyMmx(uint8_t* out, const uint32_t* in, int32_t count);
void GreySpanMmx(uint32_t* pixels, int32_t count);

// The AVX2 forms of the same, with the same results (installed with the AVX2 feature bit).
void BgrBytesToPixelsAvx2(uint32_t* out, const uint8_t* in, int32_t count);
void PixelsToRgb565DitheredAvx2(uint16_t* out, const uint32_t* in, int32_t count, int32_t x, int32_t y);
void PixelsToGreyAvx2(uint8_t* out, const uint32_t* in, int32_t count);
void GreySpanAvx2(uint32_t* pixels, int32_t count);

// The family's set-up steps (kernel_library.cpp registers them).
void FillFormatConversionKernels(PixelKernelTable& table);
void OverrideFormatConversionKernels(PixelKernelTable& table, uint32_t cpuFlags);
