#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// The predictive row decoder: each pixel is its four residual bytes, passed through one of
// sixteen reversible colour transforms, plus a prediction from its neighbours, lane by lane
// modulo 256. A block's mode byte is the transform number × 2 plus the predictor (0 median,
// 1 average); modes above 31 are corrupt data. The arguments are those of the decoder slots
// (format_kernel_slots.h).

// Median prediction of each of the four lanes from the pixel above (a), to the left (b) and
// above-left (c): min(a, b) when c ≥ max(a, b), max(a, b) when c ≤ min(a, b), else a + b − c.
uint32_t PredictMedianPacked(uint32_t up, uint32_t left, uint32_t upLeft);

// The row entry: the From form through the kernel table, from block 0.
bool DecodePredictedRow(const uint32_t* prevRow, uint32_t* outRow, int32_t width, const PredictedRowData& data);
bool DecodePredictedRowFrom(const uint32_t* prevRow, uint32_t* outRow, int32_t width, int32_t firstBlock,
                            const PredictedRowData& data);
// The row entry's vector form (SSE2 intrinsics), with the plain results for every width.
bool DecodePredictedRowMmx(const uint32_t* prevRow, uint32_t* outRow, int32_t width, const PredictedRowData& data);

void FillPredictedRowKernels(PixelKernelTable& table);
void OverridePredictedRowKernels(PixelKernelTable& table, uint32_t cpuFlags);
