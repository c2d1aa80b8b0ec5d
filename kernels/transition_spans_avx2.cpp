// The AVX2 form of the cross-fade span: the SSE2 form's results on eight pixels a step; the
// last few pixels, and the factors 0 and 256 and above, go through the SSE2 form itself.
#include "imaging/avx2_pixels.h"
#include "imaging/avx2_target.h"
#include "kernels/transition_spans.h"

BROVEL_AVX2_BEGIN

void CrossFadeSpanAvx2(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor) {
    int32_t done = 0;
    if (factor >= 1 && factor <= 255) {
        // Each byte of a beside the same byte of b, both less 128 as signed bytes, multiplied
        // by the weights 256 − f and f as unsigned bytes: a × (256 − f) + b × f − 32768, which
        // fits a signed 16-bit lane. Shifted down and packed to signed bytes that is the result
        // less 128, which flipping the top bit undoes.
        const __m256i weights = _mm256_set1_epi16(int16_t(factor << 8 | (256 - factor)));
        const __m256i bias = _mm256_set1_epi8(-128);
        done = avx2::InBlocksOfEight(count, [&](int32_t i) {
            const __m256i va = _mm256_xor_si256(avx2::Load8(a + i), bias);
            const __m256i vb = _mm256_xor_si256(avx2::Load8(b + i), bias);
            const __m256i low = _mm256_maddubs_epi16(weights, _mm256_unpacklo_epi8(va, vb));
            const __m256i high = _mm256_maddubs_epi16(weights, _mm256_unpackhi_epi8(va, vb));
            const __m256i mixed = _mm256_packs_epi16(_mm256_srai_epi16(low, 8), _mm256_srai_epi16(high, 8));
            avx2::Store8(dst + i, _mm256_xor_si256(mixed, bias));
        });
    }
    CrossFadeSpanMmx(dst + done, a + done, b + done, count - done, factor);
}

BROVEL_AVX2_END
