// The vector forms of the transition spans, written with SSE2 intrinsics: four pixels per
// step; the last one to three go through the same step on a padded copy.
#include <algorithm>

#include "imaging/sse2_pixels.h"
#include "kernels/pair_walk.h"
#include "kernels/transition_spans.h"

namespace {

using pair_walk::BothOfPair;
using sse2::Load4;
using sse2::Store4;
using sse2::WidenHigh;
using sse2::WidenLow;

// Runs step(dst, a, b, mask, pixels) on blocks of four, the rest through padded copies.
template <class Step>
void InBlocksOfFour(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask, int32_t count,
                    Step step) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) step(dst + i, a + i, b + i, mask ? mask + i : nullptr, 4);
    const int32_t rest = count - i;
    if (rest <= 0) return;
    uint32_t d[4] = {}, pa[4] = {}, pb[4] = {};
    uint8_t m[4] = {};
    std::copy_n(a + i, rest, pa);
    std::copy_n(b + i, rest, pb);
    if (mask) std::copy_n(mask + i, rest, m);
    step(d, pa, pb, mask ? m : nullptr, rest);
    std::copy_n(d, rest, dst + i);
}

// b + 2 × floor((a − b) × g / 65536) per lane, g the weight of a in 1/32768.
inline __m128i MixByWeightOfA(__m128i a, __m128i b, __m128i g) {
    const __m128i half = _mm_mulhi_epi16(_mm_sub_epi16(a, b), g);
    return _mm_add_epi16(b, _mm_add_epi16(half, half));
}

// Four pixels mixed by their mask bytes' table entries (each entry g in both halves).
inline __m128i MixRule(const uint32_t* a, const uint32_t* b, const uint8_t* mask, const RuleFactorTable& table) {
    const __m128i pa = Load4(a), pb = Load4(b);
    const uint32_t* e = table.entries;
    const __m128i low = _mm_set_epi32(int(e[mask[1]]), int(e[mask[1]]), int(e[mask[0]]), int(e[mask[0]]));
    const __m128i high = _mm_set_epi32(int(e[mask[3]]), int(e[mask[3]]), int(e[mask[2]]), int(e[mask[2]]));
    return sse2::Narrow(MixByWeightOfA(WidenLow(pa), WidenLow(pb), low),
                        MixByWeightOfA(WidenHigh(pa), WidenHigh(pb), high));
}

}  // namespace

void CrossFadeSpanMmx(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor) {
    // Even bytes (blue, red) and odd bytes (green, alpha) each lerped in place in 16-bit lanes:
    // a × (256 − f) + b × f, whose high byte is the result.
    const __m128i w = _mm_set1_epi16(int16_t(factor)), keep = _mm_set1_epi16(int16_t(256 - factor));
    const __m128i even = _mm_set1_epi16(0x00FF);
    auto mix = [&](__m128i va, __m128i vb) {
        const __m128i low =
            _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(va, even), keep), _mm_mullo_epi16(_mm_and_si128(vb, even), w));
        const __m128i high =
            _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(va, 8), keep), _mm_mullo_epi16(_mm_srli_epi16(vb, 8), w));
        return _mm_or_si128(_mm_srli_epi16(low, 8), _mm_andnot_si128(even, high));
    };
    InBlocksOfFour(dst, a, b, nullptr, count,
                   [&](uint32_t* d, const uint32_t* pa, const uint32_t* pb, const uint8_t*, int32_t) {
                       Store4(d, mix(Load4(pa), Load4(pb)));
                   });
}

void BuildRuleFactorTableMmx(RuleFactorTable& table, int32_t threshold, int32_t ramp) {
    const int64_t rampStart = int64_t(threshold) - ramp, rampEnd = int64_t(threshold) + ramp;
    for (int64_t i = 0; i < 256; ++i) {
        uint32_t g = 32640;
        if (i < rampStart) g = 0;
        else if (i < rampEnd) g = uint32_t(std::min<int64_t>(255, (i - rampStart) * 255 / ramp)) * 128;
        table.entries[i] = g * 0x10001u;
    }
}

void RuleMaskSpanMmx(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                     const RuleFactorTable& table, int32_t count) {
    InBlocksOfFour(dst, a, b, mask, count,
                   [&table](uint32_t* d, const uint32_t* pa, const uint32_t* pb, const uint8_t* m, int32_t) {
                       Store4(d, MixRule(pa, pb, m, table));
                   });
}

namespace {

// Four pixels of the clamped span. Lanes of a pair whose masks are both at least hi take a,
// both below lo take b, any other lane mixes; only the first `pixels` rounded down to whole
// pairs are tested, so a last odd pixel always mixes.
struct ClampedRule {
    const RuleFactorTable& table;
    __m128i atLeastHi, belowLo;  // hi − 1 and lo, thresholds above 256 taken as 256

    void operator()(uint32_t* d, const uint32_t* a, const uint32_t* b, const uint8_t* m, int32_t pixels) const {
        const __m128i masks = _mm_setr_epi32(m[0], m[1], m[2], m[3]);
        const __m128i tested = _mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(pixels & ~1));
        const __m128i takeA = _mm_and_si128(tested, BothOfPair(_mm_cmpgt_epi32(masks, atLeastHi)));
        const __m128i takeB =
            _mm_andnot_si128(takeA, _mm_and_si128(tested, BothOfPair(_mm_cmplt_epi32(masks, belowLo))));
        const __m128i copied = _mm_or_si128(_mm_and_si128(takeA, Load4(a)), _mm_and_si128(takeB, Load4(b)));
        Store4(d, _mm_or_si128(copied, _mm_andnot_si128(_mm_or_si128(takeA, takeB), MixRule(a, b, m, table))));
    }
};

}  // namespace

void RuleMaskSpanClampedMmx(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                            const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo) {
    const ClampedRule rule{table, _mm_set1_epi32(int(std::min<uint32_t>(hi, 256)) - 1),
                           _mm_set1_epi32(int(std::min<uint32_t>(lo, 256)))};
    InBlocksOfFour(dst, a, b, mask, count, rule);
}
