#include "imaging/overlay_kernels.h"

#include "imaging/blend_curve_tables.h"
#include "imaging/nearest_span_adapter.h"
#include "imaging/packed_channels.h"

namespace {

template <bool Opacity, bool KeepAlpha>
void OverlayRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t s = src[i];
        const uint32_t d = dst[i];
        uint32_t a = s >> 24;
        if constexpr (Opacity) a = (a * opacity) >> 8;
        const uint32_t overlayRb = uint32_t(OverlayTable[s & 0xFF][d & 0xFF]) |
                                   uint32_t(OverlayTable[(s >> 16) & 0xFF][(d >> 16) & 0xFF]) << 16;
        const uint32_t overlayG = uint32_t(OverlayTable[(s >> 8) & 0xFF][(d >> 8) & 0xFF]) << 8;
        dst[i] = packed::LerpColourLanes(d, overlayRb, overlayG, a) | (KeepAlpha ? d & packed::kAlpha : 0);
    }
}

}  // namespace

void BlendRowOverlay(uint32_t* dst, const uint32_t* src, int32_t count) {
    OverlayRow<false, false>(dst, src, count, 255);
}
void BlendRowOverlayOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    OverlayRow<true, false>(dst, src, count, opacity);
}
void BlendRowOverlayKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    OverlayRow<false, true>(dst, src, count, 255);
}
void BlendRowOverlayOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    OverlayRow<true, true>(dst, src, count, opacity);
}

void ScaledSpanOverlay(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step) {
    nearest_span::Span<BlendRowOverlay>(dst, count, srcRow, x, step);
}
void ScaledSpanOverlayOpacity(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step,
                              uint32_t opacity) {
    nearest_span::SpanOpacity<BlendRowOverlayOpacity>(dst, count, srcRow, x, step, opacity);
}
void ScaledSpanOverlayKeepAlpha(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step) {
    nearest_span::Span<BlendRowOverlayKeepAlpha>(dst, count, srcRow, x, step);
}
void ScaledSpanOverlayOpacityKeepAlpha(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x,
                                       int64_t step, uint32_t opacity) {
    nearest_span::SpanOpacity<BlendRowOverlayOpacityKeepAlpha>(dst, count, srcRow, x, step, opacity);
}
void ScaledSpanOverlayMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step) {
    nearest_span::Span<BlendRowOverlayMmx>(dst, count, srcRow, x, step);
}
void ScaledSpanOverlayOpacityMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step,
                                 uint32_t opacity) {
    nearest_span::SpanOpacity<BlendRowOverlayOpacityMmx>(dst, count, srcRow, x, step, opacity);
}
void ScaledSpanOverlayKeepAlphaMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step) {
    nearest_span::Span<BlendRowOverlayKeepAlphaMmx>(dst, count, srcRow, x, step);
}
void ScaledSpanOverlayOpacityKeepAlphaMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x,
                                          int64_t step, uint32_t opacity) {
    nearest_span::SpanOpacity<BlendRowOverlayOpacityKeepAlphaMmx>(dst, count, srcRow, x, step, opacity);
}
