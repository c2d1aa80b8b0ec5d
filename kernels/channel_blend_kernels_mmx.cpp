// The vector forms of the channel blend kernels: the MMX rules, written with SSE2.
#include "imaging/blend_type.h"
#include "imaging/cpu_features.h"
#include "imaging/sse2_pixels.h"
#include "kernels/channel_blend_kernels.h"

using sse2::ForEachPacked;
using sse2::ForEachWidened;

namespace {

inline __m128i AlphaBytes() { return sse2::Bytes(0xFF000000u); }
inline __m128i ColourBytes() { return sse2::Bytes(0x00FFFFFFu); }
inline __m128i Invert(__m128i v) { return _mm_xor_si128(v, _mm_set1_epi32(-1)); }

// Packed pixels scaled to floor(c × op / 256) on every channel.
inline __m128i ScaleBytes(__m128i pixels, __m128i opacity) { return sse2::ScaleBytes(pixels, opacity, opacity); }

// Widened: Multiply on all four lanes, and Screen as the inverted Multiply of the inverted.
inline __m128i MultiplyLanes(__m128i d, __m128i s) { return sse2::MultiplyBytes(d, s); }
// Works on channels widened to 16 bits, where the largest product, 255 × 255 = 65025, still fits
// unsigned. Destination 100 with source 200 gives 155 × 55 >> 8 = 33, then 255 − 33 = 222; inputs
// in 0 to 255 keep the result in that range.
inline __m128i ScreenLanes(__m128i d, __m128i s) {
    const __m128i full = sse2::Lanes(255);
    return _mm_sub_epi16(full, sse2::MultiplyBytes(_mm_sub_epi16(full, d), _mm_sub_epi16(full, s)));
}
// Widened: the source moved towards white (255 − floor((255 − y) × op / 256)) or black.
inline __m128i TowardsWhiteLanes(__m128i s, __m128i opacity) {
    // Source 100 at opacity 128 gives 155 × 128 >> 8 = 77, then 255 − 77 = 178. The alpha lane
    // moves by the same rule.
    const __m128i full = sse2::Lanes(255);
    return _mm_sub_epi16(full, sse2::MultiplyBytes(_mm_sub_epi16(full, s), opacity));
}
// The multiply and screen helpers also change the alpha lane; this puts the destination's own
// back. Both arguments must be widened, as the mask covers whole lanes.
inline __m128i KeepDestinationAlpha(__m128i result, __m128i d) {
    return sse2::Select(sse2::ColourLaneMask(), result, d);
}

}  // namespace

// The byte-wise saturating add clips each channel at 255 by itself, so the pixels can stay packed;
// the multiply and screen kernels need widened lanes for their products.
void UnscaledSpanAddMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPacked(dst, src, count, [](__m128i d, __m128i s) { return _mm_adds_epu8(d, s); });
}
void UnscaledSpanAddKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPacked(dst, src, count,
                  [](__m128i d, __m128i s) { return _mm_adds_epu8(d, _mm_and_si128(s, ColourBytes())); });
}
void UnscaledSpanAddOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i o = sse2::Lanes(static_cast<int>(opacity));
    ForEachPacked(dst, src, count, [o](__m128i d, __m128i s) {
        // The scaling also runs over the alpha byte, so the mask clears it afterwards and the add
        // leaves the destination's alpha alone. That lets one kernel serve both destination modes.
        return _mm_adds_epu8(d, _mm_and_si128(ScaleBytes(s, o), ColourBytes()));
    });
}

void UnscaledSpanLinearBurnMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    // Subtracting 255 − y with clipping at 0 equals max(0, x + y − 255): 200 and 100 give 200 −
    // 155 = 45.
    ForEachPacked(dst, src, count, [](__m128i d, __m128i s) { return _mm_subs_epu8(d, Invert(s)); });
}
void UnscaledSpanLinearBurnKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    // The and-not complements its first operand, so one step both inverts the source and zeroes
    // its alpha; swapping the operands would change the meaning.
    ForEachPacked(dst, src, count,
                  [](__m128i d, __m128i s) { return _mm_subs_epu8(d, _mm_andnot_si128(s, ColourBytes())); });
}
void UnscaledSpanLinearBurnOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i o = sse2::Lanes(static_cast<int>(opacity));
    ForEachPacked(dst, src, count, [o](__m128i d, __m128i s) {
        return _mm_subs_epu8(d, ScaleBytes(_mm_andnot_si128(s, ColourBytes()), o));
    });
}

void UnscaledSpanMultiplyMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    // Alpha goes through the multiply as well, so two alphas of 255 store 254.
    ForEachWidened(dst, src, count, MultiplyLanes);
}
void UnscaledSpanMultiplyKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachWidened(dst, src, count,
                   [](__m128i d, __m128i s) { return KeepDestinationAlpha(MultiplyLanes(d, s), d); });
}
void UnscaledSpanMultiplyOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i o = sse2::Lanes(static_cast<int>(opacity));
    // The source's alpha lane also moves towards white, so at opacity 0 it counts as 255 and a
    // destination alpha of 255 becomes 254.
    ForEachWidened(dst, src, count, [o](__m128i d, __m128i s) { return MultiplyLanes(d, TowardsWhiteLanes(s, o)); });
}
void UnscaledSpanMultiplyOpacityKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i o = sse2::Lanes(static_cast<int>(opacity));
    ForEachWidened(dst, src, count, [o](__m128i d, __m128i s) {
        return KeepDestinationAlpha(MultiplyLanes(d, TowardsWhiteLanes(s, o)), d);
    });
}

void UnscaledSpanDarkenMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPacked(dst, src, count, [](__m128i d, __m128i s) { return _mm_min_epu8(d, s); });
}
void UnscaledSpanDarkenKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPacked(dst, src, count, [](__m128i d, __m128i s) { return _mm_min_epu8(d, _mm_or_si128(s, AlphaBytes())); });
}
void UnscaledSpanLightenMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPacked(dst, src, count, [](__m128i d, __m128i s) { return _mm_max_epu8(d, s); });
}
void UnscaledSpanLightenKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPacked(dst, src, count,
                  [](__m128i d, __m128i s) { return _mm_max_epu8(d, _mm_and_si128(s, ColourBytes())); });
}

void UnscaledSpanScreenMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    // A destination alpha of 255 stays 255 whatever the source holds, because its inverse of 0
    // wipes out the product; two alphas of 0 become 1.
    ForEachWidened(dst, src, count, ScreenLanes);
}
void UnscaledSpanScreenKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachWidened(dst, src, count, [](__m128i d, __m128i s) { return KeepDestinationAlpha(ScreenLanes(d, s), d); });
}
void UnscaledSpanScreenOpacityMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i o = sse2::Lanes(static_cast<int>(opacity));
    ForEachWidened(dst, src, count,
                   [o](__m128i d, __m128i s) { return ScreenLanes(d, sse2::MultiplyBytes(s, o)); });
}
void UnscaledSpanScreenOpacityKeepAlphaMmx(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i o = sse2::Lanes(static_cast<int>(opacity));
    ForEachWidened(dst, src, count, [o](__m128i d, __m128i s) {
        return KeepDestinationAlpha(ScreenLanes(d, sse2::MultiplyBytes(s, o)), d);
    });
}

// Must run after the plain forms are in the table. Without the MMX bit it changes nothing, and
// with the bit it still leaves the dodge entry and the opacity slots of darken and lighten alone,
// so these need a kernel already.
void OverrideChannelBlendKernels(PixelKernelTable& t, uint32_t cpuFlags) {
    if (!(cpuFlags & kCpuMmx)) return;
    // A braced assignment replaces all four slots of an entry, so an entry that lacks some vector
    // forms must be set slot by slot, as at the end.
    t.blendRows[kBlendAdd] = {{UnscaledSpanAddMmx, UnscaledSpanAddKeepAlphaMmx},
                              {UnscaledSpanAddOpacityMmx, UnscaledSpanAddOpacityMmx}};
    t.blendRows[kBlendLinearBurn] = {{UnscaledSpanLinearBurnMmx, UnscaledSpanLinearBurnKeepAlphaMmx},
                                     {UnscaledSpanLinearBurnOpacityMmx, UnscaledSpanLinearBurnOpacityMmx}};
    t.blendRows[kBlendMultiply] = {{UnscaledSpanMultiplyMmx, UnscaledSpanMultiplyKeepAlphaMmx},
                                   {UnscaledSpanMultiplyOpacityMmx, UnscaledSpanMultiplyOpacityKeepAlphaMmx}};
    t.blendRows[kBlendScreen] = {{UnscaledSpanScreenMmx, UnscaledSpanScreenKeepAlphaMmx},
                                 {UnscaledSpanScreenOpacityMmx, UnscaledSpanScreenOpacityKeepAlphaMmx}};
    // Darken and Lighten have vector forms only without opacity.
    t.blendRows[kBlendDarken].plain[0] = UnscaledSpanDarkenMmx;
    t.blendRows[kBlendDarken].plain[1] = UnscaledSpanDarkenKeepAlphaMmx;
    t.blendRows[kBlendLighten].plain[0] = UnscaledSpanLightenMmx;
    t.blendRows[kBlendLighten].plain[1] = UnscaledSpanLightenKeepAlphaMmx;
}
