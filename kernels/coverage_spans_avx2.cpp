// The AVX2 forms of the coverage spans, eight pixels a step; the last pixels of a row go
// through the SSE2 forms themselves. The 6-bit over span gathers the over weight and alpha of
// each pixel from one table of both, or works them out where the eight destination pixels
// are all opaque or all clear.
#include <cstring>

#include "imaging/avx2_pixels.h"
#include "imaging/avx2_target.h"
#include "imaging/kernel_lookup_tables.h"
#include "kernels/coverage_spans.h"

namespace {

// Per coverage 0-64 and destination alpha: the over weight in the three colour bytes and
// the over alpha in the fourth, so one gather finds both, laid out as a pixel.
uint32_t g_coverageOver[65][256];

}  // namespace

void PrepareCoverageSpansAvx2() {
    // Built once: the set-up runs again whenever the forms are switched, and spans may be
    // drawing meanwhile.
    static const bool built = [] {
        for (int k = 0; k <= 64; ++k)
            for (int da = 0; da < 256; ++da)
                g_coverageOver[k][da] = uint32_t(CoverageOverWeightTable[k][da]) * 0x010101u |
                                        uint32_t(CoverageOverAlphaTable[k][da]) << 24;
        return true;
    }();
    (void)built;
}

BROVEL_AVX2_BEGIN

namespace {

// The over weight and alpha of eight coverages (0-64, one a 32-bit lane) over destination
// pixels whose alphas are all 255 or all 0, laid out as the table's entries, without the
// table: over an opaque pixel the weight is floor(255 k / 64) and the alpha stays 255; over a
// clear one the weight is 255 and the alpha that of the coverage, 4 k (255 from 63 up).
inline __m256i OpaqueOverEntries(__m256i k) {
    const __m256i weight = _mm256_srli_epi32(_mm256_sub_epi32(_mm256_slli_epi32(k, 8), k), 6);
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1,  //
                                            0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1);
    return _mm256_or_si256(_mm256_shuffle_epi8(weight, spread), avx2::Bytes(0xFF000000u));
}
inline __m256i ClearOverEntries(__m256i k) {
    const __m256i alpha = avx2::Select(_mm256_cmpgt_epi32(k, _mm256_set1_epi32(62)), _mm256_set1_epi32(255),
                                       _mm256_slli_epi32(k, 2));
    return _mm256_or_si256(_mm256_slli_epi32(alpha, 24), avx2::Bytes(0x00FFFFFFu));
}

inline __m256i GatherOverEntries(__m256i k, __m256i d) {
    const __m256i at = _mm256_add_epi32(_mm256_slli_epi32(k, 8), _mm256_srli_epi32(d, 24));
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(g_coverageOver), at, 4);
}

// Eight coverage bytes as 16-bit lane weights 0-256 (6-bit ones 4 × min(cov, 64)), each
// spread over its pixel's four lanes in the order of avx2::WidenLow and WidenHigh.
template <bool SixBit>
inline void SpreadWeights(uint64_t eight, __m256i& low, __m256i& high) {
    __m128i bytes = _mm_cvtsi64_si128(int64_t(eight));
    if (SixBit) bytes = _mm_min_epu8(bytes, _mm_set1_epi8(64));
    const __m256i all = _mm256_broadcastq_epi64(bytes);
    low = _mm256_shuffle_epi8(all, _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1,  //
                                                    4, -1, 4, -1, 4, -1, 4, -1, 5, -1, 5, -1, 5, -1, 5, -1));
    high = _mm256_shuffle_epi8(all, _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1,  //
                                                     6, -1, 6, -1, 6, -1, 6, -1, 7, -1, 7, -1, 7, -1, 7, -1));
    if (SixBit) {
        low = _mm256_slli_epi16(low, 2);
        high = _mm256_slli_epi16(high, 2);
    }
}

// Runs rule(d, c, w) on 16-bit lanes over blocks of eight pixels while they fit and returns
// where it stopped; shortcut(eight coverage bytes, eight destination pixels) may write a
// block itself and return true. The SSE2 forms do the same four pixels a step, with the
// same shortcuts on four bytes, which give what the rule gives.
template <bool SixBit, class Rule, class Shortcut>
int32_t PaintBlocksOfEight(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour, Rule rule,
                           Shortcut shortcut) {
    const __m256i c = avx2::WidenLow(avx2::Bytes(colour));
    return avx2::InBlocksOfEight(count, [&](int32_t i) {
        uint64_t eight;
        std::memcpy(&eight, coverage + i, 8);
        if (shortcut(eight, dst + i)) return;
        __m256i low, high;
        SpreadWeights<SixBit>(eight, low, high);
        const __m256i d = avx2::Load8(dst + i);
        avx2::Store8(dst + i, avx2::Narrow(rule(avx2::WidenLow(d), c, low), rule(avx2::WidenHigh(d), c, high)));
    });
}

// Whether any of eight bytes is 255 (a zero byte in the complement).
inline bool Has255(uint64_t eight) { return ((~eight - 0x0101010101010101u) & eight & 0x8080808080808080u) != 0; }

}  // namespace

