// The MMX forms of the overlay kernels, written with SSE2 intrinsics.
#include "imaging/overlay_kernels.h"
#include "imaging/sse2_pixels.h"

namespace {

// Overlay of two widened pixels: the destination decides the curve.
template <bool Opacity, bool KeepAlpha>
inline __m128i OverlayLanes(__m128i d, __m128i s, __m128i opacity) {
    const __m128i b = sse2::OverlayCurve(d, s);
    __m128i factor = _mm_srli_epi16(sse2::AlphaLanes(s), 1);
    if constexpr (Opacity) factor = _mm_srli_epi16(_mm_mullo_epi16(factor, opacity), 8);
    if constexpr (KeepAlpha) factor = _mm_and_si128(factor, sse2::ColourLaneMask());
    const __m128i delta = _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, d), factor), 7);
    return _mm_add_epi16(d, delta);
}

template <bool Opacity, bool KeepAlpha>
void OverlayRowMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacityValue) {
    const __m128i opacity = sse2::Lanes(static_cast<int>(opacityValue));
    // A source of alpha 0 has factor 0 and leaves the destination as it is.
    sse2::ForEachWidened<true>(
        dst, src, count, [opacity](__m128i d, __m128i s) { return OverlayLanes<Opacity, KeepAlpha>(d, s, opacity); });
}

}  // namespace

void BlendRowOverlayMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    OverlayRowMmx<false, false>(dst, src, count, 255);
}
void BlendRowOverlayOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    OverlayRowMmx<true, false>(dst, src, count, opacity);
}
void BlendRowOverlayKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    OverlayRowMmx<false, true>(dst, src, count, 255);
}
void BlendRowOverlayOpacityKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    OverlayRowMmx<true, true>(dst, src, count, opacity);
}
