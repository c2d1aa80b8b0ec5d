/*
 * Builds the plain scaled spans by joining a sampler, which walks one or two source rows, to a
 * per-pixel operation, and chooses which spans the kernel table gets. The templates make one
 * function for each pairing, and PlainSet gathers these by role. The fill hands that set to
 * AssignSpansByBlendType; the override hands over a second set, with vector forms in some roles,
 * when the CPU flags allow it.
 */
#include "kernels/scaled_spans.h"

#include "imaging/cpu_features.h"
#include "kernels/span_operations.h"
#include "kernels/span_roles.h"
#include "kernels/span_samplers.h"

namespace {

using namespace span_operations;
using packed::Raise;
using span_samplers::Run;

template <class Operation>
void Nearest(uint32_t* dst, int32_t count, const uint32_t* row, int64_t x, int64_t step) {
    Run(dst, count, span_samplers::RowNearest{row, x, step}, Operation{});
}

template <class Operation>
void NearestOpacity(uint32_t* dst, int32_t count, const uint32_t* row, int64_t x, int64_t step, uint32_t opacity) {
    Run(dst, count, span_samplers::RowNearest{row, x, step}, Operation{opacity});
}

template <class Operation>
void Bilinear(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x,
              int64_t step) {
    // Raising fv by its top bit turns 255 into 256, the full weight of the lerp, while values up
    // to 127 stay as they are.
    Run(dst, count, span_samplers::RowBilinear{upper, lower, Raise(fv), x, step}, Operation{});
}

// RaiseOpacity fits the opacity to the operation: FadeAll expects a weight of 0 to 256, so 255
// must become 256 for the sample to replace the destination fully. PremulOverOpacity takes the
// opacity unraised, as in its nearest form.
template <class Operation, bool RaiseOpacity>
void BilinearOpacity(uint32_t* dst, int32_t count, const uint32_t* upper, const uint32_t* lower, uint32_t fv, int64_t x,
                     int64_t step, uint32_t opacity) {
    Run(dst, count, span_samplers::RowBilinear{upper, lower, Raise(fv), x, step},
        Operation{RaiseOpacity ? Raise(opacity) : opacity});
}

}  // namespace

// The extern declarations in the header give these constants external linkage; a namespace-scope
// const would otherwise be local to this source file.
const NearestSpan ScaledSpanCopy = Nearest<Copy>;
const NearestSpan ScaledSpanCopyKeepAlpha = Nearest<CopyKeepAlpha>;
const NearestSpan ScaledSpanCopyOpaque = Nearest<CopyOpaque>;
const NearestSpan ScaledSpanAlphaBlend = Nearest<AlphaBlend<false>>;
const NearestSpan ScaledSpanAlphaBlendKeepAlpha = Nearest<AlphaBlend<true>>;
const NearestSpan ScaledSpanOver = Nearest<Over>;
const NearestSpan ScaledSpanPremulOver = Nearest<PremulOver<false>>;
const NearestSpan ScaledSpanPremulOverKeepAlpha = Nearest<PremulOver<true>>;
const NearestSpan ScaledSpanPremulOverArgb = Nearest<PremulOverArgb>;
const NearestSpan ScaledSpanAlphaOverArgb = Nearest<AlphaOverArgb>;

// The opacity is used unraised here, so at 255 the source still has only 255/256 of the weight,
// unlike in the bilinear fade.
const NearestSpanOpacity ScaledSpanFade = NearestOpacity<Fade<false>>;
const NearestSpanOpacity ScaledSpanFadeKeepAlpha = NearestOpacity<Fade<true>>;
const NearestSpanOpacity ScaledSpanOpaqueOverOpacity = NearestOpacity<OpaqueOverOpacity>;
const NearestSpanOpacity ScaledSpanAlphaBlendOpacity = NearestOpacity<AlphaBlendOpacity<false>>;
const NearestSpanOpacity ScaledSpanAlphaBlendOpacityKeepAlpha = NearestOpacity<AlphaBlendOpacity<true>>;
const NearestSpanOpacity ScaledSpanOverOpacity = NearestOpacity<OverOpacity>;
const NearestSpanOpacity ScaledSpanPremulOverOpacity = NearestOpacity<PremulOverOpacity<false>>;
const NearestSpanOpacity ScaledSpanPremulOverOpacityKeepAlpha = NearestOpacity<PremulOverOpacity<true>>;
const NearestSpanOpacity ScaledSpanPremulOverArgbOpacity = NearestOpacity<PremulOverArgbOpacity>;
const NearestSpanOpacity ScaledSpanAlphaOverArgbOpacity = NearestOpacity<AlphaOverArgbOpacity>;
const NearestSpanOpacity ScaledSpanOpaqueOverArgbOpacity = NearestOpacity<OpaqueOverArgbOpacity>;

