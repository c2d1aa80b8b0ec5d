// The AVX2 forms of the straight-alpha blend and the premultiplied over: the SSE2 forms'
// pair rules on eight pixels (four pairs) a step. The row is cut where the SSE2 walk cuts it
// (a first pixel alone, the pairs, the single pixels after them), and everything but the
// whole blocks of eight pairs' worth goes through the SSE2 forms themselves.
#include "imaging/avx2_pixels.h"
#include "imaging/avx2_target.h"
#include "imaging/blend_type.h"
#include "imaging/cpu_features.h"
#include "kernels/compositing_kernels.h"
#include "kernels/pair_walk.h"

BROVEL_AVX2_BEGIN

namespace {

using avx2::AlphaIs;
using avx2::BothOfPair;

// The walk of pair_walk::Walk with blocks of eight in place of its blocks of four; `rest`
// is the SSE2 form, which takes the first lone pixel and whatever follows the last block.
template <class Op>
void WalkInEights(uint32_t* dst, const uint32_t* src, int32_t count, pair_walk::Shape shape, RowKernel rest) {
    int32_t i = 0;
    if (shape.alignFirst && (reinterpret_cast<uintptr_t>(dst) & 7) != 0 && count > shape.margin) {
        rest(dst, src, 1);
        i = 1;
    }
    const int32_t remaining = count - i;
    const int32_t pairEnd = remaining > shape.margin ? i + 2 * ((remaining - shape.margin + 1) / 2) : i;
    for (; i + 8 <= pairEnd; i += 8) {
        const __m256i s = avx2::Load8(src + i);
        if (Op::Keeps(s)) continue;
        avx2::Store8(dst + i, Op::Copies(s) ? s : Op::Pairs(avx2::Load8(dst + i), s));
    }
    if (i < count) rest(dst + i, src + i, count - i);
}

// Pairs whose source alphas are both 255 are copied, both 0 left as they are.
struct AlphaBlendPairs {
    static bool Copies(__m256i s) { return avx2::AllOpaque(s); }
    static bool Keeps(__m256i s) { return avx2::AllClear(s); }
    static __m256i Pairs(__m256i d, __m256i s) {
        const __m256i blended = avx2::OnWidened(d, s, avx2::BlendBySourceAlpha);
        return avx2::Select(BothOfPair(AlphaIs(s, 0)), d, avx2::Select(BothOfPair(AlphaIs(s, 255)), s, blended));
    }
};

// Pairs whose source alphas are both 255 are copied; a block of zero sources is left.
struct PremulOverPairs {
    static bool Copies(__m256i s) { return avx2::AllOpaque(s); }
    static bool Keeps(__m256i s) { return avx2::AllZero(s); }
    static __m256i Pairs(__m256i d, __m256i s) {
        return avx2::Select(BothOfPair(AlphaIs(s, 255)), s, avx2::OnWidened(d, s, avx2::PremulOver));
    }
};

}  // namespace

void UnscaledSpanAlphaBlendAvx2(uint32_t* dst, const uint32_t* src, int32_t count) {
    WalkInEights<AlphaBlendPairs>(dst, src, count, kAlphaBlendWalk, UnscaledSpanAlphaBlendMmx);
}

void UnscaledSpanPremulOverAvx2(uint32_t* dst, const uint32_t* src, int32_t count) {
    WalkInEights<PremulOverPairs>(dst, src, count, kPremulOverWalk, UnscaledSpanPremulOverMmx);
}

BROVEL_AVX2_END

// The set-up runs on every processor, so it stays outside the AVX2 code.
void OverrideCompositingKernelsAvx2(PixelKernelTable& t, uint32_t cpuFlags) {
    if (!(cpuFlags & kCpuAvx2)) return;
    t.blendRows[kBlendAlpha].plain[0] = UnscaledSpanAlphaBlendAvx2;
    t.blendRows[kBlendPremulOver].plain[0] = UnscaledSpanPremulOverAvx2;
    t.blendRows[kBlendPremulOverArgb].plain[0] = t.blendRows[kBlendPremulOverArgb].plain[1] =
        UnscaledSpanPremulOverAvx2;
}
