/*
 * Builds the affine row spans by pairing a sampler, which walks the source along a fixed-point
 * line, with an operation that combines each sample with the destination. Span and SpanOpacity
 * adapt the argument lists of the kernel table to Run, and their instantiations become the named
 * constants. PlainSet gathers those constants by role, and AssignSpansByBlendType places the roles
 * in the table's affine slots. FillAffineSpans installs the plain set; OverrideAffineSpans
 * installs it again with five vector forms when the processor flags allow.
 */
#include "kernels/affine_spans.h"

#include "imaging/cpu_features.h"
#include "kernels/span_operations.h"
#include "kernels/span_roles.h"
#include "kernels/span_samplers.h"

namespace {

using namespace span_operations;
using packed::Raise;
using span_samplers::Run;

template <class Sampler, class Operation>
void Span(uint32_t* dst, int32_t count, const uint32_t* src, int64_t u, int64_t v, int64_t du, int64_t dv,
          int32_t pitch) {
    // Both samplers take this same inner list: source, pitch, start, step. The pitch comes second
    // here but last among the parameters, so the order matters when either list changes.
    Run(dst, count, Sampler{{src, pitch, u, v, du, dv}}, Operation{});
}

// With RaiseOpacity the operation receives the opacity raised by its top bit, so 255 becomes 256
// and counts as a full weight in a division by 256, while 127 stays 127. Otherwise it receives the
// caller's value unchanged.
template <class Sampler, class Operation, bool RaiseOpacity = false>
void SpanOpacity(uint32_t* dst, int32_t count, const uint32_t* src, int64_t u, int64_t v, int64_t du, int64_t dv,
                 int32_t pitch, uint32_t opacity) {
    Run(dst, count, Sampler{{src, pitch, u, v, du, dv}}, Operation{RaiseOpacity ? Raise(opacity) : opacity});
}

using span_samplers::AffineBilinear;
using span_samplers::AffineNearest;

}  // namespace

// A constant alone changes nothing in the table: a new span also needs its line in PlainSet.
const AffineSpan AffineSpanCopy = Span<AffineNearest, Copy>;
const AffineSpan AffineSpanCopyKeepAlpha = Span<AffineNearest, CopyKeepAlpha>;
const AffineSpan AffineSpanCopyOpaque = Span<AffineNearest, CopyOpaque>;
const AffineSpan AffineSpanAlphaBlend = Span<AffineNearest, AlphaBlend<false>>;
const AffineSpan AffineSpanAlphaBlendKeepAlpha = Span<AffineNearest, AlphaBlend<true>>;
const AffineSpan AffineSpanOver = Span<AffineNearest, Over>;
const AffineSpan AffineSpanPremulOver = Span<AffineNearest, PremulOver<false>>;
const AffineSpan AffineSpanPremulOverKeepAlpha = Span<AffineNearest, PremulOver<true>>;
const AffineSpan AffineSpanPremulOverArgb = Span<AffineNearest, PremulOverArgb>;
const AffineSpan AffineSpanAlphaOverArgb = Span<AffineNearest, AlphaOverArgb>;

const AffineSpanOpacity AffineSpanFade = SpanOpacity<AffineNearest, Fade<false>>;
const AffineSpanOpacity AffineSpanFadeKeepAlpha = SpanOpacity<AffineNearest, Fade<true>>;
const AffineSpanOpacity AffineSpanOpaqueOverOpacity = SpanOpacity<AffineNearest, OpaqueOverOpacity>;
const AffineSpanOpacity AffineSpanAlphaBlendOpacity = SpanOpacity<AffineNearest, AlphaBlendOpacity<false>>;
const AffineSpanOpacity AffineSpanAlphaBlendOpacityKeepAlpha = SpanOpacity<AffineNearest, AlphaBlendOpacity<true>>;
const AffineSpanOpacity AffineSpanOverOpacity = SpanOpacity<AffineNearest, OverOpacity>;
const AffineSpanOpacity AffineSpanPremulOverOpacity = SpanOpacity<AffineNearest, PremulOverOpacity<false>>;
const AffineSpanOpacity AffineSpanPremulOverOpacityKeepAlpha = SpanOpacity<AffineNearest, PremulOverOpacity<true>>;
const AffineSpanOpacity AffineSpanPremulOverArgbOpacity = SpanOpacity<AffineNearest, PremulOverArgbOpacity>;
const AffineSpanOpacity AffineSpanAlphaOverArgbOpacity = SpanOpacity<AffineNearest, AlphaOverArgbOpacity>;
const AffineSpanOpacity AffineSpanOpaqueOverArgbOpacity = SpanOpacity<AffineNearest, OpaqueOverArgbOpacity>;

