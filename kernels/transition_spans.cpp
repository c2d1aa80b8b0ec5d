/*
 * Mixes two rows of pixels into a destination row, either at one weight for the whole row or at a
 * weight looked up through each pixel's mask byte. A small mix functor decides the arithmetic for
 * one pixel, and three loop templates instantiated with those functors make up the exported plain
 * spans. The table builder must run before a mask span, which takes its entries as weights of b.
 * At the end, one function puts the plain forms in the kernel slots and another replaces some of
 * them according to the CPU flags.
 */
#include "kernels/transition_spans.h"

#include "imaging/cpu_features.h"
#include "imaging/kernel_lookup_tables.h"
#include "imaging/packed_channels.h"

namespace {

using packed::AlphaOf;

// How one pixel of a and one of b mix at weight w (0-256, the weight of b).
struct ColourMix {
    uint32_t operator()(uint32_t a, uint32_t b, uint32_t w) const { return packed::LerpColour(a, b, w); }
};

struct FullMix {
    uint32_t operator()(uint32_t a, uint32_t b, uint32_t w) const { return packed::LerpPixel(a, b, w); }
};

// The colour weight of b's alpha scaled by w laid over a's alpha scaled by 256 − w.
template <bool OverAlpha>
struct AlphaWeightedMix {
    uint32_t operator()(uint32_t a, uint32_t b, uint32_t w) const {
        // Needs w at most 256: beyond that the unsigned 256 − w wraps and the table index leaves
        // its range.
        const uint32_t top = AlphaOf(b) * w >> 8, under = AlphaOf(a) * (256 - w) >> 8;
        // The two alphas differ widely: opaque a and b at w = 128 give top = under = 127, so over
        // yields about 190 where the lerp keeps 255.
        const uint32_t alpha = OverAlpha ? StraightOverAlphaTable[top][under] : AlphaOf(packed::LerpPixel(a, b, w));
        return packed::LerpColour(a, b, StraightOverWeightTable[top][under]) | alpha << 24;
    }
};

template <class Mix>
void CrossFade(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t weight) {
    // Both sources are read before dst[i] is written, which is what lets dst be a itself.
    for (int32_t i = 0; i < count; ++i) dst[i] = Mix{}(a[i], b[i], weight);
}

template <class Mix>
void RuleMask(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask, const RuleFactorTable& table,
              int32_t count) {
    for (int32_t i = 0; i < count; ++i) dst[i] = Mix{}(a[i], b[i], table.entries[mask[i]]);
}

template <class Mix>
void RuleMaskClamped(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                     const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t m = mask[i];
        // The hi test comes first, so a wins if lo exceeds hi. Whole copies keep the source's
        // alpha even where the mix would write 0, and give b exactly, which a table weight of 255
        // cannot: 0 to 255 lerps to 254.
        dst[i] = m >= hi ? a[i] : m < lo ? b[i] : Mix{}(a[i], b[i], table.entries[m]);
    }
}

}  // namespace

void CrossFadeSpan(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor) {
    CrossFade<ColourMix>(dst, a, b, count, factor);
}

void CrossFadeSpanFull(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor) {
    CrossFade<FullMix>(dst, a, b, count, factor);
}

void CrossFadeSpanAlphaWeighted(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor) {
    // Raising turns 255 into 256, so full factor gives b its whole alpha; the factor must
    // therefore stay within 0-255.
    CrossFade<AlphaWeightedMix<false>>(dst, a, b, count, packed::Raise(factor));
}

void BuildRuleFactorTablePlain(RuleFactorTable& table, int32_t threshold, int32_t ramp) {
    // Widened first so that the subtraction cannot overflow.
    const int64_t rampStart = int64_t(threshold) - ramp;
    for (int64_t i = 0; i < 256; ++i) {
        int64_t t = 0;
        if (i < rampStart) t = 255;
        else if (i < threshold) t = 255 - (i - rampStart) * 255 / ramp;
        table.entries[i] = uint32_t(t < 0 ? 0 : t > 255 ? 255 : t);
    }
}

void RuleMaskSpan(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                  const RuleFactorTable& table, int32_t count) {
    RuleMask<ColourMix>(dst, a, b, mask, table, count);
}

void RuleMaskSpanFull(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                      const RuleFactorTable& table, int32_t count) {
    RuleMask<FullMix>(dst, a, b, mask, table, count);
}

void RuleMaskSpanAlphaWeighted(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                               const RuleFactorTable& table, int32_t count) {
    RuleMask<AlphaWeightedMix<false>>(dst, a, b, mask, table, count);
}

void RuleMaskSpanClamped(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                         const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo) {
    RuleMaskClamped<ColourMix>(dst, a, b, mask, table, count, hi, lo);
}

void RuleMaskSpanClampedFull(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                             const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo) {
    RuleMaskClamped<FullMix>(dst, a, b, mask, table, count, hi, lo);
}

void RuleMaskSpanClampedAlphaWeighted(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                                      const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo) {
    RuleMaskClamped<AlphaWeightedMix<true>>(dst, a, b, mask, table, count, hi, lo);
}

namespace {

void FillTransitionSpans(PixelKernelTable& table) {
    TransitionSlots& t = table.spanKernels.transitions;
    t.crossFade = CrossFadeSpan;
    t.crossFadeFull = CrossFadeSpanFull;
    t.crossFadeAlphaWeighted = CrossFadeSpanAlphaWeighted;
    t.buildTable = BuildRuleFactorTablePlain;
    t.ruleMask = RuleMaskSpan;
    t.ruleMaskClamped = RuleMaskSpanClamped;
    // Stays plain when buildTable is overridden, because the Full and AlphaWeighted mask spans
    // still need weights of b.
    t.buildPlainTable = BuildRuleFactorTablePlain;
    t.ruleMaskFull = RuleMaskSpanFull;
    t.ruleMaskAlphaWeighted = RuleMaskSpanAlphaWeighted;
    t.ruleMaskClampedFull = RuleMaskSpanClampedFull;
    t.ruleMaskClampedAlphaWeighted = RuleMaskSpanClampedAlphaWeighted;
}

// Has to run after the fill, since it sets only four slots and the fill would undo them.
void OverrideTransitionSpans(PixelKernelTable& table, uint32_t cpuFlags) {
    if (!(cpuFlags & kCpuMmx)) return;
    TransitionSlots& t = table.spanKernels.transitions;
    t.crossFade = CrossFadeSpanMmx;
    t.buildTable = BuildRuleFactorTableMmx;
    t.ruleMask = RuleMaskSpanMmx;
    t.ruleMaskClamped = RuleMaskSpanClampedMmx;
    // Placed last to replace the SSE2 cross-fade, and reached only with the MMX bit also set.
    if (cpuFlags & kCpuAvx2) t.crossFade = CrossFadeSpanAvx2;
}

}  // namespace

const KernelFamily kTransitionSpanFamily{FillTransitionSpans, OverrideTransitionSpans};
