#pragma once
#include <cstdint>

#include "imaging/packed_channels.h"

// Premultiplied "over" and its relatives on one pixel: the destination colour scaled by
// 255 − source alpha (floor(dc × (255 − sa) / 256)) plus the source colour, saturating.
namespace premultiplied {

// The source's alpha (the scaled destination adds none to it).
inline uint32_t BlendPremulOver(uint32_t s, uint32_t d) {
    return packed::SaturatingAddLanes(s, packed::ScaleColour(d, 255 - (s >> 24)));
}

inline uint32_t OverColour(uint32_t s, uint32_t d) {
    return packed::SaturatingAddLanes(packed::ScaleColour(d, 255 - (s >> 24)), s & packed::kColour);
}

// Alpha of a source sa laid over a destination da: t − (t >> 8), t = sa + da − floor(sa × da / 256).
inline uint32_t CombinedAlpha(uint32_t sa, uint32_t da) {
    const uint32_t t = sa + da - (sa * da >> 8);
    return t - (t >> 8);
}

inline uint32_t BlendPremulOverKeepAlpha(uint32_t s, uint32_t d) {
    return OverColour(s, d) | (d & packed::kAlpha);
}

// Onto a destination with alpha: the alpha of both combined.
inline uint32_t BlendPremulOverArgb(uint32_t s, uint32_t d) {
    return OverColour(s, d) | CombinedAlpha(s >> 24, d >> 24) << 24;
}

// A straight-alpha source premultiplied by its alpha scaled by the opacity (1-256; 256
// leaves the alpha as it is), then laid over a destination with alpha.
inline uint32_t BlendAlphaOverArgb(uint32_t s, uint32_t opacity, uint32_t d) {
    const uint32_t a = (s >> 24) * opacity >> 8;
    return BlendPremulOverArgb(packed::ScaleColour(s, a) | a << 24, d);
}

}  // namespace premultiplied
