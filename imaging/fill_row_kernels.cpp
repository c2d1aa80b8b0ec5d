/*
 * Lays one colour at one opacity over a row of 32-bit pixels, one pixel at a time; the three fills
 * differ only in the rule they hand to the shared loop.
 */
#include "imaging/fill_row_kernels.h"

#include "imaging/fill_pixel_ops.h"
#include "imaging/pixel_ops.h"

namespace {

template <class Op>
void ForEachPixel(uint32_t* dst, int32_t count, Op op) {
    // A count of 0 or less leaves the row untouched.
    for (int32_t i = 0; i < count; ++i) op(dst[i]);
}

}  // namespace

void FillRowFade(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    ForEachPixel(dst, count, [=](uint32_t& d) { pixel_ops::FadeColourKeepAlpha(d, colour, opacity); });
}

void FillRowAdd(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    ForEachPixel(dst, count, [=](uint32_t& d) { pixel_ops::AddColourKeepAlpha(d, colour, opacity); });
}

void FillRowBlendArgb(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    ForEachPixel(dst, count, [=](uint32_t& d) { pixel_ops::BlendColourArgb(d, colour, opacity); });
}
