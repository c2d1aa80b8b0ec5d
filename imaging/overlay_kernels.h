#pragma once
#include <cstdint>

// Row kernels of blend type 21 (overlay), in their plain and MMX forms. For a channel s of
// the source and d of the destination the overlay value is b = OverlayTable[s][d] and the new
// channel d + floor((b − d) × alpha / 256), alpha being the source alpha, or
// (alpha × opacity) >> 8 in the opacity forms. The fourth byte becomes 0, or keeps the
// destination's in the KeepAlpha forms.
void BlendRowOverlay(uint32_t* dst, const uint32_t* src, int32_t count);
void BlendRowOverlayOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void BlendRowOverlayKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);
void BlendRowOverlayOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);

// The MMX forms compute the overlay without the table, per channel in 16-bit lanes:
// m = (s × d) >> 7; b = m when d < 128, else 2 × (s + d) − m − 255; factor = a >> 1
// (× opacity >> 8 in the opacity forms); new = d + (((b − d) × factor) >> 7), arithmetic
// shift, saturated to 0-255. Without KeepAlpha the fourth byte is blended by the same rule;
// with it, its factor is 0.
void BlendRowOverlayMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void BlendRowOverlayOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void BlendRowOverlayKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void BlendRowOverlayOpacityKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);

// Nearest scaled spans of the overlay: the row kernel of the same form applied to the
// nearest source samples, so that a scaled overlay transfer draws instead of nothing.
void ScaledSpanOverlay(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step);
void ScaledSpanOverlayOpacity(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step,
                              uint32_t opacity);
void ScaledSpanOverlayKeepAlpha(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step);
void ScaledSpanOverlayOpacityKeepAlpha(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x,
                                       int64_t step, uint32_t opacity);
void ScaledSpanOverlayMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step);
void ScaledSpanOverlayOpacityMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step,
                                 uint32_t opacity);
void ScaledSpanOverlayKeepAlphaMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x, int64_t step);
void ScaledSpanOverlayOpacityKeepAlphaMmx(uint32_t* dst, int32_t count, const uint32_t* srcRow, int64_t x,
                                          int64_t step, uint32_t opacity);
