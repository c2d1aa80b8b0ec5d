/*
 * Paints one solid colour through a row of coverage bytes, with the pixel rule and coverage range
 * chosen at compile time. Two loop templates, one with an opacity and one without, are
 * instantiated for each rule to give the plain kernels. The fill step puts these into the table's
 * coverage slots, and the override step then replaces some of them with vector forms according to
 * the processor's feature bits.
 */
#include "kernels/coverage_spans.h"

#include "imaging/cpu_features.h"
#include "kernels/coverage_masks.h"
#include "kernels/coverage_operations.h"

namespace {

using namespace coverage_operations;

template <class Rule>
void Paint(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour) {
    // Clamping comes before the rule because the 6-bit over rules index 65-row tables with the
    // coverage.
    for (int32_t i = 0; i < count; ++i) dst[i] = Rule{}(dst[i], colour, Rule::Range::Clamp(coverage[i]));
}

template <class Rule>
void PaintOpacity(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour, uint32_t opacity) {
    // The coverage is clamped before the opacity scales it: a 6-bit byte of 255 at opacity 128
    // gives 64 × 128 >> 8 = 32, not 127.
    for (int32_t i = 0; i < count; ++i) dst[i] = Rule{}(dst[i], colour, opacity * Rule::Range::Clamp(coverage[i]) >> 8);
}

}  // namespace

const CoverageKernel CoverageSpan = Paint<Colour<EightBit, false>>;
const CoverageKernel CoverageSpanKeepAlpha = Paint<Colour<EightBit, true>>;
const CoverageKernel CoverageSpanOver = Paint<Over<EightBit>>;
const CoverageKernel CoverageSpanPremulOver = Paint<PremulOver<EightBit>>;
const CoverageKernelOpacity CoverageSpanOpacity = PaintOpacity<Colour<EightBit, false>>;
const CoverageKernelOpacity CoverageSpanOpacityKeepAlpha = PaintOpacity<Colour<EightBit, true>>;
const CoverageKernelOpacity CoverageSpanOverOpacity = PaintOpacity<Over<EightBit>>;
const CoverageKernelOpacity CoverageSpanPremulOverOpacity = PaintOpacity<PremulOver<EightBit>>;

// Full 6-bit coverage has weight 4 × 64 = 256 and reaches the colour exactly, while 8-bit coverage
// 255 weighs 255 / 256 and takes a channel from 0 only to 254 of 255.
const CoverageKernel CoverageSpan64 = Paint<Colour<SixBit, false>>;
const CoverageKernel CoverageSpan64KeepAlpha = Paint<Colour<SixBit, true>>;
const CoverageKernel CoverageSpan64Over = Paint<Over<SixBit>>;
const CoverageKernel CoverageSpan64PremulOver = Paint<PremulOver<SixBit>>;
const CoverageKernelOpacity CoverageSpan64Opacity = PaintOpacity<Colour<SixBit, false>>;
const CoverageKernelOpacity CoverageSpan64OpacityKeepAlpha = PaintOpacity<Colour<SixBit, true>>;
const CoverageKernelOpacity CoverageSpan64OverOpacity = PaintOpacity<Over<SixBit>>;
const CoverageKernelOpacity CoverageSpan64PremulOverOpacity = PaintOpacity<PremulOver<SixBit>>;

namespace {

void FillCoverageSpans(PixelKernelTable& table) {
    CoverageSlots& c = table.spanKernels.coverage;
    c.span8[kCoverageColour] = CoverageSpan;
    c.span8[kCoverageKeepAlpha] = CoverageSpanKeepAlpha;
    c.span8[kCoverageOver] = CoverageSpanOver;
    c.span8[kCoveragePremulOver] = CoverageSpanPremulOver;
    c.span8Opacity[kCoverageColour] = CoverageSpanOpacity;
    c.span8Opacity[kCoverageKeepAlpha] = CoverageSpanOpacityKeepAlpha;
    c.span8Opacity[kCoverageOver] = CoverageSpanOverOpacity;
    c.span8Opacity[kCoveragePremulOver] = CoverageSpanPremulOverOpacity;
    c.span64[kCoverageColour] = CoverageSpan64;
    c.span64[kCoverageKeepAlpha] = CoverageSpan64KeepAlpha;
    c.span64[kCoverageOver] = CoverageSpan64Over;
    c.span64[kCoveragePremulOver] = CoverageSpan64PremulOver;
    c.span64Opacity[kCoverageColour] = CoverageSpan64Opacity;
    c.span64Opacity[kCoverageKeepAlpha] = CoverageSpan64OpacityKeepAlpha;
    c.span64Opacity[kCoverageOver] = CoverageSpan64OverOpacity;
    c.span64Opacity[kCoveragePremulOver] = CoverageSpan64PremulOverOpacity;
    c.scaleMaskTo64 = ScaleMaskTo64;
    c.addScaledMask64 = AddScaledMask64;
    c.buildSoftMask64 = BuildSoftMask64;
}

void OverrideCoverageSpans(PixelKernelTable& table, uint32_t cpuFlags) {
    CoverageSlots& c = table.spanKernels.coverage;
    // Tested ahead of the MMX return, so this form depends on the SSE2 bit alone.
    if (cpuFlags & kCpuSse2) c.span8[kCoveragePremulOver] = CoverageSpanPremulOverSse2;
    if (!(cpuFlags & kCpuMmx)) return;
    c.span64[kCoverageColour] = CoverageSpan64Mmx;
    c.span64[kCoverageOver] = CoverageSpan64OverMmx;
    c.span64[kCoveragePremulOver] = CoverageSpan64PremulOverMmx;
    if (!(cpuFlags & kCpuAvx2)) return;
    // Must run before the AVX2 over span is used, and needs the coverage over tables already
    // filled, since it builds that span's table from them.
    PrepareCoverageSpansAvx2();
    c.span64[kCoverageOver] = CoverageSpan64OverAvx2;
    c.span64[kCoveragePremulOver] = CoverageSpan64PremulOverAvx2;
    // Takes the place of the SSE2 form set above, so the order of these tests matters.
    c.span8[kCoveragePremulOver] = CoverageSpanPremulOverAvx2;
}

}  // namespace

// The fill has to run before the override, as it writes the same slots and would undo the vector
// forms.
const KernelFamily kCoverageSpanFamily{FillCoverageSpans, OverrideCoverageSpans};