void CoverageSpan64OverAvx2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    const __m256i c = avx2::Bytes(colour);
    const __m256i cLow = avx2::WidenLow(c), cHigh = avx2::WidenHigh(c);
    const __m256i opaque = avx2::Bytes(colour | 0xFF000000u), alphaBytes = avx2::Bytes(0xFF000000u);
    const int32_t done = avx2::InBlocksOfEight(count, [&](int32_t i) {
        uint64_t eight;
        std::memcpy(&eight, coverage + i, 8);
        if (eight == 0) return;
        if (eight == ~uint64_t(0)) {
            avx2::Store8(dst + i, opaque);
            return;
        }
        const __m256i k = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(eight)));
        const __m256i d = avx2::Load8(dst + i);
        const __m256i clamped = _mm256_min_epu32(k, _mm256_set1_epi32(64));
        // Pictures are mostly opaque all over, and text layers clear: there the entries need
        // no gather.
        const __m256i entries = avx2::AllOpaque(d)  ? OpaqueOverEntries(clamped)
                                : avx2::AllClear(d) ? ClearOverEntries(clamped)
                                                    : GatherOverEntries(clamped, d);
        const __m256i mixed = avx2::Narrow(avx2::Lerp(avx2::WidenLow(d), cLow, avx2::WidenLow(entries)),
                                           avx2::Lerp(avx2::WidenHigh(d), cHigh, avx2::WidenHigh(entries)));
        const __m256i over = _mm256_blendv_epi8(mixed, entries, alphaBytes);
        // Pairs of two 0 bytes are left, pairs of two 255 bytes take the colour opaque.
        const __m256i clear = avx2::BothOfPair(_mm256_cmpeq_epi32(k, _mm256_setzero_si256()));
        const __m256i full = avx2::BothOfPair(_mm256_cmpeq_epi32(k, _mm256_set1_epi32(255)));
        avx2::Store8(dst + i, avx2::Select(clear, d, avx2::Select(full, opaque, over)));
    });
    if (done < count) CoverageSpan64OverMmx(dst + done, coverage + done, count - done, colour);
}

void CoverageSpan64PremulOverAvx2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    // No coverage leaves a block, full coverage (every byte 64 or more: bit 6 or 7 set in
    // each) paints the colour opaque.
    const __m256i full = avx2::Bytes(colour | 0xFF000000u);
    bool any255 = false;
    const int32_t done = PaintBlocksOfEight<true>(
        dst, coverage, count, colour,
        [&](__m256i d, __m256i c, __m256i w) { return avx2::PremulColourOver(d, c, w); },
        [&](uint64_t eight, uint32_t* d) {
            any255 |= Has255(eight);
            if (eight == 0) return true;
            if (((eight | eight >> 1) & 0x4040404040404040u) != 0x4040404040404040u) return false;
            avx2::Store8(d, full);
            return true;
        });
    any255 |= PaintCoverage64PremulOverSse2(dst + done, coverage + done, count - done, colour);
    if (any255) FillCoverage64PremulOverPairs(dst, coverage, count, colour);
}

void CoverageSpanPremulOverAvx2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    // Colour cc × a / 256 + dc × (255 − a) / 256; alpha t − (t >> 8), t = da + a − da × a / 256.
    auto rule = [&](__m256i d, __m256i c, __m256i a) {
        const __m256i mixed = _mm256_add_epi16(avx2::MultiplyBytes(c, a),
                                               avx2::MultiplyBytes(d, _mm256_sub_epi16(avx2::Lanes(255), a)));
        const __m256i t = _mm256_sub_epi16(_mm256_add_epi16(d, a), avx2::MultiplyBytes(d, a));
        const __m256i alpha = _mm256_sub_epi16(t, _mm256_srli_epi16(t, 8));
        return _mm256_blend_epi16(mixed, alpha, 0x88);
    };
    // Coverage 0 takes each non-zero colour byte one step down and keeps the alpha; coverage
    // 255 gives the colour a step down (where non-zero) with alpha 255, whatever lies below.
    const __m256i colourOnes = avx2::Bytes(0x00010101u), zero = _mm256_setzero_si256();
    auto stepDown = [&](__m256i p) {
        return _mm256_sub_epi8(p, _mm256_andnot_si256(_mm256_cmpeq_epi8(p, zero), colourOnes));
    };
    const __m256i full = _mm256_or_si256(stepDown(avx2::Bytes(colour & 0x00FFFFFFu)), avx2::Bytes(0xFF000000u));
    const int32_t done = PaintBlocksOfEight<false>(dst, coverage, count, colour, rule, [&](uint64_t eight, uint32_t* d) {
        if (eight == 0) avx2::Store8(d, stepDown(avx2::Load8(d)));
        else if (eight == ~uint64_t(0)) avx2::Store8(d, full);
        else return false;
        return true;
    });
    CoverageSpanPremulOverSse2(dst + done, coverage + done, count - done, colour);
}

BROVEL_AVX2_END
