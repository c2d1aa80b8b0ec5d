#include "kernels/row_fill_kernels.h"

#include "kernels/row_fill_operations.h"

using namespace pixel_arithmetic;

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
    const uint32_t rb = (colour & kLanes) * opacity, g = (colour & 0xFF00u) * opacity, keep = 255 - opacity;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t d = dst[i];
        dst[i] =
            (d & kAlpha) | ((rb + (d & kLanes) * keep) >> 8 & kLanes) | ((g + (d & 0xFF00u) * keep) >> 8 & 0xFF00u);
    }
}

namespace {

// 255 − floor((255 − da) × (255 − a) / 256).
struct OverAlphaBy256 {
    uint32_t operator()(uint32_t a, uint32_t da) const { return 255 - ((255 - da) * (255 - a) >> 8); }
};

}  // namespace

void FillSpanOver(uint32_t* dst, int32_t count, uint32_t colour, uint32_t alpha) {
    row_fill_operations::FillOver<OverAlphaBy256>(dst, count, colour, alpha);
}

void FillSpanPremulOver(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    const uint32_t source = (Scale(colour, opacity) & kColour) | opacity << 24;
    for (int32_t i = 0; i < count; ++i) dst[i] = BlendPremulOverArgb(source, dst[i]);
}