const BilinearSpan ScaledSpanCopyBilinear = Bilinear<Copy>;
const BilinearSpan ScaledSpanPremulOverBilinear = Bilinear<PremulOver<false>>;
// FadeAll lerps alpha along with the colour, whereas the nearest Fade<false> writes alpha 0.
const BilinearSpanOpacity ScaledSpanFadeBilinear = BilinearOpacity<FadeAll, true>;
const BilinearSpanOpacity ScaledSpanPremulOverBilinearOpacity = BilinearOpacity<PremulOverOpacity<false>, false>;

namespace {

using ScaledSpanSet = SpanSet<NearestSpan, NearestSpanOpacity, BilinearSpan, BilinearSpanOpacity>;

ScaledSpanSet PlainSet() {
    // The braces value-initialise the set, so a role not assigned below does not hold an
    // indeterminate value.
    ScaledSpanSet set{};
    set.copy = ScaledSpanCopy;
    set.copyKeepAlpha = ScaledSpanCopyKeepAlpha;
    set.copyOpaque = ScaledSpanCopyOpaque;
    set.alphaBlend = ScaledSpanAlphaBlend;
    set.alphaBlendKeepAlpha = ScaledSpanAlphaBlendKeepAlpha;
    set.over = ScaledSpanOver;
    set.premulOver = ScaledSpanPremulOver;
    set.premulOverKeepAlpha = ScaledSpanPremulOverKeepAlpha;
    set.premulOverArgb = ScaledSpanPremulOverArgb;
    set.alphaOverArgb = ScaledSpanAlphaOverArgb;
    set.fade = ScaledSpanFade;
    set.fadeKeepAlpha = ScaledSpanFadeKeepAlpha;
    set.opaqueOverOpacity = ScaledSpanOpaqueOverOpacity;
    set.alphaBlendOpacity = ScaledSpanAlphaBlendOpacity;
    set.alphaBlendOpacityKeepAlpha = ScaledSpanAlphaBlendOpacityKeepAlpha;
    set.overOpacity = ScaledSpanOverOpacity;
    set.premulOverOpacity = ScaledSpanPremulOverOpacity;
    set.premulOverOpacityKeepAlpha = ScaledSpanPremulOverOpacityKeepAlpha;
    set.premulOverArgbOpacity = ScaledSpanPremulOverArgbOpacity;
    set.alphaOverArgbOpacity = ScaledSpanAlphaOverArgbOpacity;
    set.opaqueOverArgbOpacity = ScaledSpanOpaqueOverArgbOpacity;
    set.copyBilinear = ScaledSpanCopyBilinear;
    set.premulOverBilinear = ScaledSpanPremulOverBilinear;
    set.fadeBilinear = ScaledSpanFadeBilinear;
    set.premulOverBilinearOpacity = ScaledSpanPremulOverBilinearOpacity;
    return set;
}

void FillScaledSpans(PixelKernelTable& table) { AssignSpansByBlendType(table.scaledSpans, PlainSet()); }

void OverrideScaledSpans(PixelKernelTable& table, uint32_t cpuFlags) {
    // Without the MMX bit the table stays as the fill left it, even if the AVX2 bit is set.
    if (!(cpuFlags & kCpuMmx)) return;
    // Starting from the plain set keeps the plain span in each role that has no vector form, since
    // the whole set is assigned again below.
    ScaledSpanSet set = PlainSet();
    // Some results change with these forms: fading a source alpha of 200 over 0 at opacity 128
    // gives alpha 100, where the plain fade writes 0.
    set.copy = ScaledSpanCopyMmx;
    set.fade = ScaledSpanFadeMmx;
    set.alphaBlend = ScaledSpanAlphaBlendMmx;
    set.premulOver = ScaledSpanPremulOverMmx;
    set.copyBilinear = ScaledSpanCopyBilinearMmx;
    set.premulOverBilinear = ScaledSpanPremulOverBilinearMmx;
    set.fadeBilinear = ScaledSpanFadeBilinearMmx;
    set.premulOverBilinearOpacity = ScaledSpanPremulOverBilinearOpacityMmx;
    // Nested under the MMX check because the AVX2 spans pass their leftover pixels to the SSE2
    // forms. Only the bilinear roles are replaced again, with the same results.
    if (cpuFlags & kCpuAvx2) {
        set.copyBilinear = ScaledSpanCopyBilinearAvx2;
        set.premulOverBilinear = ScaledSpanPremulOverBilinearAvx2;
        set.fadeBilinear = ScaledSpanFadeBilinearAvx2;
        set.premulOverBilinearOpacity = ScaledSpanPremulOverBilinearOpacityAvx2;
    }
    AssignSpansByBlendType(table.scaledSpans, set);
}

}  // namespace

// The fill has to run before the override, or it would put the plain spans back over the vector
// ones.
const KernelFamily kScaledSpanFamily{FillScaledSpans, OverrideScaledSpans};
