/*
 * Rebuilds a row of pixels by adding running byte sums of the delta planes to a reference row, one
 * pixel at a time. Both public decoders instantiate one template. The table functions install them
 * as the plain defaults and then replace both when the MMX bit is set, so the override has to run
 * after the fill.
 */
#include "kernels/delta_plane_decoder.h"

#include "imaging/cpu_features.h"

namespace {

template <bool Alpha>
void DecodePlanes(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count) {
    // Byte-wide sums give the wrap modulo 256: green deltas 250 and 10 leave sumGreen at 250, then
    // 4.
    uint8_t sumBlue = 0, sumGreen = 0, sumRed = 0, sumAlpha = 0;
    for (int32_t x = 0; x < count; ++x) {
        const uint8_t green = planes.green[x];
        sumGreen += green;
        sumBlue += uint8_t(planes.blue[x] + green);
        sumRed += uint8_t(planes.red[x] + green);
        const uint32_t p = reference[x];
        // The alpha sum advances inside this expression; the colour form never reads planes.alpha.
        const uint8_t alpha = Alpha ? uint8_t((p >> 24) + (sumAlpha += planes.alpha[x])) : 255;
        out[x] = uint32_t(alpha) << 24 | uint32_t(uint8_t((p >> 16) + sumRed)) << 16 |
                 uint32_t(uint8_t((p >> 8) + sumGreen)) << 8 | uint8_t(p + sumBlue);
    }
}

}  // namespace

void DecodeDeltaPlanesRgb(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count) {
    DecodePlanes<false>(out, reference, planes, count);
}

void DecodeDeltaPlanesArgb(uint32_t* out, const uint32_t* reference, const DeltaPlanes& planes, int32_t count) {
    DecodePlanes<true>(out, reference, planes, count);
}

void FillDeltaPlaneKernels(PixelKernelTable& table) {
    table.formats.decoders.decodeDeltaPlanesRgb = DecodeDeltaPlanesRgb;
    table.formats.decoders.decodeDeltaPlanesArgb = DecodeDeltaPlanesArgb;
}

void OverrideDeltaPlaneKernels(PixelKernelTable& table, uint32_t cpuFlags) {
    if (!(cpuFlags & kCpuMmx)) return;
    table.formats.decoders.decodeDeltaPlanesRgb = DecodeDeltaPlanesRgbMmx;
    table.formats.decoders.decodeDeltaPlanesArgb = DecodeDeltaPlanesArgbMmx;
}
