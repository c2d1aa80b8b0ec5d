#pragma once
#include <cstdint>

#include "imaging/packed_channels.h"
#include "imaging/sse2_pixels.h"
#include "kernels/span_samplers.h"

// The vector forms of the scaled and affine spans: samplers that give four samples as two
// registers of 16-bit lanes (or one sample in the low four lanes), operations on those
// lanes with the vector forms' rules, and the loop joining them.
namespace vector_spans {

using span_samplers::Fraction;
using sse2::Lanes;
using sse2::Lerp;
using sse2::WidenHigh;
using sse2::WidenLow;

// Two pixels' column pairs (8 bytes each: left, right) as [left0, left1, right0, right1].
inline __m128i ColumnPairs(const uint32_t* first, const uint32_t* second) {
    return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
}

// Horizontal lerp of column pairs, then vertical; a block of transparent black needs neither.
inline __m128i LerpBlocks(__m128i upper, __m128i lower, __m128i fu, __m128i fv) {
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(upper, lower), _mm_setzero_si128())) == 0xFFFF)
        return _mm_setzero_si128();
    return Lerp(Lerp(WidenLow(upper), WidenHigh(upper), fu), Lerp(WidenLow(lower), WidenHigh(lower), fu), fv);
}

// Samplers that make two samples a step build their four from two steps.
template <class Sampler>
inline void FourFrom(Sampler& s, __m128i& low, __m128i& high) {
    low = s.Two();
    high = s.Two();
}

// Nearest samples, taken one by one with the plain sampler and gathered four to a register.
template <class PlainSampler>
struct Gathered {
    PlainSampler next;
    uint32_t Next() { return next(); }
    __m128i Gather() {
        const uint32_t p0 = next(), p1 = next(), p2 = next();
        return _mm_setr_epi32(int(p0), int(p1), int(p2), int(next()));
    }
    void Four(__m128i& low, __m128i& high) {
        const __m128i v = Gather();
        low = WidenLow(v);
        high = WidenHigh(v);
    }
    __m128i One() {
        const uint32_t p = next();
        return WidenLow(sse2::Load1(&p));
    }
};

// Two source rows; horizontal weight fu as it is, the vertical weight given raised. The
// fractions of the next two positions are kept in the lanes of their pixels (the low 16
// bits of each position, which the step moves on without the column bits).
struct RowBilinear {
    const uint32_t* upper;
    const uint32_t* lower;
    __m128i fv;
    int64_t x, step;
    __m128i positions, twoSteps;

    static RowBilinear Make(const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x, int64_t step) {
        return {upper,
                lower,
                Lanes(int(fv)),
                x,
                step,
                Lanes(uint32_t(x) & 0xFFFF, uint32_t(x + step) & 0xFFFF),
                Lanes(int(2 * step))};
    }
    // The columns and weights of the next two samples, or of the next one.
    __m128i StepTwo(int64_t& c0, int64_t& c1) {
        c0 = x >> 16;
        c1 = (x + step) >> 16;
        const __m128i fu = _mm_srli_epi16(positions, 8);
        positions = _mm_add_epi16(positions, twoSteps);
        x += 2 * step;
        return fu;
    }
    __m128i StepOne(int64_t& c) {
        c = x >> 16;
        const __m128i fu = Lanes(Fraction(x), 0);
        x += step;
        return fu;
    }
    __m128i Two() {
        int64_t c0, c1;
        const __m128i fu = StepTwo(c0, c1);
        return LerpBlocks(ColumnPairs(upper + c0, upper + c1), ColumnPairs(lower + c0, lower + c1), fu, fv);
    }
    void Four(__m128i& low, __m128i& high) { FourFrom(*this, low, high); }
    __m128i One() {
        int64_t c;
        const __m128i fu = StepOne(c);
        return LerpBlocks(ColumnPairs(upper + c, upper + c), ColumnPairs(lower + c, lower + c), fu, fv);
    }
};

// Both rows the same: the vertical lerp of a pixel with itself is the pixel, so only the
// horizontal lerp remains.
struct RowHorizontal : RowBilinear {
    static __m128i LerpPairs(__m128i pairs, __m128i fu) { return Lerp(WidenLow(pairs), WidenHigh(pairs), fu); }
    __m128i Two() {
        int64_t c0, c1;
        const __m128i fu = StepTwo(c0, c1);
        return LerpPairs(ColumnPairs(upper + c0, upper + c1), fu);
    }
    void Four(__m128i& low, __m128i& high) { FourFrom(*this, low, high); }
    __m128i One() {
        int64_t c;
        const __m128i fu = StepOne(c);
        return LerpPairs(ColumnPairs(upper + c, upper + c), fu);
    }
};

