#include "kernels/weighted_blend_kernels.h"

#include "imaging/blend_curve_tables.h"
#include "imaging/blend_type.h"
#include "imaging/packed_channels.h"
#include "kernels/pixel_rows.h"

using packed::kAlpha;
using packed::kColour;

namespace {

// A blend value held as the lanes of packed::LerpColourLanes (each up to 256).
struct BlendLanes {
    uint32_t redBlue;
    uint32_t green;
};

inline BlendLanes FromColour(uint32_t colour) { return {colour & packed::kRedBlue, colour & packed::kGreen}; }

template <class ChannelOp>
inline BlendLanes FromChannels(uint32_t d, uint32_t s, ChannelOp f) {
    return {f(d & 0xFF, s & 0xFF) | f((d >> 16) & 0xFF, (s >> 16) & 0xFF) << 16,
            f((d >> 8) & 0xFF, (s >> 8) & 0xFF) << 8};
}

// Modes mixed into the destination by the weight: Blend(d, s) gives B for each channel.
struct Lerped {
    static constexpr bool kPremultiplied = false;
};
struct Normal : Lerped {
    static BlendLanes Blend(uint32_t, uint32_t s) { return FromColour(s); }
};
struct Add : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) { return FromColour(packed::SaturatingAdd(d, s)); }
};
struct LinearBurn : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) { return FromColour(packed::SaturatingSubtract(d, ~s)); }
};
struct Multiply : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) {
        return FromChannels(d, s, [](uint32_t x, uint32_t y) { return x * y >> 8; });
    }
};
struct Screen : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) {
        return FromChannels(d, s, [](uint32_t x, uint32_t y) { return x + y - (x * y >> 8); });
    }
};
struct HardLight : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) {
        return FromChannels(d, s, [](uint32_t x, uint32_t y) { return uint32_t(OverlayTable[x][y]); });
    }
};
// The table modes look up [source][destination].
template <const uint8_t (&Table)[256][256]>
struct TableMode : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) {
        return FromChannels(d, s, [](uint32_t x, uint32_t y) { return uint32_t(Table[y][x]); });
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
        return pixel_rows::PerColourChannel(d, premultiplied,
                                            [](uint32_t x, uint32_t y) { return DodgeTable[y][x]; });
    }
};
struct PremulDifference {
    static constexpr bool kPremultiplied = true;
    static constexpr bool kAlwaysKeepsAlpha = true;
    static uint32_t Colour(uint32_t d, uint32_t premultiplied) {
        return packed::AbsoluteDifference(d, premultiplied) & kColour;
    }
};

template <class Mode, bool KeepAlpha>
inline uint32_t WeightedPixel(uint32_t d, uint32_t s, uint32_t a) {
    if constexpr (Mode::kPremultiplied) {
        const uint32_t alpha = KeepAlpha || Mode::kAlwaysKeepsAlpha ? d & kAlpha : 0;
        return Mode::Colour(d, packed::ScaleColour(s, a)) | alpha;
    } else {
        const BlendLanes b = Mode::Blend(d, s);
        return packed::LerpColourLanes(d, b.redBlue, b.green, a) | (KeepAlpha ? d & kAlpha : 0);
    }
}

template <class Mode, bool KeepAlpha>
void OpaqueRow(uint32_t* dst, const uint32_t* src, int32_t count) {
    pixel_rows::ForEachPixel(dst, src, count,
                             [](uint32_t d, uint32_t s) { return WeightedPixel<Mode, KeepAlpha>(d, s, s >> 24); });
}

template <class Mode, bool KeepAlpha>
void OpacityRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    pixel_rows::ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return WeightedPixel<Mode, KeepAlpha>(d, s, (s >> 24) * opacity >> 8);
    });
}

template <class Mode>
constexpr BlendRowSlots Kernels() {
    return {{OpaqueRow<Mode, false>, OpaqueRow<Mode, true>}, {OpacityRow<Mode, false>, OpacityRow<Mode, true>}};
}

}  // namespace

BlendRowSlots WeightedBlendPlainKernels(int32_t blendType) {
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

void FillWeightedBlendKernels(PixelKernelTable& t) {
    for (int32_t type = kBlendWeightedNormal; type < kBlendTypeCount; ++type)
        if (type != kBlendWeightedOverlay) t.blendRows[type] = WeightedBlendPlainKernels(type);
}
