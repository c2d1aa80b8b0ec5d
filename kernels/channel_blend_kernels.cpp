/*
 * Blends a source row into a destination row pixel by pixel, each colour channel on its own and
 * without weighing by the source's alpha. Every row function hands ForEachPixel a rule that takes
 * destination, then source, and returns the pixel to store. The colour helpers return a zero alpha
 * byte, so a KeepAlpha rule can OR the destination's alpha in; byte-wide rules such as add or
 * minimum make the source's alpha neutral instead. FillChannelBlendKernels then files the
 * functions by blend type, opacity and destination mode.
 */
#include "kernels/channel_blend_kernels.h"

#include "imaging/blend_type.h"
#include "imaging/kernel_lookup_tables.h"
#include "imaging/packed_channels.h"
#include "imaging/pixel_rows.h"

using packed::kAlpha;
using packed::kColour;
using pixel_rows::ForEachPixel;

namespace {

// The shift divides by 256 rather than 255, so white times white gives 255 × 255 >> 8 = 254. The
// alpha byte of the result is 0, which callers rely on when they OR one in.
inline uint32_t MultiplyColour(uint32_t d, uint32_t s) {
    return pixel_rows::PerColourChannel(d, s, [](uint32_t x, uint32_t y) { return x * y >> 8; });
}

// The outer inversion turns the zero top byte into 255, so the mask must clear it before a caller
// ORs in an alpha. Two black channels give 255 − 254 = 1, while a destination of 255 stays 255.
inline uint32_t ScreenColour(uint32_t d, uint32_t s) { return ~MultiplyColour(~d, ~s) & kColour; }

inline uint32_t DodgeColour(uint32_t d, uint32_t s) {
    return pixel_rows::PerColourChannel(d, s, [](uint32_t x, uint32_t y) {
        const uint32_t p = x * ReciprocalTable[255 - y];
        // The product holds the result in 8.8 fixed point. Testing it against 65536 before the
        // shift clips results above 255, which would otherwise spill into the neighbouring
        // channel. A destination channel of 0 gives product 0 and so stays 0 even under a white
        // source.
        return p < 65536 ? p >> 8 : 255u;
    });
}

// The source colour moved towards white by the opacity: 255 − floor((255 − y) × op / 256).
inline uint32_t TowardsWhite(uint32_t s, uint32_t opacity) { return ~packed::ScaleColour(~s, opacity) & kColour; }

}  // namespace

void UnscaledSpanAdd(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, packed::SaturatingAdd);
}
void UnscaledSpanAddKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return packed::SaturatingAdd(d, s & kColour); });
}
void UnscaledSpanAddOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        // ScaleColour leaves the top byte 0, so the destination's alpha survives with no separate
        // mask.
        return packed::SaturatingAdd(d, packed::ScaleColour(s, opacity));
    });
}

// x + y − 255 is x less the inverted source.
void UnscaledSpanLinearBurn(uint32_t* dst, const uint32_t* src, int32_t count) {
    // The inversion covers alpha too: with both alphas 255 it subtracts 0 and the result stays
    // 255. In a colour channel, 200 with source 100 gives 200 − 155 = 45.
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return packed::SaturatingSubtract(d, ~s); });
}
void UnscaledSpanLinearBurnKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count,
                 [](uint32_t d, uint32_t s) { return packed::SaturatingSubtract(d, ~s & kColour); });
}
void UnscaledSpanLinearBurnOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    // Opacity shrinks what is subtracted: source 0 at opacity 128 takes off 255 × 128 >> 8 = 127,
    // and opacity 0 takes off nothing.
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return packed::SaturatingSubtract(d, packed::ScaleColour(~s, opacity));
    });
}

void UnscaledSpanMultiply(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, MultiplyColour);
}
void UnscaledSpanMultiplyKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return MultiplyColour(d, s) | (d & kAlpha); });
}
void UnscaledSpanMultiplyOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    // At opacity 0 the adjusted source is 255, which is not a true identity for this multiply: 200
    // becomes 200 × 255 >> 8 = 199.
    ForEachPixel(dst, src, count,
                 [opacity](uint32_t d, uint32_t s) { return MultiplyColour(d, TowardsWhite(s, opacity)); });
}
void UnscaledSpanMultiplyOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return MultiplyColour(d, TowardsWhite(s, opacity)) | (d & kAlpha);
    });
}

