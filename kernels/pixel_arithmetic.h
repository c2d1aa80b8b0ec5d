#pragma once
#include <cstdint>

// Channel arithmetic of the plain span kernels on 32-bit pixels 0xAARRGGBB, two channels per
// word (red and blue, then alpha and green, each in a 16-bit lane, so products never carry
// into the neighbouring channel). Weights are w / 256 with w 0-256.
namespace pixel_arithmetic {

inline constexpr uint32_t kLanes = 0x00FF00FFu;
inline constexpr uint32_t kColour = 0x00FFFFFFu;
inline constexpr uint32_t kAlpha = 0xFF000000u;

inline uint32_t AlphaOf(uint32_t p) { return p >> 24; }

// A weight raised by its top bit, so that 255 becomes 256.
inline uint32_t Raise(uint32_t w) { return w + (w >> 7); }

// L(x, y, w) = x + floor((y − x) × w / 256) on all four channels: x × (256 − w) + y × w is
// 256 x plus the signed difference term, so the shift floors exactly as the formula does.
inline uint32_t Lerp(uint32_t x, uint32_t y, uint32_t w) {
    const uint32_t keep = 256 - w;
    const uint32_t rb = (((x & kLanes) * keep + (y & kLanes) * w) >> 8) & kLanes;
    const uint32_t ag = ((x >> 8 & kLanes) * keep + (y >> 8 & kLanes) * w) & ~kLanes;
    return rb | ag;
}

// floor(c × w / 256) on all four channels.
inline uint32_t Scale(uint32_t p, uint32_t w) {
    return (((p & kLanes) * w) >> 8 & kLanes) | (((p >> 8) & kLanes) * w & ~kLanes);
}

// Byte-wise sum clamped to 255.
inline uint32_t AddSaturate(uint32_t a, uint32_t b) {
    uint32_t rb = (a & kLanes) + (b & kLanes);
    uint32_t ag = (a >> 8 & kLanes) + (b >> 8 & kLanes);
    rb |= 0x01000100u - (rb >> 8 & 0x00010001u);
    ag |= 0x01000100u - (ag >> 8 & 0x00010001u);
    return (rb & kLanes) | (ag & kLanes) << 8;
}

// Per colour channel min(255, floor(dc × (255 − sa) / 256) + sc); alpha sa.
inline uint32_t BlendPremulOver(uint32_t s, uint32_t d) { return AddSaturate(s, Scale(d & kColour, 255 - AlphaOf(s))); }

// The colour of BlendPremulOver; alpha t − (t >> 8), t = sa + da − floor(sa × da / 256).
inline uint32_t BlendPremulOverArgb(uint32_t s, uint32_t d) {
    const uint32_t sa = AlphaOf(s), da = AlphaOf(d);
    const uint32_t t = sa + da - (sa * da >> 8);
    return (BlendPremulOver(s, d) & kColour) | (t - (t >> 8)) << 24;
}

// Source alpha scaled by the opacity, colour premultiplied by it, then BlendPremulOverArgb.
inline uint32_t BlendAlphaOverArgb(uint32_t s, uint32_t opacity, uint32_t d) {
    const uint32_t a = AlphaOf(s) * opacity >> 8;
    return BlendPremulOverArgb((Scale(s, a) & kColour) | a << 24, d);
}

}  // namespace pixel_arithmetic
