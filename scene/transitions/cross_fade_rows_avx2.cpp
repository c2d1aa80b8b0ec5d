// The AVX2 form of the even cross-fade row: the SSE2 form's lanes on eight pixels a step;
// the last few go through the SSE2 form itself.
#include "imaging/avx2_pixels.h"
#include "imaging/avx2_target.h"
#include "scene/transitions/cross_fade_rows.h"

BROVEL_AVX2_BEGIN

void CrossFadeRowEvenAvx2(uint32_t* out, const uint32_t* from, const uint32_t* to, int32_t count, int16_t k) {
    const __m256i lanes = avx2::Lanes(k);
    auto mix = [&](__m256i f, __m256i t) {
        const __m256i step = _mm256_mulhi_epi16(_mm256_sub_epi16(f, t), lanes);
        return _mm256_add_epi16(t, _mm256_add_epi16(step, step));
    };
    const int32_t done = avx2::InBlocksOfEight(count, [&](int32_t i) {
        const __m256i f = avx2::Load8(from + i), t = avx2::Load8(to + i);
        avx2::Store8(out + i, avx2::Narrow(mix(avx2::WidenLow(f), avx2::WidenLow(t)),
                                           mix(avx2::WidenHigh(f), avx2::WidenHigh(t))));
    });
    if (done < count) CrossFadeRowEvenSse2(out + done, from + done, to + done, count - done, k);
}

BROVEL_AVX2_END
