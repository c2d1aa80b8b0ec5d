#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"
#include "kernels/pair_walk.h"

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
extern const RowKernelOpacity UnscaledSpanFade;                        // L(dc, sc, op), 0
extern const RowKernelOpacity UnscaledSpanFadeKeepAlpha;               // .., da
extern const RowKernel UnscaledSpanCopyOpaque;                         // sc, 255
extern const RowKernelOpacity UnscaledSpanOpaqueOverOpacity;           // L(dc, sc, OW[op][da]), OA[op][da]
extern const RowKernel UnscaledSpanAlphaBlend;                         // L(dc, sc, sa), 0
extern const RowKernel UnscaledSpanAlphaBlendKeepAlpha;                // L(dc, sc, sa), da
extern const RowKernelOpacity UnscaledSpanAlphaBlendOpacity;           // L(dc, sc, a), 0
extern const RowKernelOpacity UnscaledSpanAlphaBlendOpacityKeepAlpha;  // L(dc, sc, a), da
extern const RowKernel UnscaledSpanOver;                               // L(dc, sc, OW[sa][da]), OA[sa][da]
extern const RowKernelOpacity UnscaledSpanOverOpacity;                 // L(dc, sc, OW[a][da]), OA[a][da]
extern const RowKernel UnscaledSpanPremulOver;                         // BlendPremulOver(s, d)
extern const RowKernel UnscaledSpanPremulOverKeepAlpha;                // its colour, da
extern const RowKernelOpacity UnscaledSpanPremulOverOpacity;           // BlendPremulOver(s*, d)
extern const RowKernelOpacity UnscaledSpanPremulOverOpacityKeepAlpha;  // its colour, da
extern const RowKernel UnscaledSpanPremulOverArgb;                     // BlendPremulOverArgb(s, d)
extern const RowKernelOpacity UnscaledSpanPremulOverArgbOpacity;       // BlendPremulOverArgb(s*, d)
// BlendPremulOverArgb of (colour floor(sc × sa / 256), alpha sa), and of (floor(sc × a / 256), a).
extern const RowKernel UnscaledSpanAlphaOverArgb;
extern const RowKernelOpacity UnscaledSpanAlphaOverArgbOpacity;
// BlendPremulOverArgb of (colour sc unscaled, alpha op).
extern const RowKernelOpacity UnscaledSpanOpaqueOverArgbOpacity;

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
inline constexpr pair_walk::Shape kAlphaBlendWalk{4, true}, kPremulOverWalk{2, true};
void UnscaledSpanFadeMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanAlphaBlendMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanAlphaBlendKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanAlphaBlendOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);
void UnscaledSpanOverMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanPremulOverMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanPremulOverKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanPremulOverOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity);

// The AVX2 forms of AlphaBlendMmx and PremulOverMmx, with their results on every path;
// installed over them with the AVX2 feature bit.
void UnscaledSpanAlphaBlendAvx2(uint32_t* dst, const uint32_t* src, int32_t count);
void UnscaledSpanPremulOverAvx2(uint32_t* dst, const uint32_t* src, int32_t count);
void OverrideCompositingKernelsAvx2(PixelKernelTable& table, uint32_t cpuFlags);

// Kernel-family registration: the plain forms into the table, then the vector forms when
// the feature word has MMX.
void FillCompositingKernels(PixelKernelTable& table);
void OverrideCompositingKernels(PixelKernelTable& table, uint32_t cpuFlags);
