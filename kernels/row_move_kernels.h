#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// Exchanging two rows and mirroring a row in place (a middle unit of an odd count stays).
void SwapBytes(uint8_t* a, uint8_t* b, int32_t size);
void SwapPixels(uint32_t* a, uint32_t* b, int32_t count);
void ReverseBytes(uint8_t* bytes, int32_t count);
void ReversePixels(uint32_t* pixels, int32_t count);

void FillRowMoveKernels(PixelKernelTable& table);
