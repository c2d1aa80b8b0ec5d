#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// Row kernels of blend type 21 (overlay), in their plain and MMX forms. For a channel s of
// the source and d of the destination the overlay value is b = OverlayTable[s][d] and the new
// channel d + floor((b − d) × alpha / 256), alpha being the source alpha, or
// (alpha × opacity) >> 8 in the opacity forms. The fourth byte becomes 0, or keeps the
// destination's in the KeepAlpha forms.
extern const RowKernel BlendRowOverlay, BlendRowOverlayKeepAlpha;
extern const RowKernelOpacity BlendRowOverlayOpacity, BlendRowOverlayOpacityKeepAlpha;

// The MMX forms compute the overlay without the table, per channel in 16-bit lanes:
// m = (s × d) >> 7; b = m when d < 128, else 2 × (s + d) − m − 255; factor = a >> 1
// (× opacity >> 8 in the opacity forms); new = d + (((b − d) × factor) >> 7), arithmetic
// shift, saturated to 0-255. Without KeepAlpha the fourth byte is blended by the same rule;
// with it, its factor is 0.
extern const RowKernel BlendRowOverlayMmx, BlendRowOverlayKeepAlphaMmx;
extern const RowKernelOpacity BlendRowOverlayOpacityMmx, BlendRowOverlayOpacityKeepAlphaMmx;

// Nearest scaled spans of the overlay: the row kernel of the same form applied to the
// nearest source samples, so that a scaled overlay transfer draws instead of nothing.
extern const NearestSpan ScaledSpanOverlay, ScaledSpanOverlayKeepAlpha, ScaledSpanOverlayMmx,
    ScaledSpanOverlayKeepAlphaMmx;
extern const NearestSpanOpacity ScaledSpanOverlayOpacity, ScaledSpanOverlayOpacityKeepAlpha,
    ScaledSpanOverlayOpacityMmx, ScaledSpanOverlayOpacityKeepAlphaMmx;
