#pragma once
#include <cstdint>

// Rows of the image's normal transfer onto a destination without alpha (see TransferRowSlots
// in pixel_kernel_table.h for the per-pixel rules). The plain and the MMX forms give the same
// results: the rules are the MMX arithmetic itself.
void TransferRowFade(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void TransferRowAlpha(uint32_t* dst, const uint32_t* src, int32_t count);
void TransferRowAlphaScaled(uint32_t* dst, const uint32_t* src, int32_t count);
void TransferRowAlphaOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);

void TransferRowFadeMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void TransferRowAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void TransferRowAlphaScaledMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void TransferRowAlphaOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
