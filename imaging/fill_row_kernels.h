#pragma once
#include <cstdint>

// Rows of the image's rectangle fill at opacity 1-254: one colour laid over every pixel of
// the row, by the per-pixel rules of pixel_ops (see FillRowSlots in pixel_kernel_table.h).
// The plain and the vector forms give the same results: both divide by 255 exactly.
void FillRowFade(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);
void FillRowAdd(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);
void FillRowBlendArgb(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);

void FillRowFadeMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);
void FillRowAddMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);
void FillRowBlendArgbMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);