const AffineSpan AffineSpanCopyBilinear = Span<AffineBilinear, Copy>;
const AffineSpan AffineSpanPremulOverBilinear = Span<AffineBilinear, PremulOver<false>>;
// The two bilinear opacity spans are the ones that pass true for RaiseOpacity; the nearest ones
// above keep the default.
const AffineSpanOpacity AffineSpanFadeBilinear = SpanOpacity<AffineBilinear, FadeAll, true>;
const AffineSpanOpacity AffineSpanPremulOverBilinearOpacity =
    SpanOpacity<AffineBilinear, PremulOverOpacity<false>, true>;

namespace {

using AffineSpanSet = SpanSet<AffineSpan, AffineSpanOpacity, AffineSpan, AffineSpanOpacity>;

// Reads the constants when called and returns a fresh set by value, so a caller can replace
// entries without affecting other callers.
AffineSpanSet PlainSet() {
    AffineSpanSet set{};
    set.copy = AffineSpanCopy;
    set.copyKeepAlpha = AffineSpanCopyKeepAlpha;
    set.copyOpaque = AffineSpanCopyOpaque;
    set.alphaBlend = AffineSpanAlphaBlend;
    set.alphaBlendKeepAlpha = AffineSpanAlphaBlendKeepAlpha;
    set.over = AffineSpanOver;
    set.premulOver = AffineSpanPremulOver;
    set.premulOverKeepAlpha = AffineSpanPremulOverKeepAlpha;
    set.premulOverArgb = AffineSpanPremulOverArgb;
    set.alphaOverArgb = AffineSpanAlphaOverArgb;
    set.fade = AffineSpanFade;
    set.fadeKeepAlpha = AffineSpanFadeKeepAlpha;
    set.opaqueOverOpacity = AffineSpanOpaqueOverOpacity;
    set.alphaBlendOpacity = AffineSpanAlphaBlendOpacity;
    set.alphaBlendOpacityKeepAlpha = AffineSpanAlphaBlendOpacityKeepAlpha;
    set.overOpacity = AffineSpanOverOpacity;
    set.premulOverOpacity = AffineSpanPremulOverOpacity;
    set.premulOverOpacityKeepAlpha = AffineSpanPremulOverOpacityKeepAlpha;
    set.premulOverArgbOpacity = AffineSpanPremulOverArgbOpacity;
    set.alphaOverArgbOpacity = AffineSpanAlphaOverArgbOpacity;
    set.opaqueOverArgbOpacity = AffineSpanOpaqueOverArgbOpacity;
    set.copyBilinear = AffineSpanCopyBilinear;
    set.premulOverBilinear = AffineSpanPremulOverBilinear;
    set.fadeBilinear = AffineSpanFadeBilinear;
    set.premulOverBilinearOpacity = AffineSpanPremulOverBilinearOpacity;
    return set;
}

void FillAffineSpans(PixelKernelTable& table) { AssignSpansByBlendType(table.spanKernels.affine, PlainSet()); }

void OverrideAffineSpans(PixelKernelTable& table, uint32_t cpuFlags) {
    // Without the MMX bit the table is left as it is, so FillAffineSpans must have supplied the
    // slots beforehand.
    if (!(cpuFlags & kCpuMmx)) return;
    // Starting from the full plain set keeps the roles without a vector form, such as the nearest
    // copy, on their plain spans when the whole set is assigned again.
    AffineSpanSet set = PlainSet();
    set.fade = AffineSpanFadeMmx;
    // The vector sample does not raise the horizontal weight, so pixels may differ slightly from
    // the plain form: between 0 and 255 at weight 255, 255 × 255 / 256 gives 254, where a weight
    // raised to 256 gives 255.
    set.copyBilinear = AffineSpanCopyBilinearMmx;
    set.fadeBilinear = AffineSpanFadeBilinearMmx;
    set.premulOverBilinear = AffineSpanPremulOverBilinearMmx;
    set.premulOverBilinearOpacity = AffineSpanPremulOverBilinearOpacityMmx;
    AssignSpansByBlendType(table.spanKernels.affine, set);
}

}  // namespace

const KernelFamily kAffineSpanFamily{FillAffineSpans, OverrideAffineSpans};
