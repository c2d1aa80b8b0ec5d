// The MMX forms of the overlay kernels, written with SSE2 intrinsics.
#include "imaging/overlay_kernels.h"
#include "imaging/weighted_blend_lanes.h"

namespace {

// The destination decides the curve.
struct Overlay : weighted_lanes::Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return sse2::OverlayCurve(d, s); }
};

}  // namespace

void BlendRowOverlayMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    weighted_lanes::OpaqueRow<Overlay, false>(dst, src, count);
}
void BlendRowOverlayOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    weighted_lanes::OpacityRow<Overlay, false>(dst, src, count, opacity);
}
void BlendRowOverlayKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    weighted_lanes::OpaqueRow<Overlay, true>(dst, src, count);
}
void BlendRowOverlayOpacityKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    weighted_lanes::OpacityRow<Overlay, true>(dst, src, count, opacity);
}
