// The AVX2 form of the cross-fade span: the SSE2 form's arithmetic on eight pixels a step;
// the last few pixels go through the SSE2 form itself.
#include "imaging/avx2_pixels.h"
#include "kernels/transition_spans.h"

#pragma GCC push_options
#pragma GCC target("avx2")

void CrossFadeSpanAvx2(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor) {
    // Even bytes (blue, red) and odd bytes (green, alpha) each lerped in place in 16-bit lanes.
    const __m256i w = avx2::Lanes(int(factor)), keep = avx2::Lanes(int(256 - factor));
    const __m256i even = avx2::Lanes(0x00FF);
    const int32_t done = avx2::InBlocksOfEight(count, [&](int32_t i) {
        const __m256i va = avx2::Load8(a + i), vb = avx2::Load8(b + i);
        const __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(va, even), keep),
                                             _mm256_mullo_epi16(_mm256_and_si256(vb, even), w));
        const __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(va, 8), keep),
                                              _mm256_mullo_epi16(_mm256_srli_epi16(vb, 8), w));
        avx2::Store8(dst + i, _mm256_or_si256(_mm256_srli_epi16(low, 8), _mm256_andnot_si256(even, high)));
    });
    CrossFadeSpanMmx(dst + done, a + done, b + done, count - done, factor);
}

#pragma GCC pop_options
