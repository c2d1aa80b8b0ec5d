// The AVX2 form of the premultiplication: the SSE2 form's arithmetic on eight pixels a step;
// the last few go through the SSE2 form itself.
#include "imaging/avx2_pixels.h"
#include "imaging/avx2_target.h"
#include "kernels/alpha_kernels.h"

BROVEL_AVX2_BEGIN

void PremultiplySpanAvx2(uint32_t* row, int32_t count) {
    // Each pixel's alpha weighs its colour bytes in place: the even bytes (blue, red) by the
    // alpha in both 16-bit halves, the odd ones (green, alpha) by the alpha and by 256.
    const __m256i even = avx2::Lanes(0x00FF), keepAlpha = avx2::Bytes(256u << 16);
    const int32_t done = avx2::InBlocksOfEight(count, [&](int32_t i) {
        const __m256i p = avx2::Load8(row + i);
        const __m256i alpha = _mm256_srli_epi32(p, 24);
        const __m256i wEven = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
        const __m256i wOdd = _mm256_or_si256(alpha, keepAlpha);
        const __m256i low = avx2::MultiplyBytes(_mm256_and_si256(p, even), wEven);
        const __m256i high = _mm256_andnot_si256(even, _mm256_mullo_epi16(_mm256_srli_epi16(p, 8), wOdd));
        avx2::Store8(row + i, _mm256_or_si256(low, high));
    });
    PremultiplySpanSse2(row + done, count - done);
}

BROVEL_AVX2_END
