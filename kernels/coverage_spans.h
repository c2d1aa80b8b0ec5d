#pragma once
#include "imaging/pixel_kernel_table.h"

// A solid colour c painted into a row through one coverage byte per pixel. The 8-bit spans
// take coverage 0-255 (weight cov / 256), the 6-bit spans ("64") coverage 0-64 (weight
// cov / 64); a 6-bit coverage above 64 counts as 64, so no pixel reads past the 65 rows of
// the coverage tables. With an opacity the coverage becomes w = floor(op × cov / 256) on the
// same scale. Per pixel (L the lerp with weights up to 256, cc a channel of c):
//   CoverageSpan[64]           colour moved towards c by the coverage, alpha 0
//   ...KeepAlpha               the same, destination alpha kept
//   ...Over                    colour L(d, c, weight) and alpha from the over tables indexed
//                              by coverage and destination alpha (the 6-bit spans read the
//                              65-row coverage tables)
//   CoverageSpanPremulOver     c premultiplied by a = cov laid over d: colour
//                              min(255, cc × a / 256 + dc × (255 − a) / 256), alpha
//                              t − (t >> 8), t = da + a − da × a / 256
//   CoverageSpan64PremulOver   the same with colour cc × cov / 64 and a = 4 × cov − (cov >> 6)
extern const CoverageKernel CoverageSpan, CoverageSpanKeepAlpha, CoverageSpanOver, CoverageSpanPremulOver,
    CoverageSpan64, CoverageSpan64KeepAlpha, CoverageSpan64Over, CoverageSpan64PremulOver;
extern const CoverageKernelOpacity CoverageSpanOpacity, CoverageSpanOpacityKeepAlpha, CoverageSpanOverOpacity,
    CoverageSpanPremulOverOpacity, CoverageSpan64Opacity, CoverageSpan64OpacityKeepAlpha, CoverageSpan64OverOpacity,
    CoverageSpan64PremulOverOpacity;

// The forms installed with the MMX feature bit. They read the coverage in pairs of pixels: a
// pair of two 255 bytes writes c unchanged (Over: with alpha 255), a pair of two 0 bytes
// leaves both pixels as they are, any other pair is computed pixel by pixel:
//   CoverageSpan64Mmx            every channel, alpha included, dc + floor((cc − dc) × cov / 64);
//                                pairs from the row start, a last odd pixel alone
//   CoverageSpan64OverMmx        as the plain form pixel by pixel; pairs as CoverageSpan64Mmx
//   CoverageSpan64PremulOverMmx  colour cc × cov / 64 + dc − dc × cov / 64, alpha
//                                4 × cov + da − da × cov / 64 (clamped to 255); the first pixel
//                                alone when more than two are drawn and the row does not start
//                                on an 8-byte boundary, pairs while more than two remain, the
//                                last one or two alone
void CoverageSpan64Mmx(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);
void CoverageSpan64OverMmx(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);
void CoverageSpan64PremulOverMmx(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);

// The two steps of CoverageSpan64PremulOverMmx, which its AVX2 form shares: every pixel by
// the formula (returning whether any coverage byte is 255), then the pairs of 255 bytes.
bool PaintCoverage64PremulOverSse2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);
void FillCoverage64PremulOverPairs(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);

// An SSE2 form of the 8-bit premultiplied span with exactly the plain result (installed with
// the SSE2 feature bit): it paints the a8 masks of text and shapes.
void CoverageSpanPremulOverSse2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);

// The AVX2 forms of CoverageSpan64OverMmx, CoverageSpan64PremulOverMmx and
// CoverageSpanPremulOverSse2, with their results (installed with the AVX2 feature bit);
// PrepareCoverageSpansAvx2 builds the over span's table from the coverage over tables first.
void CoverageSpan64OverAvx2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);
void CoverageSpan64PremulOverAvx2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);
void CoverageSpanPremulOverAvx2(uint32_t* dst, const uint8_t* coverage, int32_t count, uint32_t colour);
void PrepareCoverageSpansAvx2();

extern const KernelFamily kCoverageSpanFamily;
