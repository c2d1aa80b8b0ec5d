#pragma once
#include "imaging/pixel_kernel_table.h"

// Transition spans: two rows a and b of the same size mixed into dst (which may be a third
// row, or a itself), by one factor for the row (cross-fade) or by the rule factor table entry
// of each pixel's mask byte (rule transition). In the plain forms the factor is the weight of
// b (0 gives a); L is the lerp with weights up to 256.
//   CrossFadeSpan, RuleMaskSpan           colour L(a, b, w), alpha 0
//   CrossFadeSpanFull, RuleMaskSpanFull   L(a, b, w) on all four channels
//   ...AlphaWeighted                      colour L(a, b, W), W the over weight of b's alpha
//       scaled by w over a's scaled by 256 − w; alpha L(aa, ba, w). The cross-fade raises its
//       factor by the top bit first (w = f + (f >> 7)), the mask span does not.
// Clamped mask spans copy a whole where the mask is at least hi and b whole where it is
// below lo; other pixels mix as RuleMaskSpan, RuleMaskSpanFull, or (AlphaWeighted) with the
// alpha of straight-alpha over at the same table index as W.
void CrossFadeSpan(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor);
void CrossFadeSpanFull(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor);
void CrossFadeSpanAlphaWeighted(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor);

// The plain table: entry i (the weight of b) is 255 below threshold − ramp, 0 from the
// threshold on, and 255 − floor((i − (threshold − ramp)) × 255 / ramp) on the ramp between.
void BuildRuleFactorTablePlain(RuleFactorTable& table, int32_t threshold, int32_t ramp);
void RuleMaskSpan(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                  const RuleFactorTable& table, int32_t count);
void RuleMaskSpanFull(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                      const RuleFactorTable& table, int32_t count);
void RuleMaskSpanAlphaWeighted(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                               const RuleFactorTable& table, int32_t count);
void RuleMaskSpanClamped(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                         const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo);
void RuleMaskSpanClampedFull(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                             const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo);
void RuleMaskSpanClampedAlphaWeighted(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                                      const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo);

// The vector forms (SSE2, installed with the MMX feature bit; the builder and both mask spans
// switch together, since their table differs from the plain one):
//   CrossFadeSpanMmx        every channel, alpha included, L(a, b, f)
//   BuildRuleFactorTableMmx entry i is the weight g of a in 1/32768: 0 below threshold − ramp,
//                           32640 from threshold + ramp on, otherwise
//                           min(255, floor((i − (threshold − ramp)) × 255 / ramp)) × 128;
//                           held in both halves of the entry, ready for a pixel's lanes
//   RuleMaskSpanMmx         every channel b + 2 × floor((a − b) × g / 65536), signed
//   RuleMaskSpanClampedMmx  thresholds tested on pairs of pixels from the row start: a pair
//                           whose masks are both at least hi copies a, both below lo copies b,
//                           any other pair (and a last odd pixel) mixes as RuleMaskSpanMmx
void CrossFadeSpanMmx(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor);
void BuildRuleFactorTableMmx(RuleFactorTable& table, int32_t threshold, int32_t ramp);
void RuleMaskSpanMmx(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                     const RuleFactorTable& table, int32_t count);
void RuleMaskSpanClampedMmx(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* mask,
                            const RuleFactorTable& table, int32_t count, uint32_t hi, uint32_t lo);

// The AVX2 form of CrossFadeSpanMmx, with its results; installed with the AVX2 feature bit.
void CrossFadeSpanAvx2(uint32_t* dst, const uint32_t* a, const uint32_t* b, int32_t count, uint32_t factor);

extern const KernelFamily kTransitionSpanFamily;