// Whole-pixel steps from a whole column: each sample is the vertical lerp of the two rows'
// pixels at its column (weight 0 to the right), four neighbours loaded at once.
struct RowVertical {
    const uint32_t* upper;
    const uint32_t* lower;
    __m128i fv;
    void Four(__m128i& low, __m128i& high) {
        const __m128i u = sse2::Load4(upper), l = sse2::Load4(lower);
        upper += 4;
        lower += 4;
        low = Lerp(WidenLow(u), WidenLow(l), fv);
        high = Lerp(WidenHigh(u), WidenHigh(l), fv);
    }
    __m128i One() { return Lerp(WidenLow(sse2::Load1(upper++)), WidenLow(sse2::Load1(lower++)), fv); }
};

// The 2 × 2 block at the position: horizontal weight fu as it is, fv raised by its top bit.
struct AffineBilinear : span_samplers::AffinePosition {
    // The block's top-left pixel and its weights, then the next position.
    const uint32_t* Take(uint32_t& fu, uint32_t& fv) {
        const uint32_t* block = Row() + (u >> 16);
        fu = Fraction(u);
        fv = packed::Raise(Fraction(v));
        Advance();
        return block;
    }
    const uint32_t* Below(const uint32_t* p) const {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(p) + pitch);
    }
    __m128i Sample(const uint32_t* first, const uint32_t* second, __m128i fu, __m128i fv) const {
        return LerpBlocks(ColumnPairs(first, second), ColumnPairs(Below(first), Below(second)), fu, fv);
    }
    __m128i Two() {
        uint32_t fu0, fv0, fu1, fv1;
        const uint32_t* first = Take(fu0, fv0);
        const uint32_t* second = Take(fu1, fv1);
        return Sample(first, second, Lanes(fu0, fu1), Lanes(fv0, fv1));
    }
    void Four(__m128i& low, __m128i& high) { FourFrom(*this, low, high); }
    __m128i One() {
        uint32_t fu, fv;
        const uint32_t* block = Take(fu, fv);
        return Sample(block, block, Lanes(fu, 0u), Lanes(fv, 0u));
    }
};

// Operations on (destination, sample) lanes.
struct Copy {
    __m128i operator()(__m128i, __m128i s) const { return s; }
};

// L(d, s, w) on all four channels.
struct FadeAll {
    __m128i weight;
    __m128i operator()(__m128i d, __m128i s) const { return Lerp(d, s, weight); }
};

// Operations that leave the destination as it is under a sample of all zero bytes say so, and
// the loop skips such samples: transparent areas of pictures cost no arithmetic.
struct AlphaBlendAll {
    static constexpr bool kZeroKeeps = true;
    __m128i operator()(__m128i d, __m128i s) const { return sse2::BlendBySourceAlpha(d, s); }
};

struct PremulOverAll {
    static constexpr bool kZeroKeeps = true;
    __m128i operator()(__m128i d, __m128i s) const { return sse2::PremulOver(d, s); }
};

// The sample scaled by the (raised) opacity on all four channels, then laid over.
struct PremulOverOpacityAll {
    static constexpr bool kZeroKeeps = true;
    __m128i weight;
    __m128i operator()(__m128i d, __m128i s) const { return sse2::PremulOver(d, sse2::MultiplyBytes(s, weight)); }
};

template <class Operation>
constexpr bool KeepsZero() {
    if constexpr (requires { Operation::kZeroKeeps; }) return Operation::kZeroKeeps;
    return false;
}

// Flattened: every sampler step and operation is inlined into the loop, which the compiler's
// own estimate does not always do (a bilinear step left as a call doubles a span's time).
template <class Sampler, class Operation>
[[gnu::flatten]] inline void RunLanes(uint32_t* dst, int32_t count, Sampler sample, Operation op) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i low, high;
        sample.Four(low, high);
        if constexpr (KeepsZero<Operation>())
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(low, high), _mm_setzero_si128())) == 0xFFFF) continue;
        const __m128i d = sse2::Load4(dst + i);
        sse2::Store4(dst + i, sse2::Narrow(op(WidenLow(d), low), op(WidenHigh(d), high)));
    }
    for (; i < count; ++i) {
        const __m128i s = sample.One();
        const __m128i r = op(WidenLow(sse2::Load1(dst + i)), s);
        sse2::Store1(dst + i, sse2::Narrow(r, r));
    }
}

// A span between two source rows (the vertical weight given raised) with the sampler that
// fits its rows and step.
template <class Operation>
inline void RunBilinear(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower, uint32_t fv,
                        int64_t x, int64_t step, Operation op) {
    if (step == 0x10000 && (x & 0xFFFF) == 0) {
        RunLanes(dst, count, RowVertical{upper + (x >> 16), lower + (x >> 16), Lanes(int(fv))}, op);
        return;
    }
    const RowBilinear rows = RowBilinear::Make(upper, lower, fv, x, step);
    if (upper == lower) RunLanes(dst, count, RowHorizontal{rows}, op);
    else RunLanes(dst, count, rows, op);
}

// Nearest copies store the gathered pixels as they are.
template <class Sampler>
inline void RunCopy(uint32_t* dst, int32_t count, Sampler sample) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) sse2::Store4(dst + i, sample.Gather());
    for (; i < count; ++i) dst[i] = sample.Next();
}

}  // namespace vector_spans
