#pragma once
#include <cstdint>

#include "imaging/pixel_kernel_table.h"
#include "imaging/sse2_pixels.h"

// The vector row kernels of the blend modes weighted by the source alpha (blend types
// 16-31), the MMX rules written with SSE2, in 16-bit lanes on all four channels: the weight
// is w = sa >> 1, or floor((sa >> 1) × op / 256), and a channel becomes
// clamp(x + floor((B − x) × w / 128)), B from the mode's Blend(d, s) of every lane. With
// KeepAlpha the alpha lane's weight is 0. A mode with kPremultiplied instead writes
// Result(d, s′) as it is for s′ = floor(s × w / 128).
namespace weighted_lanes {

// Modes mixed into the destination by the weight.
struct Lerped {
    static constexpr bool kPremultiplied = false;
};

template <class Mode, bool Opacity, bool KeepAlpha>
inline __m128i WeightedLanes(__m128i d, __m128i s, __m128i opacity) {
    __m128i w = _mm_srli_epi16(sse2::AlphaLanes(s), 1);
    if constexpr (Opacity) w = sse2::MultiplyBytes(w, opacity);
    if constexpr (Mode::kPremultiplied) {
        const __m128i result = Mode::Result(d, _mm_srli_epi16(_mm_mullo_epi16(s, w), 7));
        return KeepAlpha ? sse2::Select(sse2::ColourLaneMask(), result, d) : result;
    } else {
        if constexpr (KeepAlpha) w = _mm_and_si128(w, sse2::ColourLaneMask());
        const __m128i delta = _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(Mode::Blend(d, s), d), w), 7);
        return _mm_add_epi16(d, delta);
    }
}

// A source of alpha 0 has weight 0 and leaves the destination of the lerped modes as it is.
template <class Mode, bool KeepAlpha>
void OpaqueRow(uint32_t* dst, const uint32_t* src, int32_t count) {
    sse2::ForEachWidened<!Mode::kPremultiplied>(dst, src, count, [](__m128i d, __m128i s) {
        return WeightedLanes<Mode, false, KeepAlpha>(d, s, _mm_setzero_si128());
    });
}

template <class Mode, bool KeepAlpha>
void OpacityRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    const __m128i o = sse2::Lanes(static_cast<int>(opacity));
    sse2::ForEachWidened<!Mode::kPremultiplied>(
        dst, src, count, [o](__m128i d, __m128i s) { return WeightedLanes<Mode, true, KeepAlpha>(d, s, o); });
}

template <class Mode>
constexpr BlendRowSlots Kernels() {
    return {{OpaqueRow<Mode, false>, OpaqueRow<Mode, true>}, {OpacityRow<Mode, false>, OpacityRow<Mode, true>}};
}

}  // namespace weighted_lanes
