// The vector forms of the weighted blend modes: the MMX rules, written with SSE2.
#include <utility>

#include "imaging/blend_curve_tables.h"
#include "imaging/blend_type.h"
#include "imaging/cpu_features.h"
#include "imaging/sse2_pixels.h"
#include "kernels/weighted_blend_kernels.h"

namespace {

// Widened lanes of a [first][second] table for the colour lanes, looked up one lane at a
// time; the alpha lanes take alphaLanes.
template <int... Lane>
inline __m128i LookUpLanes(const uint8_t (&table)[256][256], __m128i first, __m128i second, __m128i alphaLanes,
                           std::integer_sequence<int, Lane...>) {
    __m128i out = alphaLanes;
    ((out = _mm_insert_epi16(out, table[_mm_extract_epi16(first, Lane)][_mm_extract_epi16(second, Lane)], Lane)), ...);
    return out;
}

inline __m128i TableLanes(const uint8_t (&table)[256][256], __m128i first, __m128i second, __m128i alphaLanes) {
    return LookUpLanes(table, first, second, alphaLanes, std::integer_sequence<int, 0, 1, 2, 4, 5, 6>{});
}

// Modes mixed into the destination by the weight: Blend(d, s) gives B in every lane.
struct Lerped {
    static constexpr bool kPremultiplied = false;
};
struct Normal : Lerped {
    static __m128i Blend(__m128i, __m128i s) { return s; }
};
struct Add : Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return _mm_min_epi16(_mm_add_epi16(d, s), sse2::Lanes(255)); }
};
struct LinearBurn : Lerped {
    static __m128i Blend(__m128i d, __m128i s) {
        return _mm_max_epi16(_mm_sub_epi16(_mm_add_epi16(d, s), sse2::Lanes(255)), _mm_setzero_si128());
    }
};
struct Multiply : Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return sse2::MultiplyBytes(d, s); }
};
struct Screen : Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return _mm_sub_epi16(_mm_add_epi16(d, s), sse2::MultiplyBytes(d, s)); }
};
struct HardLight : Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return sse2::OverlayCurve(s, d); }
};
// The table modes look up [source][destination]; their alpha lane blends towards sa.
template <const uint8_t (&Table)[256][256]>
struct TableMode : Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return TableLanes(Table, s, d, s); }
};
struct Lighten : Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return _mm_max_epi16(d, s); }
};
struct Darken : Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return _mm_min_epi16(d, s); }
};
struct Difference : Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return _mm_max_epi16(_mm_sub_epi16(d, s), _mm_sub_epi16(s, d)); }
};
struct Exclusion : Lerped {
    static __m128i Blend(__m128i d, __m128i s) {
        return _mm_sub_epi16(_mm_add_epi16(d, s), _mm_srli_epi16(_mm_mullo_epi16(d, s), 7));
    }
};

// Modes that premultiply the source by the weight and write Result(d, s') as it is.
struct PremulDodge {
    static constexpr bool kPremultiplied = true;
    static __m128i Result(__m128i d, __m128i premultiplied) {
        return TableLanes(DodgeTable, premultiplied, d, premultiplied);
    }
};
struct PremulDifference {
    static constexpr bool kPremultiplied = true;
    static __m128i Result(__m128i d, __m128i premultiplied) { return Difference::Blend(d, premultiplied); }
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

}  // namespace

BlendRowSlots WeightedBlendVectorKernels(int32_t blendType) {
    switch (blendType) {
    case kBlendWeightedNormal: return Kernels<Normal>();
    case kBlendWeightedAdd: return Kernels<Add>();
    case kBlendWeightedLinearBurn: return Kernels<LinearBurn>();
    case kBlendWeightedMultiply: return Kernels<Multiply>();
    case kBlendWeightedScreen: return Kernels<Screen>();
    case kBlendWeightedHardLight: return Kernels<HardLight>();
    case kBlendWeightedSoftLight: return Kernels<TableMode<SoftCurveTable>>();
    case kBlendWeightedDodge: return Kernels<TableMode<DodgeTable>>();
    case kBlendWeightedPremulDodge: return Kernels<PremulDodge>();
    case kBlendWeightedBurn: return Kernels<TableMode<BurnTable>>();
    case kBlendWeightedLighten: return Kernels<Lighten>();
    case kBlendWeightedDarken: return Kernels<Darken>();
    case kBlendWeightedDifference: return Kernels<Difference>();
    case kBlendWeightedPremulDifference: return Kernels<PremulDifference>();
    case kBlendWeightedExclusion: return Kernels<Exclusion>();
    default: return {};
    }
}

void OverrideWeightedBlendKernels(PixelKernelTable& t, uint32_t cpuFlags) {
    if (!(cpuFlags & kCpuMmx)) return;
    for (int32_t type = kBlendWeightedNormal; type < kBlendTypeCount; ++type)
        if (type != kBlendWeightedOverlay) t.blendRows[type] = WeightedBlendVectorKernels(type);
}
