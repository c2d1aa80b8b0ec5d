// The AVX2 forms of the bilinear scaled spans: the SSE2 forms' arithmetic on eight pixels a step
// where the span is one of the transfer's two passes (a row's horizontal lerp, or the vertical
// lerp of two such rows at whole-pixel steps); any other span, and the last few pixels, go through
// the SSE2 form itself.
#include <type_traits>

#include "imaging/avx2_pixels.h"
#include "imaging/avx2_target.h"
#include "imaging/packed_channels.h"
#include "kernels/scaled_spans.h"

BROVEL_AVX2_BEGIN

namespace {

using avx2::Lanes;
using avx2::Lerp;

// Samplers give eight samples widened as avx2::WidenLow and WidenHigh lay them out: pixels 0, 1,
// 4, 5 in the first register and 2, 3, 6, 7 in the second.

// The vertical lerp of the two rows' pixels at consecutive columns.
struct Vertical {
    const uint32_t* upper;
    const uint32_t* lower;
    __m256i fv;
    void Eight(int32_t i, __m256i& low, __m256i& high) const {
        const __m256i u = avx2::Load8(upper + i), l = avx2::Load8(lower + i);
        low = Lerp(avx2::WidenLow(u), avx2::WidenLow(l), fv);
        high = Lerp(avx2::WidenHigh(u), avx2::WidenHigh(l), fv);
    }
};

// The horizontal lerp along one row. Each register's fractions ride in the low 16 bits of its four
// positions, one per pixel's four lanes, which eight steps move on together.
struct Horizontal {
    const uint32_t* row;
    int64_t x, step;
    __m256i positionsLow, positionsHigh, eightSteps;

    static __m256i Positions(int64_t x, int64_t step, int first, int second) {
        auto at = [&](int k) { return int16_t(uint16_t(x + k * step)); };
        return _mm256_setr_epi16(at(first), at(first), at(first), at(first), at(first + 1), at(first + 1),
                                 at(first + 1), at(first + 1), at(second), at(second), at(second), at(second),
                                 at(second + 1), at(second + 1), at(second + 1), at(second + 1));
    }
    static Horizontal Make(const uint32_t* row, int64_t x, int64_t step) {
        return {row, x, step, Positions(x, step, 0, 4), Positions(x, step, 2, 6), Lanes(int(8 * step))};
    }
    // The left and right pixels of two columns in one half.
    __m128i Pairs(int k) const {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + ((x + k * step) >> 16)));
        const double* second = reinterpret_cast<const double*>(row + ((x + (k + 1) * step) >> 16));
        return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(first), second));
    }
    // Four columns' pairs as left, left, right, right in each half; lerped by their fractions.
    __m256i Lerped(int first, int second, __m256i positions) const {
        const __m256i pairs = _mm256_inserti128_si256(_mm256_castsi128_si256(Pairs(first)), Pairs(second), 1);
        const __m256i sides = _mm256_shuffle_epi32(pairs, _MM_SHUFFLE(3, 1, 2, 0));
        return Lerp(avx2::WidenLow(sides), avx2::WidenHigh(sides), _mm256_srli_epi16(positions, 8));
    }
    void Eight(int32_t, __m256i& low, __m256i& high) {
        low = Lerped(0, 4, positionsLow);
        high = Lerped(2, 6, positionsHigh);
        positionsLow = _mm256_add_epi16(positionsLow, eightSteps);
        positionsHigh = _mm256_add_epi16(positionsHigh, eightSteps);
        x += 8 * step;
    }
};

// Operations on (destination, sample) lanes, as the SSE2 forms' of the same names.
struct Copy {
    static constexpr bool kZeroKeeps = false;
    __m256i operator()(__m256i, __m256i s) const { return s; }
};
struct FadeAll {
    static constexpr bool kZeroKeeps = false;
    __m256i weight;
    __m256i operator()(__m256i d, __m256i s) const { return Lerp(d, s, weight); }
};
struct PremulOverAll {
    static constexpr bool kZeroKeeps = true;
    __m256i operator()(__m256i d, __m256i s) const { return avx2::PremulOver(d, s); }
};
struct PremulOverOpacityAll {
    static constexpr bool kZeroKeeps = true;
    __m256i weight;
    __m256i operator()(__m256i d, __m256i s) const { return avx2::PremulOver(d, avx2::MultiplyBytes(s, weight)); }
};

template <class Sampler, class Operation>
[[gnu::flatten]] int32_t RunEights(uint32_t* dst, int32_t count, Sampler sample, Operation op) {
    return avx2::InBlocksOfEight(count, [&](int32_t i) {
        __m256i low, high;
        sample.Eight(i, low, high);
        if constexpr (Operation::kZeroKeeps)
            if (avx2::AllZero(_mm256_or_si256(low, high))) return;
        if constexpr (std::is_same_v<Operation, Copy>) {
            avx2::Store8(dst + i, avx2::Narrow(low, high));
        } else {
            const __m256i d = avx2::Load8(dst + i);
            avx2::Store8(dst + i, avx2::Narrow(op(avx2::WidenLow(d), low), op(avx2::WidenHigh(d), high)));
        }
    });
}

// The pixels done in blocks of eight, or 0 where the span is neither pass.
template <class Operation>
int32_t RunPass(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x,
                int64_t step, Operation op) {
    if (step == 0x10000 && (x & 0xFFFF) == 0)
        return RunEights(dst, count, Vertical{upper + (x >> 16), lower + (x >> 16), Lanes(int(packed::Raise(fv)))}, op);
    if (upper == lower) return RunEights(dst, count, Horizontal::Make(upper, x, step), op);
    return 0;
}

template <class Operation, const BilinearSpan& Rest>
void Bilinear(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x,
              int64_t step) {
    const int32_t done = RunPass(dst, count, upper, lower, fv, x, step, Operation{});
    Rest(dst + done, count - done, upper, lower, fv, x + done * step, step);
}

// Both opacity forms use the opacity raised by its top bit.
template <class Operation, const BilinearSpanOpacity& Rest>
void BilinearOpacity(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x,
                     int64_t step, uint32_t opacity) {
    const int32_t done = RunPass(dst, count, upper, lower, fv, x, step, Operation{Lanes(int(packed::Raise(opacity)))});
    Rest(dst + done, count - done, upper, lower, fv, x + done * step, step, opacity);
}

}  // namespace

const BilinearSpan ScaledSpanCopyBilinearAvx2 = Bilinear<Copy, ScaledSpanCopyBilinearMmx>;
const BilinearSpan ScaledSpanPremulOverBilinearAvx2 = Bilinear<PremulOverAll, ScaledSpanPremulOverBilinearMmx>;
const BilinearSpanOpacity ScaledSpanFadeBilinearAvx2 = BilinearOpacity<FadeAll, ScaledSpanFadeBilinearMmx>;
const BilinearSpanOpacity ScaledSpanPremulOverBilinearOpacityAvx2 =
    BilinearOpacity<PremulOverOpacityAll, ScaledSpanPremulOverBilinearOpacityMmx>;

BROVEL_AVX2_END
