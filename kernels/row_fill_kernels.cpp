/*
 * Fills spans of 32-bit pixels in place with one colour, either by replacing all or some of the
 * channels or by blending with what is there. The blends divide by 256 rather than 255, so results
 * can fall slightly below the exact ones.
 */
#include "kernels/row_fill_kernels.h"

#include "imaging/packed_channels.h"
#include "imaging/premultiplied_ops.h"
#include "kernels/row_fill_operations.h"

using packed::kAlpha;
using packed::kColour;
using packed::kGreen;
using packed::kRedBlue;

void FillSpan(uint32_t* dst, int32_t count, uint32_t value) {
    for (int32_t i = 0; i < count; ++i) dst[i] = value;
}

void FillColourKeepAlpha(uint32_t* dst, int32_t count, uint32_t value) {
    for (int32_t i = 0; i < count; ++i) dst[i] = (dst[i] & kAlpha) | (value & kColour);
}

void SetAlphaSpan(uint32_t* dst, int32_t count, uint32_t value) {
    for (int32_t i = 0; i < count; ++i) dst[i] = (dst[i] & kColour) | value << 24;
}

void FillSpanOpacity(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    // Opacity must not exceed 255 or keep wraps. The weights sum to 255, so even at opacity 0 a
    // channel of 200 becomes 199.
    const uint32_t rb = (colour & kRedBlue) * opacity, g = (colour & kGreen) * opacity, keep = 255 - opacity;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t d = dst[i];
        dst[i] =
            (d & kAlpha) | ((rb + (d & kRedBlue) * keep) >> 8 & kRedBlue) | ((g + (d & kGreen) * keep) >> 8 & kGreen);
    }
}

namespace {

// 255 − floor((255 − da) × (255 − a) / 256).
struct OverAlphaBy256 {
    // Either alpha at 255 gives 255; two alphas of 128 give 255 − 63 = 192.
    uint32_t operator()(uint32_t a, uint32_t da) const { return 255 - ((255 - da) * (255 - a) >> 8); }
};

}  // namespace

void FillSpanOver(uint32_t* dst, int32_t count, uint32_t colour, uint32_t alpha) {
    row_fill_operations::FillOver<OverAlphaBy256>(dst, count, colour, alpha);
}

void FillSpanPremulOver(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    // The blend takes a premultiplied source, which is the same for every pixel and so is built
    // once.
    const uint32_t source = packed::ScaleColour(colour, opacity) | opacity << 24;
    for (int32_t i = 0; i < count; ++i) dst[i] = premultiplied::BlendPremulOverArgb(source, dst[i]);
}
