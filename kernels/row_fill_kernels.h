#pragma once
#include <cstdint>

// Fills of a row with one value or colour c (cc one of its colour channels).
//   FillSpan              the whole 32-bit value
//   FillColourKeepAlpha   the colour of the value, destination alpha kept
//   SetAlphaSpan          the low byte of the value as alpha, colour kept
//   FillSpanOpacity       colour floor((cc × op + dc × (255 − op)) / 256), alpha kept
//   FillSpanOver          colour L(d, c, straight-alpha over weight at source alpha a), alpha
//                         255 − floor((255 − da) × (255 − a) / 256)
//   FillSpanPremulOver    c premultiplied by op laid over d: colour
//                         min(255, cc × op / 256 + dc × (255 − op) / 256), alpha t − (t >> 8),
//                         t = da + op − op × da / 256
void FillSpan(uint32_t* dst, int32_t count, uint32_t value);
void FillColourKeepAlpha(uint32_t* dst, int32_t count, uint32_t value);
void SetAlphaSpan(uint32_t* dst, int32_t count, uint32_t value);
void FillSpanOpacity(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);
void FillSpanOver(uint32_t* dst, int32_t count, uint32_t colour, uint32_t alpha);
void FillSpanPremulOver(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);

// Vector forms (SSE2). The fills write single pixels up to a 64-byte boundary, then 64-byte
// blocks, then the rest; FillSpanSse2 serves both whole-value fill roles (the MMX and the SSE
// fill give the same result). FillColourKeepAlphaMmx and FillSpanOpacityMmx give the plain
// results; FillSpanOverMmx takes its alpha from the over table (divisor 255 where the plain
// form has 256); FillSpanPremulOverMmx, with op' = op + (op >> 7), gives every channel, alpha
// included, source + d − floor(d × op' / 256) clamped to 255, the source being c's colour
// scaled by op' / 256 with alpha op'.
void FillSpanSse2(uint32_t* dst, int32_t count, uint32_t value);
void FillColourKeepAlphaMmx(uint32_t* dst, int32_t count, uint32_t value);
void FillSpanOpacityMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);
void FillSpanOverMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t alpha);
void FillSpanPremulOverMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity);
