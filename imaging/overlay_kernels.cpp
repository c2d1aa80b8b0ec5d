/*
 * Instantiates the shared weighted-blend rows with OverlayTable as the blend, then wraps each row
 * in the nearest-sample adapter, so scaled and unscaled overlays share one pixel formula.
 */
#include "imaging/overlay_kernels.h"

#include "imaging/blend_curve_tables.h"
#include "imaging/nearest_span_adapter.h"
#include "imaging/weighted_blend_pixels.h"

namespace {

using Overlay = weighted_blend::TableMode<OverlayTable>;

}  // namespace

// constexpr, so that the nearest spans can take them as template arguments.
constexpr RowKernel BlendRowOverlay = weighted_blend::OpaqueRow<Overlay, false>;
constexpr RowKernelOpacity BlendRowOverlayOpacity = weighted_blend::OpacityRow<Overlay, false>;
constexpr RowKernel BlendRowOverlayKeepAlpha = weighted_blend::OpaqueRow<Overlay, true>;
constexpr RowKernelOpacity BlendRowOverlayOpacityKeepAlpha = weighted_blend::OpacityRow<Overlay, true>;

const NearestSpan ScaledSpanOverlay = nearest_span::Span<BlendRowOverlay>;
// The pointer type on the left selects Span's Opacity pack: empty for NearestSpan, one trailing
// opacity for NearestSpanOpacity.
const NearestSpanOpacity ScaledSpanOverlayOpacity = nearest_span::Span<BlendRowOverlayOpacity>;
const NearestSpan ScaledSpanOverlayKeepAlpha = nearest_span::Span<BlendRowOverlayKeepAlpha>;
const NearestSpanOpacity ScaledSpanOverlayOpacityKeepAlpha = nearest_span::Span<BlendRowOverlayOpacityKeepAlpha>;
