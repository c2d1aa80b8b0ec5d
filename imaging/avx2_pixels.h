#pragma once
#include <immintrin.h>

#include <cstdint>

#include "imaging/avx2_target.h"

// AVX2 building blocks of the wide kernel forms: the SSE2 helpers of sse2_pixels.h over
// eight packed pixels (or four widened ones) a register. Widening and narrowing work within
// each 128-bit half, so WidenLow holds pixels 0, 1, 4, 5 and WidenHigh 2, 3, 6, 7, and
// Narrow puts them back in order. Everything here is compiled for AVX2 only; the callers
// reach it through kernel slots filled when the processor has it.
BROVEL_AVX2_BEGIN

namespace avx2 {

inline __m256i Load8(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store8(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

inline __m256i WidenLow(__m256i packed) { return _mm256_unpacklo_epi8(packed, _mm256_setzero_si256()); }
inline __m256i WidenHigh(__m256i packed) { return _mm256_unpackhi_epi8(packed, _mm256_setzero_si256()); }
inline __m256i Narrow(__m256i low, __m256i high) { return _mm256_packus_epi16(low, high); }

inline __m256i Lanes(int value) { return _mm256_set1_epi16(static_cast<int16_t>(value)); }
inline __m256i Bytes(uint32_t pixel) { return _mm256_set1_epi32(static_cast<int>(pixel)); }

inline __m256i AlphaLanes(__m256i widened) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(widened, 0xFF), 0xFF);
}
inline __m256i ColourLaneMask() { return _mm256_set1_epi64x(0x0000FFFFFFFFFFFFll); }

inline __m256i Select(__m256i mask, __m256i ifSet, __m256i ifClear) { return _mm256_blendv_epi8(ifClear, ifSet, mask); }

inline __m256i MultiplyBytes(__m256i x, __m256i y) { return _mm256_srli_epi16(_mm256_mullo_epi16(x, y), 8); }

// L(x, y, w) per lane, as sse2::Lerp.
inline __m256i Lerp(__m256i x, __m256i y, __m256i w) {
    const __m256i keep = _mm256_sub_epi16(Lanes(256), w);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(x, keep), _mm256_mullo_epi16(y, w)), 8);
}

inline __m256i BlendBySourceAlpha(__m256i d, __m256i s) { return Lerp(d, s, AlphaLanes(s)); }

inline __m256i PremulOver(__m256i d, __m256i s) {
    return _mm256_add_epi16(_mm256_sub_epi16(d, MultiplyBytes(d, AlphaLanes(s))), s);
}

// A colour premultiplied by w (0-256) with w as its alpha, laid over d, as
// sse2::PremulColourOver.
inline __m256i PremulColourOver(__m256i d, __m256i colour, __m256i w) {
    const __m256i colourLanes = ColourLaneMask();
    const __m256i source = _mm256_or_si256(MultiplyBytes(_mm256_and_si256(colour, colourLanes), w),
                                           _mm256_andnot_si256(colourLanes, w));
    return _mm256_add_epi16(source, _mm256_sub_epi16(d, MultiplyBytes(d, w)));
}

// 0xFFFFFFFF in each packed pixel whose alpha is `alpha`.
inline __m256i AlphaIs(__m256i pixels, uint32_t alpha) {
    return _mm256_cmpeq_epi32(_mm256_and_si256(pixels, Bytes(0xFF000000u)), Bytes(alpha << 24));
}
inline bool AllOf(__m256i mask) { return _mm256_movemask_epi8(mask) == -1; }
inline bool AllClear(__m256i pixels) { return _mm256_testz_si256(pixels, Bytes(0xFF000000u)); }
inline bool AllOpaque(__m256i pixels) { return AllOf(AlphaIs(pixels, 255)); }
inline bool AllZero(__m256i v) { return _mm256_testz_si256(v, v); }

// 0xFFFFFFFF in each pixel of a pair (0-1, 2-3, ...) where pixelMask is set for both.
inline __m256i BothOfPair(__m256i pixelMask) {
    return _mm256_and_si256(pixelMask, _mm256_shuffle_epi32(pixelMask, _MM_SHUFFLE(2, 3, 0, 1)));
}

// A widened operation op(d, s) applied to eight packed pixels.
template <class WidenedOp>
inline __m256i OnWidened(__m256i d, __m256i s, WidenedOp op) {
    return Narrow(op(WidenLow(d), WidenLow(s)), op(WidenHigh(d), WidenHigh(s)));
}

// Runs op(dst + i, src + i) on blocks of eight while they fit and returns where it stopped;
// the caller hands the rest to the SSE2 form, whose results are the same pixel by pixel.
template <class Block>
inline int32_t InBlocksOfEight(int32_t count, Block block) {
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) block(i);
    return i;
}

}  // namespace avx2

BROVEL_AVX2_END
