// The vector forms of the weighted blend modes: the MMX rules, written with SSE2.
#include <utility>

#include "imaging/blend_curve_tables.h"
#include "imaging/cpu_features.h"
#include "imaging/sse2_pixels.h"
#include "imaging/weighted_blend_lanes.h"
#include "kernels/weighted_blend_kernels.h"
#include "kernels/weighted_mode_table.h"

namespace {

using weighted_lanes::Kernels;
using weighted_lanes::Lerped;

// Widened lanes of a [first][second] table for the colour lanes, looked up one lane at a
// time; the alpha lanes take alphaLanes.
template <int... Lane>
inline __m128i LookUpLanes(const uint8_t (&table)[256][256], __m128i first, __m128i second, __m128i alphaLanes,
                           std::integer_sequence<int, Lane...>) {
    // Lanes not listed in Lane keep alphaLanes. The lane numbers are template arguments because
    // the insert and extract intrinsics need constants, and each index lane must hold 0 to 255, as
    // the table is read without a bounds check.
    __m128i out = alphaLanes;
    ((out = _mm_insert_epi16(out, table[_mm_extract_epi16(first, Lane)][_mm_extract_epi16(second, Lane)], Lane)), ...);
    return out;
}

inline __m128i TableLanes(const uint8_t (&table)[256][256], __m128i first, __m128i second, __m128i alphaLanes) {
    // A register holds two pixels, with alpha in lanes 3 and 7, so those two are left out.
    return LookUpLanes(table, first, second, alphaLanes, std::integer_sequence<int, 0, 1, 2, 4, 5, 6>{});
}

struct Normal : Lerped {
    static __m128i Blend(__m128i, __m128i s) { return s; }
};
struct Add : Lerped {
    static __m128i Blend(__m128i d, __m128i s) { return _mm_min_epi16(_mm_add_epi16(d, s), sse2::Lanes(255)); }
};
struct LinearBurn : Lerped {
    static __m128i Blend(__m128i d, __m128i s) {
        // The sum less 255 runs from −255 to 255, so it takes a signed maximum with 0 to cut off
        // the negative results.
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
    // The two differences are opposite in sign, so the signed maximum is the distance: 40 and 100
    // give −60 and 60, hence 60.
    static __m128i Blend(__m128i d, __m128i s) { return _mm_max_epi16(_mm_sub_epi16(d, s), _mm_sub_epi16(s, d)); }
};
struct Exclusion : Lerped {
    static __m128i Blend(__m128i d, __m128i s) {
        // 255 × 255 = 65025 fits 16 bits only as an unsigned value, so the shift has to be the
        // logical one: 65025 >> 7 = 508, and 510 − 508 = 2.
        return _mm_sub_epi16(_mm_add_epi16(d, s), _mm_srli_epi16(_mm_mullo_epi16(d, s), 7));
    }
};

// Modes that premultiply the source by the weight and write Result(d, s') as it is.
struct PremulDodge {
    static constexpr bool kPremultiplied = true;
    static __m128i Result(__m128i d, __m128i premultiplied) {
        // The scaled source picks the table row, and its own scaled alpha fills the alpha lanes.
        return TableLanes(DodgeTable, premultiplied, d, premultiplied);
    }
};
struct PremulDifference {
    static constexpr bool kPremultiplied = true;
    // The alpha lanes are differenced too, where the plain form masks them off.
    static __m128i Result(__m128i d, __m128i premultiplied) { return Difference::Blend(d, premultiplied); }
};

}  // namespace

BlendRowSlots WeightedBlendVectorKernels(int32_t blendType) {
    return WeightedModeKernels<Normal, Add, LinearBurn, Multiply, Screen, HardLight, TableMode<SoftCurveTable>,
                               TableMode<DodgeTable>, PremulDodge, TableMode<BurnTable>, Lighten, Darken, Difference,
                               PremulDifference, Exclusion>(blendType,
                                                            [](auto mode) { return Kernels<decltype(mode)>(); });
}

void OverrideWeightedBlendKernels(PixelKernelTable& t, uint32_t cpuFlags) {
    if (cpuFlags & kCpuMmx) AssignWeightedKernels(t, WeightedBlendVectorKernels);
    if (!(cpuFlags & kCpuAvx2)) return;
    // The AVX2 forms replace whatever is in the slots, so this comes last. Types without such a
    // form return empty slots, and the test of plain[0] keeps those from wiping out kernels
    // already in the table.
    for (int32_t type = kBlendWeightedNormal; type < kBlendTypeCount; ++type)
        if (const BlendRowSlots wide = WeightedBlendAvx2Kernels(type); wide.plain[0]) t.blendRows[type] = wide;
}
