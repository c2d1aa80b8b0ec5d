#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"

// The column-sum and middle-span kernels of the box blur (box_blur.h), in their plain forms
// and their vector forms (suffix Mmx, SSE2 intrinsics). Sums are four values per column in
// the order blue, green, red, alpha. The alpha forms sum premultiplied colour: alpha a adds a
// and each colour c adds (c × a') >> 8 with a' = a + 1 from 128 on, so that 255 weighs 256.
//
// Averages over n pixels: the 16-bit forms ((s + n / 2) × (65536 / n)) >> 16; the 32-bit plain
// form (s + n / 2) / n. The vector 32-bit middle spans take the high half of
// (s + n / 2) × (2^32 / n) instead, which falls one short of the exact quotient for some
// sums; every other vector form gives exactly the plain results. The alpha forms write the
// averaged alpha A and each colour as DivideTable[A][average of its sum].

// Contribution of one pixel to the column sums, as stored by the alpha forms.
inline void BlurAlphaContribution(uint32_t pixel, uint32_t out[4]) {
    const uint32_t a = pixel >> 24;
    const uint32_t weight = a + (a >> 7);
    for (int c = 0; c < 3; ++c) out[c] = (((pixel >> (8 * c)) & 0xFF) * weight) >> 8;
    out[3] = a;
}

// Averages of the small and large drivers (plain rule), shared by the drivers' edge zones.
inline uint32_t BlurAverage16(uint32_t sum, uint32_t n) { return ((sum + (n >> 1)) * (65536 / n)) >> 16; }
inline uint32_t BlurAverage32(uint32_t sum, uint32_t n) { return (sum + (n >> 1)) / n; }

// Packs four averaged sums into a pixel; with alpha the colours are un-premultiplied.
uint32_t PackBlurAverages(const uint32_t averages[4], bool alpha);

void BlurColumnUpdate16Plain(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
void BlurColumnUpdate16AlphaPlain(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
void BlurColumnUpdate32Plain(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
void BlurColumnUpdate32AlphaPlain(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
void BlurMiddleSpan16Plain(uint32_t* out, uint32_t* windowSums, const uint16_t* entering, const uint16_t* leaving,
                           uint32_t area, int32_t count);
void BlurMiddleSpan16AlphaPlain(uint32_t* out, uint32_t* windowSums, const uint16_t* entering,
                                const uint16_t* leaving, uint32_t area, int32_t count);
void BlurMiddleSpan32Plain(uint32_t* out, uint32_t* windowSums, const uint32_t* entering, const uint32_t* leaving,
                           uint32_t area, int32_t count);
void BlurMiddleSpan32AlphaPlain(uint32_t* out, uint32_t* windowSums, const uint32_t* entering,
                                const uint32_t* leaving, uint32_t area, int32_t count);

void BlurColumnUpdate16Mmx(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
void BlurColumnUpdate16AlphaMmx(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
void BlurColumnUpdate32Mmx(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
void BlurColumnUpdate32AlphaMmx(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count);
void BlurMiddleSpan16Mmx(uint32_t* out, uint32_t* windowSums, const uint16_t* entering, const uint16_t* leaving,
                         uint32_t area, int32_t count);
void BlurMiddleSpan16AlphaMmx(uint32_t* out, uint32_t* windowSums, const uint16_t* entering,
                              const uint16_t* leaving, uint32_t area, int32_t count);
void BlurMiddleSpan32Mmx(uint32_t* out, uint32_t* windowSums, const uint32_t* entering, const uint32_t* leaving,
                         uint32_t area, int32_t count);
void BlurMiddleSpan32AlphaMmx(uint32_t* out, uint32_t* windowSums, const uint32_t* entering,
                              const uint32_t* leaving, uint32_t area, int32_t count);
