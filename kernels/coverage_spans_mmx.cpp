// The forms of the coverage spans installed with the MMX (and SSE2) feature bits. All but the
// 6-bit over span, which reads its tables pixel by pixel, compute in SSE2 lanes, four pixels
// per step; blocks of four coverage bytes that need no arithmetic take shortcuts.
#include <cstring>

#include "imaging/sse2_pixels.h"
#include "kernels/coverage_operations.h"
#include "kernels/coverage_spans.h"

namespace {

using sse2::Load4;
using sse2::MultiplyBytes;
using sse2::Store4;
using sse2::WidenHigh;
using sse2::WidenLow;

// Coverage bytes as 16-bit lane weights 0-256: as they are (8-bit), or 4 × min(cov, 64).
template <bool SixBit>
inline __m128i LaneWeights(uint32_t four) {
    const __m128i bytes = WidenLow(_mm_cvtsi32_si128(int(four)));
    return SixBit ? _mm_slli_epi16(_mm_min_epi16(bytes, _mm_set1_epi16(64)), 2) : bytes;
}

// Four weights spread over the four lanes of their pixels: pixels 0 and 1, then 2 and 3.
inline void Spread(__m128i weights, __m128i& low, __m128i& high) {
    const __m128i pairs = _mm_unpacklo_epi16(weights, weights);
    low = _mm_unpacklo_epi32(pairs, pairs);
    high = _mm_unpackhi_epi32(pairs, pairs);
}

inline uint32_t FourBytes(const uint8_t* p) {
    uint32_t four;
    std::memcpy(&four, p, 4);
    return four;
}

// Runs rule(d, c, w) on 16-bit lanes over the row, four pixels a step; shortcut(four coverage
// bytes, four destination pixels) may write a block itself and return true.
template <bool SixBit, class Rule, class Shortcut>
void PaintBlocks(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour, Rule rule, Shortcut shortcut) {
    const __m128i c = WidenLow(_mm_set1_epi32(int(colour)));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const uint32_t four = FourBytes(coverage + i);
        if (shortcut(four, dst + i)) continue;
        __m128i low, high;
        Spread(LaneWeights<SixBit>(four), low, high);
        const __m128i d = Load4(dst + i);
        Store4(dst + i, sse2::Narrow(rule(WidenLow(d), c, low), rule(WidenHigh(d), c, high)));
    }
    for (; i < count; ++i) {
        __m128i w, unused;
        Spread(LaneWeights<SixBit>(coverage[i]), w, unused);
        const __m128i r = rule(WidenLow(sse2::Load1(dst + i)), c, w);
        sse2::Store1(dst + i, sse2::Narrow(r, r));
    }
}

// The 6-bit shortcuts: no coverage leaves the block, full coverage (every byte 64 or more:
// bit 6 or 7 set in each) writes `full`.
struct SixBitShortcut {
    uint32_t full;
    bool operator()(uint32_t four, uint32_t* d) const {
        if (four == 0) return true;
        if (((four | four >> 1) & 0x40404040u) != 0x40404040u) return false;
        Store4(d, sse2::Bytes(full));
        return true;
    }
};

// Whether any of four bytes is 255 (a zero byte in the complement).
inline bool Has255(uint32_t four) { return ((~four - 0x01010101u) & four & 0x80808080u) != 0; }

}  // namespace

void CoverageSpanPremulOverSse2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    // Colour cc × a / 256 + dc × (255 − a) / 256; alpha t − (t >> 8), t = da + a − da × a / 256.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto rule = [&](__m128i d, __m128i c, __m128i a) {
        const __m128i mixed = _mm_add_epi16(MultiplyBytes(c, a), MultiplyBytes(d, _mm_sub_epi16(sse2::Lanes(255), a)));
        const __m128i t = _mm_sub_epi16(_mm_add_epi16(d, a), MultiplyBytes(d, a));
        const __m128i alpha = _mm_sub_epi16(t, _mm_srli_epi16(t, 8));
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, mixed), _mm_and_si128(alphaLanes, alpha));
    };
    // Coverage 0 takes each non-zero colour byte one step down and keeps the alpha; coverage
    // 255 gives the colour a step down (where non-zero) with alpha 255, whatever lies below.
    const __m128i colourOnes = _mm_set1_epi32(0x00010101), zero = _mm_setzero_si128();
    auto stepDown = [&](__m128i p) { return _mm_sub_epi8(p, _mm_andnot_si128(_mm_cmpeq_epi8(p, zero), colourOnes)); };
    const __m128i full =
        _mm_or_si128(stepDown(_mm_set1_epi32(int(colour & 0x00FFFFFFu))), _mm_set1_epi32(int(0xFF000000u)));
    PaintBlocks<false>(dst, coverage, count, colour, rule, [&](uint32_t four, uint32_t* d) {
        if (four == 0) Store4(d, stepDown(Load4(d)));
        else if (four == 0xFFFFFFFFu) Store4(d, full);
        else return false;
        return true;
    });
}

void CoverageSpan64Mmx(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    // A pair of 255 bytes paints c exactly, as coverage 64 does, so pairs need no test here.
    PaintBlocks<true>(dst, coverage, count, colour, sse2::Lerp, SixBitShortcut{colour});
}

void CoverageSpan64OverMmx(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    const coverage_operations::Over<coverage_operations::SixBit> over;
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const uint8_t first = coverage[i], second = coverage[i + 1];
        if ((first | second) == 0) continue;
        if ((first & second) == 0xFF) {
            dst[i] = dst[i + 1] = colour | 0xFF000000u;
            continue;
        }
        dst[i] = over(dst[i], colour, coverage_operations::SixBit::Clamp(first));
        dst[i + 1] = over(dst[i + 1], colour, coverage_operations::SixBit::Clamp(second));
    }
    if (i < count) dst[i] = over(dst[i], colour, coverage_operations::SixBit::Clamp(coverage[i]));
}

bool PaintCoverage64PremulOverSse2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    bool any255 = false;
    const SixBitShortcut shortcut{colour | 0xFF000000u};
    PaintBlocks<true>(dst, coverage, count, colour, sse2::PremulColourOver, [&](uint32_t four, uint32_t* d) {
        any255 |= Has255(four);
        return shortcut(four, d);
    });
    for (int32_t i = count & ~3; i < count; ++i) any255 |= coverage[i] == 0xFF;
    return any255;
}

void FillCoverage64PremulOverPairs(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    // Pairs taken while more than two pixels remain, from the second pixel when the row does
    // not start on an 8-byte boundary: two 255 bytes write the colour argument as it is.
    const bool unaligned = (reinterpret_cast<uintptr_t>(dst) & 7) != 0;
    for (int32_t i = count > 2 && unaligned ? 1 : 0; i < count - 2; i += 2)
        if ((coverage[i] & coverage[i + 1]) == 0xFF) dst[i] = dst[i + 1] = colour;
}

void CoverageSpan64PremulOverMmx(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    if (PaintCoverage64PremulOverSse2(dst, coverage, count, colour))
        FillCoverage64PremulOverPairs(dst, coverage, count, colour);
}
