#pragma once
#include <cstdint>

// Rows widened to twice their width, and two rows averaged; averages are the per-byte floor
// average (x + y) >> 1 of all four bytes.
// DoubleRowSpan writes count pixels from src: for k below floor((count − 1) / 2) the pixel
// src[k] and then the average of src[k] and src[k + 1]; the last one (count odd) or two (count
// even) pixels repeat the last source pixel reached. It reads src[0] to src[floor((count − 1) / 2)].
// DoubleRowSpanReverse does the same stepping to lower addresses (src[0], src[−1], ...), so
// the row comes out mirrored. AverageRowsSpan averages a and b pixel by pixel.
void DoubleRowSpan(uint32_t* dst, int32_t count, const uint32_t* src);
void DoubleRowSpanReverse(uint32_t* dst, int32_t count, const uint32_t* src);
void AverageRowsSpan(uint32_t* dst, int32_t count, const uint32_t* a, const uint32_t* b);

// The vector forms (SSE2), with the same results.
void DoubleRowSpanMmx(uint32_t* dst, int32_t count, const uint32_t* src);
void DoubleRowSpanReverseMmx(uint32_t* dst, int32_t count, const uint32_t* src);
void AverageRowsSpanMmx(uint32_t* dst, int32_t count, const uint32_t* a, const uint32_t* b);
