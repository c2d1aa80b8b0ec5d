// The MMX forms of the overlay kernels, written with SSE2 intrinsics.
#include "imaging/nearest_span_adapter.h"
#include "imaging/overlay_kernels.h"
#include "imaging/weighted_blend_lanes.h"

namespace {

// The destination decides the curve.
struct Overlay : weighted_lanes::Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return sse2::OverlayCurve(d, s); }
};

}  // namespace

// constexpr, so that the nearest spans can take them as template arguments.
constexpr RowKernel BlendRowOverlayMmx = weighted_lanes::OpaqueRow<Overlay, false>;
constexpr RowKernelOpacity BlendRowOverlayOpacityMmx = weighted_lanes::OpacityRow<Overlay, false>;
constexpr RowKernel BlendRowOverlayKeepAlphaMmx = weighted_lanes::OpaqueRow<Overlay, true>;
constexpr RowKernelOpacity BlendRowOverlayOpacityKeepAlphaMmx = weighted_lanes::OpacityRow<Overlay, true>;

const NearestSpan ScaledSpanOverlayMmx = nearest_span::Span<BlendRowOverlayMmx>;
const NearestSpanOpacity ScaledSpanOverlayOpacityMmx = nearest_span::Span<BlendRowOverlayOpacityMmx>;
const NearestSpan ScaledSpanOverlayKeepAlphaMmx = nearest_span::Span<BlendRowOverlayKeepAlphaMmx>;
const NearestSpanOpacity ScaledSpanOverlayOpacityKeepAlphaMmx = nearest_span::Span<BlendRowOverlayOpacityKeepAlphaMmx>;
