// The SSE2 forms of the alpha kernels: the colour key's form chosen by the conditional-move
// feature bit, and the premultiplication.
#include "imaging/sse2_pixels.h"
#include "kernels/alpha_kernels.h"

using sse2::Load4;
using sse2::Store4;

void AlphaFromColourKeyCmov(uint32_t* row, int32_t count, uint32_t key) {
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF), keyed = _mm_set1_epi32(int(key & 0x00FFFFFFu));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_and_si128(Load4(row + i), colour);
        Store4(row + i, _mm_or_si128(p, _mm_andnot_si128(_mm_cmpeq_epi32(p, keyed), opaque)));
    }
    for (; i < count; ++i)
        row[i] = (row[i] & 0x00FFFFFFu) | ((row[i] & 0x00FFFFFFu) == (key & 0x00FFFFFFu) ? 0 : 0xFF000000u);
}

void PremultiplySpanSse2(uint32_t* row, int32_t count) {
    // Each pixel's alpha weighs its colour bytes; its alpha byte is weighed by 256 (kept).
    auto premultiply = [](__m128i p) {
        const __m128i alpha = _mm_srli_epi32(p, 24);
        return sse2::ScaleBytes(p, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)),
                                _mm_or_si128(alpha, _mm_set1_epi32(256 << 16)));
    };
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) Store4(row + i, premultiply(Load4(row + i)));
    for (; i < count; ++i) sse2::Store1(row + i, premultiply(sse2::Load1(row + i)));
}
