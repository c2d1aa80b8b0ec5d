// The vector forms of the fill rows, written with SSE2 intrinsics: four pixels per step,
// the rest through the plain per-pixel rules, which give the same results.
#include "imaging/blend_tables.h"
#include "imaging/fill_row_kernels.h"
#include "imaging/pixel_ops.h"
#include "imaging/sse2_pixels.h"

namespace {

using sse2::Load4;
using sse2::Store4;

// floor(x / 255) per 16-bit lane, exact for every x up to 65535.
inline __m128i DivideBy255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, sse2::Lanes(0x8081)), 7); }

// The colour bytes of colour scaled by w / 255, fourth byte given: what a fill lays on
// every pixel, whatever the pixel.
inline uint32_t ScaledColour(uint32_t colour, uint32_t w, uint32_t fourth) {
    uint32_t out = fourth << 24;
    for (int shift = 0; shift < 24; shift += 8) out |= uint32_t(ScaleTable[w][(colour >> shift) & 0xFF]) << shift;
    return out;
}

// base + floor(d × weight / 255) in every byte of four packed pixels; weights is the four
// lanes of one widened pixel (colour, colour, colour, fourth byte) for both halves. The
// callers' bases and weights keep every sum within 255.
struct LaidColour {
    __m128i base;
    __m128i weights;

    __m128i Over(__m128i d) const {
        const __m128i low = DivideBy255(_mm_mullo_epi16(sse2::WidenLow(d), weights));
        const __m128i high = DivideBy255(_mm_mullo_epi16(sse2::WidenHigh(d), weights));
        return _mm_add_epi8(base, sse2::Narrow(low, high));
    }
};

inline __m128i WeightLanes(uint32_t colourWeight, uint32_t fourthWeight) {
    return _mm_set_epi16(int16_t(fourthWeight), int16_t(colourWeight), int16_t(colourWeight), int16_t(colourWeight),
                         int16_t(fourthWeight), int16_t(colourWeight), int16_t(colourWeight), int16_t(colourWeight));
}

// BlendColourArgb's weights for one destination alpha: the colour scaled by ws with the
// new alpha t as base, the destination's colour by wd and its alpha by 0.
LaidColour ArgbWeights(uint32_t colour, uint32_t a, uint32_t da) {
    const uint32_t x = InverseScaleTable[a][da];
    const uint32_t t = a + x;
    // Nothing of either left: the colour stays, the alpha becomes 0.
    if (t == 0) return {_mm_setzero_si128(), WeightLanes(255, 0)};
    return {sse2::Bytes(ScaledColour(colour, a * 255 / t, t)), WeightLanes(x * 255 / t, 0)};
}

}  // namespace

void FillRowFadeMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    const LaidColour laid{sse2::Bytes(ScaledColour(colour, opacity, 0)), WeightLanes(255 - opacity, 255)};
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) Store4(dst + i, laid.Over(Load4(dst + i)));
    FillRowFade(dst + i, count - i, colour, opacity);
}

void FillRowAddMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    const __m128i added = sse2::Bytes(ScaledColour(colour, opacity, 0));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) Store4(dst + i, _mm_adds_epu8(Load4(dst + i), added));
    FillRowAdd(dst + i, count - i, colour, opacity);
}

// The weights depend on the destination's alpha, which is mostly one value over a whole
// picture (0 or 255): four pixels of one alpha share the weights worked out for it last.
void FillRowBlendArgbMmx(uint32_t* dst, int32_t count, uint32_t colour, uint32_t opacity) {
    uint32_t knownAlpha = 256;
    LaidColour laid{};
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i d = Load4(dst + i);
        const uint32_t da = dst[i] >> 24;
        const __m128i alphas = _mm_srli_epi32(d, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_set1_epi32(int(da)))) != 0xFFFF) {
            FillRowBlendArgb(dst + i, 4, colour, opacity);
            continue;
        }
        if (da != knownAlpha) {
            laid = ArgbWeights(colour, opacity, da);
            knownAlpha = da;
        }
        Store4(dst + i, laid.Over(d));
    }
    FillRowBlendArgb(dst + i, count - i, colour, opacity);
}
