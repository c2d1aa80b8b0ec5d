#pragma once
#include <cstdint>

#include "imaging/blend_tables.h"

// Per-pixel operations of the image's drawing routines. d is changed in place; s is a source
// pixel; o an opacity 0-255. Products and quotients by 255 go through the blend tables.
namespace pixel_ops {

inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }
inline uint32_t Alpha(uint32_t p) { return p >> 24; }

// Each colour byte d = s × k / 255 + d × (255 − k) / 255 with k = s.alpha × o / 255.
inline void BlendPixelKeepAlpha(uint32_t& d, uint32_t s, uint32_t o) {
    const uint32_t k = ScaleTable[o][Alpha(s)];
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= uint32_t(ScaleTable[k][Channel(s, shift)] + InverseScaleTable[k][Channel(d, shift)]) << shift;
    d = out;
}

// Straight-alpha "over": a colour with alpha a over a pixel that has alpha.
inline void BlendColourArgb(uint32_t& d, uint32_t colour, uint32_t a) {
    const uint32_t x = InverseScaleTable[a][Alpha(d)];
    const uint32_t t = a + x;
    if (t == 0) {
        d &= 0x00FFFFFFu;
        return;
    }
    const uint32_t ws = a * 255 / t;
    const uint32_t wd = x * 255 / t;
    uint32_t out = t << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= uint32_t(uint8_t(ScaleTable[ws][Channel(colour, shift)] + ScaleTable[wd][Channel(d, shift)])) << shift;
    d = out;
}

inline void BlendPixelArgbOpacity(uint32_t& d, uint32_t s, uint32_t o) { BlendColourArgb(d, s, ScaleTable[o][Alpha(s)]); }
inline void BlendPixelArgb(uint32_t& d, uint32_t s) { BlendColourArgb(d, s, Alpha(s)); }
inline void CopyColourOpaque(uint32_t& d, uint32_t s) { d = s | 0xFF000000u; }

// Each colour byte d = min(255, d + colour × a / 255); the fourth byte stays.
inline void AddColourKeepAlpha(uint32_t& d, uint32_t colour, uint32_t a) {
    uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = Channel(d, shift) + ScaleTable[a][Channel(colour, shift)];
        out |= (c > 255 ? 255 : c) << shift;
    }
    d = out;
}

inline void AddPixelKeepAlpha(uint32_t& d, uint32_t s, uint32_t o) { AddColourKeepAlpha(d, s, ScaleTable[o][Alpha(s)]); }

// Byte-lane interpolation of the smooth transfers: p + 2 × floor((q − p) × w / 65536) in each
// of the four lanes, w a 16-bit weight, packed back with saturation to 0-255.
inline uint32_t LerpLanes(uint32_t p, uint32_t q, int32_t w) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t pc = int32_t(Channel(p, shift));
        const int32_t diff = int32_t(Channel(q, shift)) - pc;
        int32_t v = pc + 2 * ((diff * w) >> 16);  // arithmetic shift: floor
        v = v < 0 ? 0 : (v > 255 ? 255 : v);
        out |= uint32_t(v) << shift;
    }
    return out;
}

// L(p, q, f) for an 8-bit weight f.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t f) { return LerpLanes(p, q, int32_t(f * 128)); }

// The weight reduced to 255 × f / 512 in the high byte; the result's fourth byte is 0.
inline void LerpPixel(uint32_t& p, uint32_t q, uint32_t f) {
    const int32_t w = int32_t((255 * f * 128) >> 16) * 256;
    p = LerpLanes(p, q, w) & 0x00FFFFFFu;
}

inline void SampleBilinearBlend(uint32_t& d, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx,
                                uint32_t fy, uint32_t o) {
    const uint32_t v = Lerp(Lerp(tl, tr, fx), Lerp(bl, br, fx), fy);
    d = Lerp(d, v, o);
}

namespace detail {
template <class LayOver>
inline void SampleOver(uint32_t& d, const uint32_t (&corners)[4], uint32_t fx, uint32_t fy, LayOver layOver) {
    uint32_t c[4];
    for (int i = 0; i < 4; ++i) c[i] = layOver(d, corners[i]);
    LerpPixel(c[0], c[1], fx);
    LerpPixel(c[2], c[3], fx);
    LerpPixel(c[0], c[2], fy);
    d = c[0];
}
}  // namespace detail

// Each corner laid over d by its own alpha, then interpolated; fourth byte 0.
inline void SampleBilinearOver(uint32_t& d, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx,
                               uint32_t fy) {
    detail::SampleOver(d, {tl, tr, bl, br}, fx, fy, [](uint32_t base, uint32_t p) { return Lerp(base, p, Alpha(p)); });
}

// As SampleBilinearOver, each corner laid over d with BlendPixelKeepAlpha at opacity o.
inline void SampleBilinearOverOpacity(uint32_t& d, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx,
                                      uint32_t fy, uint32_t o) {
    detail::SampleOver(d, {tl, tr, bl, br}, fx, fy, [o](uint32_t base, uint32_t p) {
        BlendPixelKeepAlpha(base, p, o);
        return base;
    });
}

}  // namespace pixel_ops
