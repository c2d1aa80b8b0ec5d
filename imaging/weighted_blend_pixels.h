#pragma once
#include <cstdint>

#include "imaging/packed_channels.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/pixel_rows.h"

// The plain row kernels of the blend modes weighted by the source alpha (blend types 16-31):
// each colour channel becomes L(dc, B(dc, sc), a), with a = sa, or floor(sa × op / 256) in
// the opacity kernels, and the alpha byte 0, or the destination's in the KeepAlpha kernels.
// A mode gives B(d, s) of every colour channel (Blend), or, with kPremultiplied, writes
// Colour(d, s′) for the source premultiplied by the weight as it is.
namespace weighted_blend {

using packed::kAlpha;

// A blend value held as the lanes of packed::LerpColourLanes (each up to 256).
struct BlendLanes {
    uint32_t redBlue;
    uint32_t green;
};

inline BlendLanes FromColour(uint32_t colour) { return {colour & packed::kRedBlue, colour & packed::kGreen}; }

template <class ChannelOp>
inline BlendLanes FromChannels(uint32_t d, uint32_t s, ChannelOp f) {
    return {f(d & 0xFF, s & 0xFF) | f((d >> 16) & 0xFF, (s >> 16) & 0xFF) << 16, f((d >> 8) & 0xFF, (s >> 8) & 0xFF)
                                                                                     << 8};
}

// Modes mixed into the destination by the weight.
struct Lerped {
    static constexpr bool kPremultiplied = false;
};

// The table modes look up [source][destination].
template <const uint8_t (&Table)[256][256]>
struct TableMode : Lerped {
    static BlendLanes Blend(uint32_t d, uint32_t s) {
        return FromChannels(d, s, [](uint32_t x, uint32_t y) { return uint32_t(Table[y][x]); });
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

}  // namespace weighted_blend
