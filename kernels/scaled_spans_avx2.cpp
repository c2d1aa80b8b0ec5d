// The AVX2 forms of the bilinear scaled spans: the SSE2 forms' sampling and arithmetic on
// eight destination pixels a step; the last few go through the SSE2 forms themselves.
#include "imaging/avx2_pixels.h"
#include "imaging/packed_channels.h"
#include "kernels/scaled_spans.h"

#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

using avx2::Lerp;

// The 16-bit fraction of the positions of pixels k0 and k0 + 1 in the low half and of
// k0 + 4 and k0 + 5 in the high half, each in its pixel's four lanes.
inline __m256i Positions(int64_t x, int64_t step, int k0) {
    auto at = [&](int k) { return int16_t(uint16_t(x + k * step)); };
    const int16_t p0 = at(k0), p1 = at(k0 + 1), p4 = at(k0 + 4), p5 = at(k0 + 5);
    return _mm256_setr_epi16(p0, p0, p0, p0, p1, p1, p1, p1, p4, p4, p4, p4, p5, p5, p5, p5);
}

// The column pairs (left, right) of four pixels, the first two in the low half and the last
// two in the high half: [left0, left1, right0, right1 | left2, left3, right2, right3].
inline __m256i ColumnPairs(const uint32_t* p0, const uint32_t* p1, const uint32_t* p2, const uint32_t* p3) {
    auto pairs = [](const uint32_t* first, const uint32_t* second) {
        return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(pairs(p0, p1)), pairs(p2, p3), 1);
}

// Eight bilinear samples between two rows: horizontal weight fu as it is, fv given raised.
struct EightSamples {
    const uint32_t* upper;
    const uint32_t* lower;
    __m256i fv;
    int64_t x, step;
    __m256i positionsA, positionsB, eightSteps;

    EightSamples(const uint32_t* u, const uint32_t* l, uint32_t raisedFv, int64_t start, int64_t s)
        : upper(u), lower(l), fv(avx2::Lanes(int(raisedFv))), x(start), step(s),
          positionsA(Positions(start, s, 0)), positionsB(Positions(start, s, 2)),
          eightSteps(avx2::Lanes(int(uint16_t(8 * s)))) {}

    // Pixels k0, k0 + 1, k0 + 4 and k0 + 5 widened, their columns c.
    __m256i Four(const int64_t* c, int k0, __m256i positions) const {
        const __m256i fu = _mm256_srli_epi16(positions, 8);
        const __m256i top = ColumnPairs(upper + c[k0], upper + c[k0 + 1], upper + c[k0 + 4], upper + c[k0 + 5]);
        const __m256i bottom = ColumnPairs(lower + c[k0], lower + c[k0 + 1], lower + c[k0 + 4], lower + c[k0 + 5]);
        return Lerp(Lerp(avx2::WidenLow(top), avx2::WidenHigh(top), fu),
                    Lerp(avx2::WidenLow(bottom), avx2::WidenHigh(bottom), fu), fv);
    }

    // The next eight samples: pixels 0, 1, 4, 5 in a, 2, 3, 6, 7 in b (the order Narrow wants).
    void Next(__m256i& a, __m256i& b) {
        int64_t c[8];
        for (int k = 0; k < 8; ++k) c[k] = (x + k * step) >> 16;
        a = Four(c, 0, positionsA);
        b = Four(c, 2, positionsB);
        positionsA = _mm256_add_epi16(positionsA, eightSteps);
        positionsB = _mm256_add_epi16(positionsB, eightSteps);
        x += 8 * step;
    }
};

struct CopySample {
    static constexpr bool kZeroKeeps = false;
    __m256i operator()(__m256i, __m256i s) const { return s; }
};

struct PremulOverSample {
    static constexpr bool kZeroKeeps = true;
    __m256i operator()(__m256i d, __m256i s) const { return avx2::PremulOver(d, s); }
};

template <class Operation>
[[gnu::flatten]] int32_t BilinearBlocks(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower,
                                        uint32_t fv, int64_t x, int64_t step) {
    EightSamples samples(upper, lower, packed::Raise(fv), x, step);
    const Operation op;
    return avx2::InBlocksOfEight(count, [&](int32_t i) {
        __m256i a, b;
        samples.Next(a, b);
        if constexpr (Operation::kZeroKeeps)
            if (avx2::AllZero(_mm256_or_si256(a, b))) return;
        if constexpr (Operation::kZeroKeeps) {
            const __m256i d = avx2::Load8(dst + i);
            avx2::Store8(dst + i, avx2::Narrow(op(avx2::WidenLow(d), a), op(avx2::WidenHigh(d), b)));
        } else {
            avx2::Store8(dst + i, avx2::Narrow(a, b));
        }
    });
}

template <class Operation, const BilinearSpan& Rest>
void Bilinear(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x,
              int64_t step) {
    const int32_t done = BilinearBlocks<Operation>(dst, count, upper, lower, fv, x, step);
    Rest(dst + done, count - done, upper, lower, fv, x + done * step, step);
}

}  // namespace

const BilinearSpan ScaledSpanCopyBilinearAvx2 = Bilinear<CopySample, ScaledSpanCopyBilinearMmx>;
const BilinearSpan ScaledSpanPremulOverBilinearAvx2 = Bilinear<PremulOverSample, ScaledSpanPremulOverBilinearMmx>;

#pragma GCC pop_options
