// The MMX forms of the overlay kernels, written with SSE2 intrinsics: four pixels per step,
// then the rest one at a time through the same lane arithmetic, so every pixel gets the same
// result whichever path takes it.
#include <emmintrin.h>

#include "imaging/overlay_kernels.h"

namespace {

// Overlay of two pixels held as eight 16-bit lanes.
template <bool Opacity, bool KeepAlpha>
inline __m128i OverlayLanes(__m128i s, __m128i d, __m128i opacity) {
    const __m128i m = _mm_srli_epi16(_mm_mullo_epi16(s, d), 7);
    const __m128i screen = _mm_sub_epi16(_mm_sub_epi16(_mm_slli_epi16(_mm_add_epi16(s, d), 1), m),
                                         _mm_set1_epi16(255));
    const __m128i upper = _mm_cmpgt_epi16(d, _mm_set1_epi16(127));
    const __m128i b = _mm_or_si128(_mm_and_si128(upper, screen), _mm_andnot_si128(upper, m));
    // Source alpha >> 1 in all four lanes of its pixel.
    __m128i factor = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    factor = _mm_srli_epi16(factor, 1);
    if constexpr (Opacity) factor = _mm_srli_epi16(_mm_mullo_epi16(factor, opacity), 8);
    if constexpr (KeepAlpha) factor = _mm_and_si128(factor, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1));
    const __m128i delta = _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, d), factor), 7);
    return _mm_add_epi16(d, delta);
}

template <bool Opacity, bool KeepAlpha>
void OverlayRowMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacityValue) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opacity = _mm_set1_epi16(static_cast<int16_t>(opacityValue));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = OverlayLanes<Opacity, KeepAlpha>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                                                            opacity);
        const __m128i hi = OverlayLanes<Opacity, KeepAlpha>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                                                            opacity);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < count; ++i) {
        const __m128i s = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(src[i])), zero);
        const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst[i])), zero);
        const __m128i r = OverlayLanes<Opacity, KeepAlpha>(s, d, opacity);
        dst[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
    }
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
