#pragma once
#include "imaging/pixel_kernel_table.h"

// Spans of the scaled transfer: one destination row from one source row (nearest) or two
// (bilinear), stepping through the source in 16.16. Per pixel (s the sample, L the lerp with
// weights up to 256, colour = blue, green, red):
//   Copy, CopyBilinear            s
//   CopyKeepAlpha                 colour s, alpha da
//   Fade                          colour L(d, s, op), alpha 0 (KeepAlpha: da)
//   FadeBilinear                  L(d, s, op + (op >> 7)) on all four channels
//   CopyOpaque                    colour s, alpha 255
//   OpaqueOverOpacity             straight-alpha over by the over tables at alpha op
//   AlphaBlend                    colour L(d, s, sa), alpha 0 (KeepAlpha: da); Opacity: weight op × sa / 256
//   Over, OverOpacity             straight-alpha over at alpha sa, or sa × op / 256
//   PremulOver[Bilinear]          colour min(255, dc × (255 − sa) / 256 + sc), alpha sa (KeepAlpha: da)
//   PremulOver...Opacity          the same with the source scaled by op on all four channels
//   PremulOverArgb[Opacity]       premultiplied over onto alpha (the source scaled by op)
//   AlphaOverArgb[Opacity]        the source premultiplied by its alpha (× op / 256), then the same
//   OpaqueOverArgbOpacity         the source colour unscaled with alpha op, then the same
// The bilinear sample lerps horizontally by fu and vertically by fv raised by its top bit.
extern const NearestSpan ScaledSpanCopy, ScaledSpanCopyKeepAlpha, ScaledSpanCopyOpaque, ScaledSpanAlphaBlend,
    ScaledSpanAlphaBlendKeepAlpha, ScaledSpanOver, ScaledSpanPremulOver, ScaledSpanPremulOverKeepAlpha,
    ScaledSpanPremulOverArgb, ScaledSpanAlphaOverArgb;
extern const NearestSpanOpacity ScaledSpanFade, ScaledSpanFadeKeepAlpha, ScaledSpanOpaqueOverOpacity,
    ScaledSpanAlphaBlendOpacity, ScaledSpanAlphaBlendOpacityKeepAlpha, ScaledSpanOverOpacity,
    ScaledSpanPremulOverOpacity, ScaledSpanPremulOverOpacityKeepAlpha, ScaledSpanPremulOverArgbOpacity,
    ScaledSpanAlphaOverArgbOpacity, ScaledSpanOpaqueOverArgbOpacity;
extern const BilinearSpan ScaledSpanCopyBilinear, ScaledSpanPremulOverBilinear;
extern const BilinearSpanOpacity ScaledSpanFadeBilinear, ScaledSpanPremulOverBilinearOpacity;

// The vector forms (SSE2, installed with the MMX feature bit). They compute every lerp on all
// four channels, so where the plain form writes alpha 0 they differ:
//   CopyMmx, CopyBilinearMmx, FadeBilinearMmx    as the plain forms
//   FadeMmx                       alpha L(da, sa, op)
//   AlphaBlendMmx                 alpha L(da, sa, sa)
//   PremulOverMmx, PremulOverBilinearMmx   every channel min(255, sc + dc − dc × sa / 256)
//   PremulOverBilinearOpacityMmx  the sample scaled by op + (op >> 7) first, then as above
extern const NearestSpan ScaledSpanCopyMmx, ScaledSpanAlphaBlendMmx, ScaledSpanPremulOverMmx;
extern const NearestSpanOpacity ScaledSpanFadeMmx;
extern const BilinearSpan ScaledSpanCopyBilinearMmx, ScaledSpanPremulOverBilinearMmx;
extern const BilinearSpanOpacity ScaledSpanFadeBilinearMmx, ScaledSpanPremulOverBilinearOpacityMmx;

// The AVX2 forms of the bilinear spans: the SSE2 forms' results, eight pixels a step where the
// span is a row's horizontal pass (upper and lower the same row) or a vertical pass (a step of
// one pixel from a whole column).
extern const BilinearSpan ScaledSpanCopyBilinearAvx2, ScaledSpanPremulOverBilinearAvx2;
extern const BilinearSpanOpacity ScaledSpanFadeBilinearAvx2, ScaledSpanPremulOverBilinearOpacityAvx2;

// Fills the scaled-span slots of blend types 0-3, 11, 12, 14 and 15.
extern const KernelFamily kScaledSpanFamily;
