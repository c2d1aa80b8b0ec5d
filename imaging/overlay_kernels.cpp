#include "imaging/overlay_kernels.h"

#include "imaging/blend_curve_tables.h"
#include "imaging/nearest_span_adapter.h"
#include "imaging/weighted_blend_pixels.h"

namespace {

using Overlay = weighted_blend::TableMode<OverlayTable>;

}  // namespace

void BlendRowOverlay(uint32_t* dst, const uint32_t* src, int32_t count) {
    weighted_blend::OpaqueRow<Overlay, false>(dst, src, count);
}
void BlendRowOverlayOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    weighted_blend::OpacityRow<Overlay, false>(dst, src, count, opacity);
}
void BlendRowOverlayKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    weighted_blend::OpaqueRow<Overlay, true>(dst, src, count);
}
void BlendRowOverlayOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    weighted_blend::OpacityRow<Overlay, true>(dst, src, count, opacity);
}

void ScaledSpanOverlay(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step) {
    nearest_span::Span<BlendRowOverlay>(dst, count, srcRow, x, step);
}
void ScaledSpanOverlayOpacity(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step,
                              uint32_t opacity) {
    nearest_span::Span<BlendRowOverlayOpacity>(dst, count, srcRow, x, step, opacity);
}
void ScaledSpanOverlayKeepAlpha(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step) {
    nearest_span::Span<BlendRowOverlayKeepAlpha>(dst, count, srcRow, x, step);
}
void ScaledSpanOverlayOpacityKeepAlpha(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step,
                                       uint32_t opacity) {
    nearest_span::Span<BlendRowOverlayOpacityKeepAlpha>(dst, count, srcRow, x, step, opacity);
}
void ScaledSpanOverlayMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step) {
    nearest_span::Span<BlendRowOverlayMmx>(dst, count, srcRow, x, step);
}
void ScaledSpanOverlayOpacityMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step,
                                 uint32_t opacity) {
    nearest_span::Span<BlendRowOverlayOpacityMmx>(dst, count, srcRow, x, step, opacity);
}
void ScaledSpanOverlayKeepAlphaMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step) {
    nearest_span::Span<BlendRowOverlayKeepAlphaMmx>(dst, count, srcRow, x, step);
}
void ScaledSpanOverlayOpacityKeepAlphaMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step,
                                          uint32_t opacity) {
    nearest_span::Span<BlendRowOverlayOpacityKeepAlphaMmx>(dst, count, srcRow, x, step, opacity);
}
