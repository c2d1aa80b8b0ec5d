/*
 * Doubles a row by running the shared walk from pair 0, forwards or backwards, or averages two
 * rows pixel by pixel.
 */
#include "kernels/row_doubling_kernels.h"

#include "kernels/row_doubling.h"

void DoubleRowSpan(uint32_t* dst, int32_t count, const uint32_t* src) { row_doubling::Finish<1>(dst, count, src, 0); }

void DoubleRowSpanReverse(uint32_t* dst, int32_t count, const uint32_t* src) {
    // The walk steps down from src, so src is the highest address read.
    row_doubling::Finish<-1>(dst, count, src, 0);
}

void AverageRowsSpan(uint32_t* dst, int32_t count, const uint32_t* a, const uint32_t* b) {
    for (int32_t i = 0; i < count; ++i) dst[i] = row_doubling::FloorAverage(a[i], b[i]);
}
