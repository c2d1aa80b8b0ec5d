#include "scene/transitions/cross_fade_rows.h"

#include "imaging/cpu_features.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/sse2_pixels.h"

namespace {

// The mix of widened pixels: k in each pixel's four lanes.
inline __m128i Mix(__m128i from, __m128i to, __m128i k) {
    const __m128i step = _mm_mulhi_epi16(_mm_sub_epi16(from, to), k);
    return _mm_add_epi16(to, _mm_add_epi16(step, step));
}

// The lanes of two widened pixels: a in the first four, b in the last four.
inline __m128i PairLanes(int16_t a, int16_t b) {
    const __m128i ab = _mm_cvtsi32_si128(int(uint32_t(uint16_t(a)) | uint32_t(uint16_t(b)) << 16));
    const __m128i aabb = _mm_unpacklo_epi16(ab, ab);
    return _mm_unpacklo_epi32(aabb, aabb);
}

// Mixes four pixels whose weights come from lanes(pixel pair index 0 or 1).
template <class Weights>
inline __m128i MixQuad(__m128i from, __m128i to, Weights weights) {
    return sse2::Narrow(Mix(sse2::WidenLow(from), sse2::WidenLow(to), weights(0)),
                        Mix(sse2::WidenHigh(from), sse2::WidenHigh(to), weights(1)));
}

inline uint32_t MixOne(uint32_t from, uint32_t to, __m128i k) {
    const __m128i mixed = Mix(sse2::WidenLow(sse2::Load1(&from)), sse2::WidenLow(sse2::Load1(&to)), k);
    uint32_t out;
    sse2::Store1(&out, sse2::Narrow(mixed, mixed));
    return out;
}

}  // namespace

void CrossFadeRowEven(uint32_t* out, const uint32_t* from, const uint32_t* to, int32_t count, int16_t k) {
    if (KernelCpuFlags & kCpuAvx2) CrossFadeRowEvenAvx2(out, from, to, count, k);
    else CrossFadeRowEvenSse2(out, from, to, count, k);
}

void CrossFadeRowEvenSse2(uint32_t* out, const uint32_t* from, const uint32_t* to, int32_t count, int16_t k) {
    const __m128i lanes = sse2::Lanes(k);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        sse2::Store4(out + i, MixQuad(sse2::Load4(from + i), sse2::Load4(to + i), [&](int) { return lanes; }));
    }
    for (; i < count; ++i) out[i] = MixOne(from[i], to[i], lanes);
}

void CrossFadeRowRule(uint32_t* out, const uint32_t* from, const uint32_t* to, const uint8_t* rule,
                      const int16_t* ramp, int32_t count) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const int16_t k[4] = {ramp[rule[i]], ramp[rule[i + 1]], ramp[rule[i + 2]], ramp[rule[i + 3]]};
        // Most of a wipe is either not yet reached or already through.
        if ((k[0] | k[1] | k[2] | k[3]) == 0) {
            sse2::Store4(out + i, sse2::Load4(to + i));
            continue;
        }
        sse2::Store4(out + i, MixQuad(sse2::Load4(from + i), sse2::Load4(to + i),
                                      [&](int pair) { return PairLanes(k[2 * pair], k[2 * pair + 1]); }));
    }
    for (; i < count; ++i) out[i] = MixOne(from[i], to[i], sse2::Lanes(ramp[rule[i]]));
}
