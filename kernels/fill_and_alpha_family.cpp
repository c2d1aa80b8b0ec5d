#include "kernels/fill_and_alpha_family.h"

#include "imaging/cpu_features.h"
#include "kernels/alpha_kernels.h"
#include "kernels/row_doubling_kernels.h"
#include "kernels/row_fill_kernels.h"

namespace {

void FillPlain(PixelKernelTable& table) {
    FillAndAlphaSlots& f = table.spanKernels.fillAndAlpha;
    f.fill[0] = f.fill[1] = FillSpan;
    f.fillColourKeepAlpha = FillColourKeepAlpha;
    f.setAlpha = SetAlphaSpan;
    f.fillOpacity = FillSpanOpacity;
    f.fillOver = FillSpanOver;
    f.fillPremulOver = FillSpanPremulOver;
    f.scaleAlpha = ScaleAlphaSpan;
    f.alphaFromColourKey = AlphaFromColourKey;
    f.setAlphaFromMask = SetAlphaFromMask;
    f.eraseAlphaByMask = EraseAlphaByMask;
    f.eraseAlphaByMask64 = EraseAlphaByMask64;
    f.eraseAlphaByMaskOpacity = EraseAlphaByMaskOpacity;
    f.eraseAlphaByMask64Opacity = EraseAlphaByMask64Opacity;
    f.premultiply = PremultiplySpan;
    f.unpremultiply = UnpremultiplySpan;
    f.flattenOntoColour = FlattenOntoColour;
    f.doubleRow = DoubleRowSpan;
    f.doubleRowReverse = DoubleRowSpanReverse;
    f.averageRows = AverageRowsSpan;
}

// The first fill role takes the vector fill with MMX (its MMX and SSE forms are one), the
// second with SSE; the colour key's form goes with conditional moves, the premultiplication's
// exact vector form with SSE2, and its wider form with AVX2.
void OverrideVector(PixelKernelTable& table, uint32_t cpuFlags) {
    FillAndAlphaSlots& f = table.spanKernels.fillAndAlpha;
    if (cpuFlags & kCpuMmx) {
        f.fill[0] = FillSpanSse2;
        f.fillColourKeepAlpha = FillColourKeepAlphaMmx;
        f.fillOpacity = FillSpanOpacityMmx;
        f.fillOver = FillSpanOverMmx;
        f.fillPremulOver = FillSpanPremulOverMmx;
        f.doubleRow = DoubleRowSpanMmx;
        f.doubleRowReverse = DoubleRowSpanReverseMmx;
        f.averageRows = AverageRowsSpanMmx;
    }
    if (cpuFlags & kCpuSse) f.fill[1] = FillSpanSse2;
    if (cpuFlags & kCpuSse2) f.premultiply = PremultiplySpanSse2;
    if (cpuFlags & kCpuAvx2) f.premultiply = PremultiplySpanAvx2;
    if (cpuFlags & kCpuCmov) f.alphaFromColourKey = AlphaFromColourKeyCmov;
}

}  // namespace

const KernelFamily kFillAndAlphaFamily{FillPlain, OverrideVector};
