/*
 * Holds the portable kernels of a sliding box blur and chooses between them and the vector ones. A
 * column update keeps four running sums per column, one per channel, by adding one row's pixels
 * and subtracting another's; a middle span then slides a window along such sums and writes one
 * averaged pixel per step. Both stages must agree on the width of the column sums and on alpha
 * handling. FillGenericBlurKernels has to run before OverrideBlurKernels, whose choices it would
 * otherwise overwrite.
 */
#include "imaging/blur_kernels.h"

#include "imaging/cpu_features.h"
#include "imaging/kernel_lookup_tables.h"

namespace {

inline void Contribution(uint32_t pixel, bool alpha, uint32_t out[4]) {
    if (alpha) {
        BlurAlphaContribution(pixel, out);
        return;
    }
    for (int c = 0; c < 4; ++c) out[c] = (pixel >> (8 * c)) & 0xFF;
}

// Sums wrap in their own width; the true values always fit, so the wrapped arithmetic is exact.
template <class Sum, bool kAlpha>
void ColumnUpdate(Sum* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    // A removed pixel must have been added earlier with the same alpha handling, or the sums stay
    // off from then on.
    for (int32_t i = 0; i < count; ++i) {
        uint32_t in[4];
        uint32_t out[4];
        Contribution(added[i], kAlpha, in);
        Contribution(removed[i], kAlpha, out);
        for (int c = 0; c < 4; ++c) sums[4 * i + c] = static_cast<Sum>(sums[4 * i + c] + in[c] - out[c]);
    }
}

template <class Sum, bool kAlpha, uint32_t (*kAverage)(uint32_t, uint32_t)>
void MiddleSpan(uint32_t* out, uint32_t* windowSums, const Sum* entering, const Sum* leaving, uint32_t area,
                int32_t count) {
    // windowSums must already cover the first pixel's window. Each pixel is written before the
    // window moves, so on return the sums stand one pixel past the span and a following span can
    // go on from them.
    for (int32_t i = 0; i < count; ++i) {
        uint32_t averages[4];
        for (int c = 0; c < 4; ++c) averages[c] = kAverage(windowSums[c], area);
        out[i] = PackBlurAverages(averages, kAlpha);
        // The difference may be negative: entering 10 and leaving 30 adds 2^32 - 20, which wraps
        // to the old sum less 20.
        for (int c = 0; c < 4; ++c) windowSums[c] += uint32_t(entering[4 * i + c]) - uint32_t(leaving[4 * i + c]);
    }
}

}  // namespace

uint32_t PackBlurAverages(const uint32_t averages[4], bool alpha) {
    // Averages must lie within 0 to 255, as they are shifted into place without masking.
    if (!alpha) return averages[0] | averages[1] << 8 | averages[2] << 16 | averages[3] << 24;
    const uint32_t a = averages[3];
    // Colours go through the table row of the average alpha, while the alpha itself is stored as
    // it is.
    return uint32_t(DivideTable[a][averages[0]]) | uint32_t(DivideTable[a][averages[1]]) << 8 |
           uint32_t(DivideTable[a][averages[2]]) << 16 | a << 24;
}

// Each pixel adds at most 255 per channel, so 16 bits hold a column of up to 257 rows (257 * 255 =
// 65535); taller boxes need the 32-bit kernels.
void BlurColumnUpdate16Plain(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    ColumnUpdate<uint16_t, false>(sums, added, removed, count);
}
void BlurColumnUpdate16AlphaPlain(uint16_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    ColumnUpdate<uint16_t, true>(sums, added, removed, count);
}
void BlurColumnUpdate32Plain(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    ColumnUpdate<uint32_t, false>(sums, added, removed, count);
}
void BlurColumnUpdate32AlphaPlain(uint32_t* sums, const uint32_t* added, const uint32_t* removed, int32_t count) {
    ColumnUpdate<uint32_t, true>(sums, added, removed, count);
}
// Only the column sums are 16 bits wide here; the window sums over them are 32 bits in both
// widths.
void BlurMiddleSpan16Plain(uint32_t* out, uint32_t* windowSums, const uint16_t* entering, const uint16_t* leaving,
                           uint32_t area, int32_t count) {
    MiddleSpan<uint16_t, false, BlurAverage16>(out, windowSums, entering, leaving, area, count);
}
void BlurMiddleSpan16AlphaPlain(uint32_t* out, uint32_t* windowSums, const uint16_t* entering,
                                const uint16_t* leaving, uint32_t area, int32_t count) {
    MiddleSpan<uint16_t, true, BlurAverage16>(out, windowSums, entering, leaving, area, count);
}
void BlurMiddleSpan32Plain(uint32_t* out, uint32_t* windowSums, const uint32_t* entering, const uint32_t* leaving,
                           uint32_t area, int32_t count) {
    MiddleSpan<uint32_t, false, BlurAverage32>(out, windowSums, entering, leaving, area, count);
}
void BlurMiddleSpan32AlphaPlain(uint32_t* out, uint32_t* windowSums, const uint32_t* entering,
                                const uint32_t* leaving, uint32_t area, int32_t count) {
    MiddleSpan<uint32_t, true, BlurAverage32>(out, windowSums, entering, leaving, area, count);
}

void FillGenericBlurKernels(BlurSlots& slots) {
    slots.columnUpdate16 = BlurColumnUpdate16Plain;
    slots.middleSpan16 = BlurMiddleSpan16Plain;
    slots.columnUpdate16Alpha = BlurColumnUpdate16AlphaPlain;
    slots.middleSpan16Alpha = BlurMiddleSpan16AlphaPlain;
    slots.columnUpdate32 = BlurColumnUpdate32Plain;
    slots.middleSpan32 = BlurMiddleSpan32Plain;
    slots.columnUpdate32Alpha = BlurColumnUpdate32AlphaPlain;
    slots.middleSpan32Alpha = BlurMiddleSpan32AlphaPlain;
}

// One vector form per slot: the engine's MMX-extension and SSE forms of these kernels give
// the results of its MMX forms, so the same SSE2 code serves all three conditions.
void OverrideBlurKernels(BlurSlots& slots, uint32_t cpuFlags) {
    // Without the flag the slots keep the kernels they already hold.
    if (!(cpuFlags & kCpuMmx)) return;
    slots.columnUpdate16 = BlurColumnUpdate16Mmx;
    slots.middleSpan16 = BlurMiddleSpan16Mmx;
    slots.columnUpdate16Alpha = BlurColumnUpdate16AlphaMmx;
    slots.middleSpan16Alpha = BlurMiddleSpan16AlphaMmx;
    slots.columnUpdate32 = BlurColumnUpdate32Mmx;
    slots.middleSpan32 = BlurMiddleSpan32Mmx;
    slots.columnUpdate32Alpha = BlurColumnUpdate32AlphaMmx;
    slots.middleSpan32Alpha = BlurMiddleSpan32AlphaMmx;
}
