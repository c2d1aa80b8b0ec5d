/*
 * Lays a source row over a destination row in place, one pixel at a time. The fade treats all four
 * bytes alike. The alpha rows take their weight from the source's top byte, leave the destination
 * untouched where it is 0, and otherwise mix the colour bytes only, so the top byte becomes 0
 * unless an unscaled opaque pixel is copied whole.
 */
#include "imaging/transfer_row_kernels.h"

namespace {

// d + 2 × floor((s − d) × o × 128 / 65536) in one byte lane, saturated at 0 as the packed
// arithmetic does (the sum never exceeds 255).
inline uint32_t FadeLane(uint32_t s, uint32_t d, int32_t weight) {
    // The shift rounds down, so a small fall can overshoot: s 0, d 1, weight 32640 gives −1,
    // doubled −2, and the sum −1 is clamped to 0.
    const int32_t v = int32_t(d) + 2 * (((int32_t(s) - int32_t(d)) * weight) >> 16);
    return v < 0 ? 0 : uint32_t(v);
}

// Colour bytes s × w / 256 + d × v / 256; the sums never exceed 255.
inline uint32_t MixColour(uint32_t s, uint32_t d, uint32_t w, uint32_t v) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((s >> shift) & 0xFF) * w / 256 + ((d >> shift) & 0xFF) * v / 256) << shift;
    return out;
}

template <bool Scaled>
void AlphaRow(uint32_t* dst, const uint32_t* src, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t s = src[i];
        const uint32_t a = s >> 24;
        if (a == 0) continue;
        if (a == 255) dst[i] = Scaled ? s & 0x00FFFFFFu : s;
        else dst[i] = MixColour(s, dst[i], a, 256 - a);
    }
}

}  // namespace

void TransferRowFade(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const int32_t weight = int32_t(opacity * 128);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t s = src[i];
        const uint32_t d = dst[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= FadeLane((s >> shift) & 0xFF, (d >> shift) & 0xFF, weight) << shift;
        dst[i] = out;
    }
}

void TransferRowAlpha(uint32_t* dst, const uint32_t* src, int32_t count) { AlphaRow<false>(dst, src, count); }

void TransferRowAlphaScaled(uint32_t* dst, const uint32_t* src, int32_t count) { AlphaRow<true>(dst, src, count); }

void TransferRowAlphaOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t s = src[i];
        const uint32_t a = s >> 24;
        if (a == 0) continue;
        // An opaque pixel at opacity 128 gets w = 128 and 255 − w = 127. Opacity must not exceed
        // 255: at 256, w would be 256 and 255 − w would wrap.
        const uint32_t w = (a == 255 ? 256 : a) * opacity / 256;
        dst[i] = MixColour(s, dst[i], w, 255 - w);
    }
}
