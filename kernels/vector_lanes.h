#pragma once
#include <emmintrin.h>

#include <cstdint>

// SSE2 helpers of the vector ("MMX") kernel forms: pixels widened to four 16-bit lanes each,
// two pixels to a register, computed there and packed back with unsigned saturation.
namespace vector_lanes {

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i LoadOne(uint32_t p) { return _mm_cvtsi32_si128(static_cast<int>(p)); }
inline uint32_t StoreOne(__m128i v) { return static_cast<uint32_t>(_mm_cvtsi128_si32(v)); }

inline __m128i WidenLow(__m128i v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
inline __m128i WidenHigh(__m128i v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
inline __m128i Narrow(__m128i low, __m128i high) { return _mm_packus_epi16(low, high); }

// A 16-bit value in the four lanes of each of two pixels.
inline __m128i Weights(uint32_t first, uint32_t second) {
    return _mm_set_epi32(int(second * 0x10001u), int(second * 0x10001u), int(first * 0x10001u), int(first * 0x10001u));
}

// Each pixel's alpha lane copied into its four lanes.
inline __m128i SpreadAlpha(__m128i v16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v16, 0xFF), 0xFF); }

// L(x, y, w) = x + floor((y − x) × w / 256) per lane for w 0-256: x × (256 − w) + y × w stays
// below 65536, so unsigned 16-bit products give it exactly.
inline __m128i Lerp(__m128i x, __m128i y, __m128i w) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, keep), _mm_mullo_epi16(y, w)), 8);
}

// floor(c × w / 256) per lane for w 0-256.
inline __m128i Scale(__m128i c, __m128i w) { return _mm_srli_epi16(_mm_mullo_epi16(c, w), 8); }

// The premultiplied "over" of the vector forms, every lane: s + d − floor(d × sa / 256)
// (packing clamps it to 255).
inline __m128i PremulOver(__m128i s, __m128i d) { return _mm_add_epi16(s, _mm_sub_epi16(d, Scale(d, SpreadAlpha(s)))); }

// A colour premultiplied by w (0-256), with w itself as its alpha, laid over d in every lane:
// source + d − floor(d × w / 256) (packing clamps it to 255).
inline __m128i PremulColourOver(__m128i d, __m128i colour, __m128i w) {
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i source = _mm_or_si128(Scale(_mm_and_si128(colour, colourLanes), w), _mm_andnot_si128(colourLanes, w));
    return _mm_add_epi16(source, _mm_sub_epi16(d, Scale(d, w)));
}

// floor(byte × w / 256) for every byte in place, without widening: the even bytes (blue, red)
// by the 16-bit lanes of wEven, the odd bytes (green, alpha) by those of wOdd (each 0-256).
inline __m128i ScaleBytes(__m128i p, __m128i wEven, __m128i wOdd) {
    const __m128i even = _mm_set1_epi16(0x00FF);
    return _mm_or_si128(_mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(p, even), wEven), 8),
                        _mm_andnot_si128(even, _mm_mullo_epi16(_mm_srli_epi16(p, 8), wOdd)));
}

}  // namespace vector_lanes
