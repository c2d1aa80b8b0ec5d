#pragma once
#include <cstdint>

#include "imaging/sse2_pixels.h"

// The row walk of the vector forms whose results depend on the path a pixel takes: pairs of
// pixels get op.Pairs (shortcuts that look at both pixels of a pair), single pixels
// op.Single. Both take and return packed pixels; Pairs sees two pairs at a time, or one in
// the low half. Before two pairs are loaded, op.Keeps(s) and op.Copies(s) may tell from
// their four source pixels alone that Pairs would leave the destination as it is, or copy
// the source: then the walk does so without the arithmetic.
namespace pair_walk {

struct Shape {
    int32_t margin;   // pairs are taken while more pixels than this remain; the rest singly
    bool alignFirst;  // the first pixel goes alone when the destination is not 8-byte aligned
};

template <class Op>
void Walk(uint32_t* dst, const uint32_t* src, int32_t count, Shape shape, const Op& op) {
    if (count <= 0) return;
    int32_t i = 0;
    if (shape.alignFirst && (reinterpret_cast<uintptr_t>(dst) & 7) != 0 && count > shape.margin) {
        sse2::Store1(dst, op.Single(sse2::Load1(dst), sse2::Load1(src)));
        i = 1;
    }
    const int32_t remaining = count - i;
    const int32_t pairEnd = remaining > shape.margin ? i + 2 * ((remaining - shape.margin + 1) / 2) : i;
    for (; i + 4 <= pairEnd; i += 4) {
        const __m128i s = sse2::Load4(src + i);
        if (op.Keeps(s)) continue;
        sse2::Store4(dst + i, op.Copies(s) ? s : op.Pairs(sse2::Load4(dst + i), s));
    }
    if (i < pairEnd) {
        sse2::Store2(dst + i, op.Pairs(sse2::Load2(dst + i), sse2::Load2(src + i)));
        i += 2;
    }
    for (; i < count; ++i) sse2::Store1(dst + i, op.Single(sse2::Load1(dst + i), sse2::Load1(src + i)));
}

// 0xFFFFFFFF in each pixel of a pair where pixelMask is set for both of its pixels.
inline __m128i BothOfPair(__m128i pixelMask) {
    return _mm_and_si128(pixelMask, _mm_shuffle_epi32(pixelMask, _MM_SHUFFLE(2, 3, 0, 1)));
}

// 0xFFFFFFFF in each packed pixel whose alpha is `alpha`.
inline __m128i AlphaIs(__m128i pixels, uint32_t alpha) {
    return _mm_cmpeq_epi32(_mm_and_si128(pixels, sse2::Bytes(0xFF000000u)), sse2::Bytes(alpha << 24));
}

}  // namespace pair_walk