void UnscaledSpanDodge(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, DodgeColour);
}
void UnscaledSpanDodgeKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return DodgeColour(d, s) | (d & kAlpha); });
}
void UnscaledSpanDodgeOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count,
                 [opacity](uint32_t d, uint32_t s) { return DodgeColour(d, packed::ScaleColour(s, opacity)); });
}
void UnscaledSpanDodgeOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return DodgeColour(d, packed::ScaleColour(s, opacity)) | (d & kAlpha);
    });
}

// Onto a destination with alpha the source's alpha byte is made neutral: 255 for the
// minimum, 0 for the maximum.
void UnscaledSpanDarken(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, packed::MinBytes);
}
void UnscaledSpanDarkenKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return packed::MinBytes(d, s | kAlpha); });
}
void UnscaledSpanDarkenOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    // The lerp runs from the destination to the minimum, so 200 against 100 at opacity 128 gives
    // 200 − 50 = 150. Its top byte is 0, whatever alpha the minimum picked.
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return packed::LerpColour(d, packed::MinBytes(d, s), opacity);
    });
}
void UnscaledSpanDarkenOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return packed::LerpColour(d, packed::MinBytes(d, s), opacity) | (d & kAlpha);
    });
}

void UnscaledSpanLighten(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, packed::MaxBytes);
}
void UnscaledSpanLightenKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return packed::MaxBytes(d, s & kColour); });
}
void UnscaledSpanLightenOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return packed::LerpColour(d, packed::MaxBytes(d, s), opacity);
    });
}
void UnscaledSpanLightenOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return packed::LerpColour(d, packed::MaxBytes(d, s), opacity) | (d & kAlpha);
    });
}

void UnscaledSpanScreen(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return ScreenColour(d, s) | kAlpha; });
}
void UnscaledSpanScreenKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return ScreenColour(d, s) | (d & kAlpha); });
}
void UnscaledSpanScreenOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    // Scaling the source towards black weakens the screen but never quite cancels it: at opacity
    // 0, destination 100 gives 255 − (155 × 255 >> 8) = 101.
    ForEachPixel(dst, src, count,
                 [opacity](uint32_t d, uint32_t s) { return ScreenColour(d, packed::ScaleColour(s, opacity)); });
}
void UnscaledSpanScreenOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return ScreenColour(d, packed::ScaleColour(s, opacity)) | (d & kAlpha);
    });
}

// Each entry takes the plain pair and then the opacity pair; within a pair the first slot serves a
// destination without alpha, the second one with alpha. This must run before
// OverrideChannelBlendKernels, which leaves the dodge entry and the opacity slots of darken and
// lighten as set here.
void FillChannelBlendKernels(PixelKernelTable& t) {
    t.blendRows[kBlendAdd] = {{UnscaledSpanAdd, UnscaledSpanAddKeepAlpha},
                              {UnscaledSpanAddOpacity, UnscaledSpanAddOpacity}};
    t.blendRows[kBlendLinearBurn] = {{UnscaledSpanLinearBurn, UnscaledSpanLinearBurnKeepAlpha},
                                     {UnscaledSpanLinearBurnOpacity, UnscaledSpanLinearBurnOpacity}};
    t.blendRows[kBlendMultiply] = {{UnscaledSpanMultiply, UnscaledSpanMultiplyKeepAlpha},
                                   {UnscaledSpanMultiplyOpacity, UnscaledSpanMultiplyOpacityKeepAlpha}};
    t.blendRows[kBlendDodge] = {{UnscaledSpanDodge, UnscaledSpanDodgeKeepAlpha},
                                {UnscaledSpanDodgeOpacity, UnscaledSpanDodgeOpacityKeepAlpha}};
    t.blendRows[kBlendDarken] = {{UnscaledSpanDarken, UnscaledSpanDarkenKeepAlpha},
                                 {UnscaledSpanDarkenOpacity, UnscaledSpanDarkenOpacityKeepAlpha}};
    t.blendRows[kBlendLighten] = {{UnscaledSpanLighten, UnscaledSpanLightenKeepAlpha},
                                  {UnscaledSpanLightenOpacity, UnscaledSpanLightenOpacityKeepAlpha}};
    t.blendRows[kBlendScreen] = {{UnscaledSpanScreen, UnscaledSpanScreenKeepAlpha},
                                 {UnscaledSpanScreenOpacity, UnscaledSpanScreenOpacityKeepAlpha}};
}
