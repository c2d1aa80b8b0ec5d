/*
 * Scalar forms of the weighted blend modes, one stateless type per mode. A Lerped mode gives only
 * the full-strength blend of destination d and source s, which is then mixed in by weight; the two
 * premultiplied modes receive a source already scaled and return the finished colour.
 * WeightedBlendPlainKernels picks the mode for a blend type, and FillWeightedBlendKernels stores
 * the kernels in the table, before any vector forms replace them.
 */
#include "kernels/weighted_blend_kernels.h"

#include "imaging/blend_curve_tables.h"
#include "imaging/packed_channels.h"
#include "imaging/pixel_rows.h"
#include "imaging/weighted_blend_pixels.h"
#include "kernels/weighted_mode_table.h"

namespace {

using packed::kColour;
using weighted_blend::BlendLanes;
using weighted_blend::FromChannels;
using weighted_blend::FromColour;
using weighted_blend::Kernels;
using weighted_blend::Lerped;
using weighted_blend::TableMode;

struct Normal : Lerped {
    static BlendLanes Blend(uint32_t, uint32_t s) { return FromColour(s); }
};
struct Add : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) { return FromColour(packed::SaturatingAdd(d, s)); }
};
struct LinearBurn : Lerped {
    // Subtracting the inverted source, 255 − s, gives d + s − 255 held at 0: 200 and 100 give 200
    // − 155 = 45.
    static BlendLanes Blend(uint32_t d, uint32_t s) { return FromColour(packed::SaturatingSubtract(d, ~s)); }
};
struct Multiply : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) {
        return FromChannels(d, s, [](uint32_t x, uint32_t y) { return x * y >> 8; });
    }
};
struct Screen : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) {
        // 255 and 1 give 256 − 0 = 256, too big for a byte, so the result can't pass through a
        // packed colour as Add's does.
        return FromChannels(d, s, [](uint32_t x, uint32_t y) { return x + y - (x * y >> 8); });
    }
};
struct HardLight : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) {
        // Destination first, the reverse of the table modes' [source][destination] order; swapping
        // the two would turn this into the overlay.
        return FromChannels(d, s, [](uint32_t x, uint32_t y) { return uint32_t(OverlayTable[x][y]); });
    }
};
struct Lighten : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) { return FromColour(packed::MaxBytes(d, s)); }
};
struct Darken : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) { return FromColour(packed::MinBytes(d, s)); }
};
struct Difference : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) { return FromColour(packed::AbsoluteDifference(d, s)); }
};
struct Exclusion : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) {
        return FromChannels(d, s, [](uint32_t x, uint32_t y) { return x + y - (x * y >> 7); });
    }
};

// Modes that premultiply the source by the weight and write B(d, s') as it is.
struct PremulDodge {
    static constexpr bool kPremultiplied = true;
    static constexpr bool kAlwaysKeepsAlpha = false;
    static uint32_t Colour(uint32_t d, uint32_t premultiplied) {
        return pixel_rows::PerColourChannel(d, premultiplied, [](uint32_t x, uint32_t y) { return DodgeTable[y][x]; });
    }
};
struct PremulDifference {
    static constexpr bool kPremultiplied = true;
    static constexpr bool kAlwaysKeepsAlpha = true;
    static uint32_t Colour(uint32_t d, uint32_t premultiplied) {
        // The mask drops the alpha byte's difference, since this mode keeps the destination's
        // alpha.
        return packed::AbsoluteDifference(d, premultiplied) & kColour;
    }
};

}  // namespace

BlendRowSlots WeightedBlendPlainKernels(int32_t blendType) {
    // Modes are matched to blend types by position alone, so two swapped names would still compile
    // and serve each other's type.
    return WeightedModeKernels<Normal, Add, LinearBurn, Multiply, Screen, HardLight, TableMode<SoftCurveTable>,
                               TableMode<DodgeTable>, PremulDodge, TableMode<BurnTable>, Lighten, Darken, Difference,
                               PremulDifference, Exclusion>(blendType,
                                                            [](auto mode) { return Kernels<decltype(mode)>(); });
}

void FillWeightedBlendKernels(PixelKernelTable& t) { AssignWeightedKernels(t, WeightedBlendPlainKernels); }
