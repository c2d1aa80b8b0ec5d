#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// Row kernels of the compositing blend types 0 (fade), 1 (opaque copy, opaque over), 2
// (alpha blend), 3 (straight-alpha over onto alpha), 11 (premultiplied over), 12
// (premultiplied over onto alpha), 14 (straight alpha premultiplied, then over onto alpha)
// and 15 (opaque over onto alpha). The partial row copies of BltCopy, which also serve type
// 0 without opacity onto alpha, are imaging's (copy_row_kernels.h).
//
// Per pixel, d the destination and s the source, c a colour channel, op the opacity (1-254),
// L(x, y, w) = x + floor((y − x) × w / 256), a = floor(op × sa / 256), OW and OA the straight
// over weight and alpha tables (StraightOverWeightTable, StraightOverAlphaTable), s* the
// source with all four channels scaled to floor(c × op / 256), and the premultiplied
// operations of imaging/premultiplied_ops.h:
void UnscaledSpanFade(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);  // L(dc, sc, op), 0
void UnscaledSpanFadeKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);  // .., da
void UnscaledSpanCopyOpaque(uint32_t* dst, const uint32_t* src, int32_t count);  // sc, 255
// L(dc, sc, OW[op][da]), OA[op][da]
void UnscaledSpanOpaqueOverOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanAlphaBlend(uint32_t* dst, const uint32_t* src, int32_t count);           // L(dc, sc, sa), 0
void UnscaledSpanAlphaBlendKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);  // L(dc, sc, sa), da
void UnscaledSpanAlphaBlendOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);  // a, 0
void UnscaledSpanAlphaBlendOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count,
                                            uint32_t opacity);                      // L(dc, sc, a), da
void UnscaledSpanOver(uint32_t* dst, const uint32_t* src, int32_t count);  // L(dc, sc, OW[sa][da]), OA[sa][da]
void UnscaledSpanOverOpacity(uint32_t* dst, const uint32_t* src, int32_t count,
                             uint32_t opacity);  // L(dc, sc, OW[a][da]), OA[a][da]
void UnscaledSpanPremulOver(uint32_t* dst, const uint32_t* src, int32_t count);           // BlendPremulOver(s, d)
void UnscaledSpanPremulOverKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count);  // its colour, da
void UnscaledSpanPremulOverOpacity(uint32_t* dst, const uint32_t* src, int32_t count,
                                   uint32_t opacity);  // BlendPremulOver(s*, d)
void UnscaledSpanPremulOverOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count,
                                            uint32_t opacity);  // its colour, da
void UnscaledSpanPremulOverArgb(uint32_t* dst, const uint32_t* src, int32_t count);  // BlendPremulOverArgb(s, d)
void UnscaledSpanPremulOverArgbOpacity(uint32_t* dst, const uint32_t* src, int32_t count,
                                       uint32_t opacity);  // BlendPremulOverArgb(s*, d)
// BlendPremulOverArgb of (colour floor(sc × sa / 256), alpha sa), and of (floor(sc × a / 256), a).
void UnscaledSpanAlphaOverArgb(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanAlphaOverArgbOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
// BlendPremulOverArgb of (colour sc unscaled, alpha op).
void UnscaledSpanOpaqueOverArgbOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);

// The vector forms (the MMX rules, written with SSE2). x is the destination channel, y the
// source channel, clamp to 0-255; "all four" includes the alpha byte.
//   FadeMmx: L(x, y, op) on all four.
//   AlphaBlendMmx: L(x, y, sa) on all four, with the pair shortcuts below.
//   AlphaBlendKeepAlphaMmx: the plain result.
//   AlphaBlendOpacityMmx: L(x, y, w) on all four; in a pair w = floor(sa × op / 256), a single
//     pixel takes w = the upper 32 bits of the 64-bit product s × op (one more at times).
//   OverMmx: a single pixel gets the plain result; a pair the plain colour and the alpha
//     255 − floor((255 − sa) × (255 − da) / 256).
//   PremulOverMmx: clamp(x − floor(x × sa / 256) + y) on all four; onto a destination with
//     alpha that is the plain premultiplied-over-alpha result, so it serves type 12 as well.
//   PremulOverKeepAlphaMmx: that colour, alpha da.
//   PremulOverOpacityMmx: s* scaled by op + (op >> 7) in place of op, then the PremulOverMmx
//     rule with s*.
// Paths: the row goes in pairs of pixels. AlphaBlendMmx (margin 4), AlphaBlendOpacityMmx and
// PremulOverMmx (margin 2) take the first pixel alone when the destination does not start on
// an 8-byte boundary and the row holds more pixels than the margin; OverMmx (margin 1) pairs
// from the first pixel. Pairs are taken while more pixels than the margin remain; the rest
// go one by one. A pair whose source alphas are both 255 is copied whole (AlphaBlendMmx,
// OverMmx, PremulOverMmx); one whose source alphas are both 0 (AlphaBlendMmx, OverMmx) or
// whose source pixels are both 0 (PremulOverMmx) is left as it is; a single pixel of
// AlphaBlendMmx with alpha 255 is copied whole.
void UnscaledSpanFadeMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanAlphaBlendMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanAlphaBlendKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanAlphaBlendOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanOverMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanPremulOverMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanPremulOverKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanPremulOverOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);

// Kernel-family registration: the plain forms into the table, then the vector forms when
// the feature word has MMX.
void FillCompositingKernels(PixelKernelTable& table);
void OverrideCompositingKernels(PixelKernelTable& table, uint32_t cpuFlags);
