#pragma once
#include "imaging/pixel_kernel_table.h"

// Affine spans: one destination row from a source walked along a straight line (rotation,
// shear, zoom). Destination pixel i reads the source at u + i × du, v + i × dv (16.16); each
// span gives the per-pixel result of the scaled span of the same name (scaled_spans.h). The
// caller clips: every sample, and for bilinear spans the pixel to its right and the one below,
// lies inside the source. The plain bilinear sample raises both weights by their top bit;
// the two bilinear opacity spans raise the opacity too.
extern const AffineSpan AffineSpanCopy, AffineSpanCopyKeepAlpha, AffineSpanCopyOpaque, AffineSpanAlphaBlend,
    AffineSpanAlphaBlendKeepAlpha, AffineSpanOver, AffineSpanPremulOver, AffineSpanPremulOverKeepAlpha,
    AffineSpanPremulOverArgb, AffineSpanAlphaOverArgb;
extern const AffineSpanOpacity AffineSpanFade, AffineSpanFadeKeepAlpha, AffineSpanOpaqueOverOpacity,
    AffineSpanAlphaBlendOpacity, AffineSpanAlphaBlendOpacityKeepAlpha, AffineSpanOverOpacity,
    AffineSpanPremulOverOpacity, AffineSpanPremulOverOpacityKeepAlpha, AffineSpanPremulOverArgbOpacity,
    AffineSpanAlphaOverArgbOpacity, AffineSpanOpaqueOverArgbOpacity;
extern const AffineSpan AffineSpanCopyBilinear, AffineSpanPremulOverBilinear;
extern const AffineSpanOpacity AffineSpanFadeBilinear, AffineSpanPremulOverBilinearOpacity;

// The vector forms (SSE2, installed with the MMX feature bit), every lerp on all four
// channels; their bilinear sample keeps the horizontal weight fu as it is (only the vertical
// weight is raised). The nearest copy has none: gathering pixels along a slanted line into
// registers is slower than storing them one by one, so its slot keeps the plain form.
//   FadeMmx                        alpha L(da, sa, op)
//   CopyBilinearMmx, FadeBilinearMmx    the sample as above, otherwise as the plain forms
//   PremulOverBilinearMmx          every channel min(255, sc + dc − dc × sa / 256)
//   PremulOverBilinearOpacityMmx   the sample scaled by op + (op >> 7) first, then as above
extern const AffineSpan AffineSpanCopyBilinearMmx, AffineSpanPremulOverBilinearMmx;
extern const AffineSpanOpacity AffineSpanFadeMmx, AffineSpanFadeBilinearMmx, AffineSpanPremulOverBilinearOpacityMmx;

// Fills the affine slots of blend types 0-3, 11, 12, 14 and 15, chosen as the scaled spans are.
extern const KernelFamily kAffineSpanFamily;
