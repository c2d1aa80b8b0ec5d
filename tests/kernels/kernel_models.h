#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "imaging/kernel_lookup_tables.h"
#include "tests/imaging/imaging_test_support.h"

// Models of the pixel kernels, written channel by channel from their formulas: the rules of
// one pixel, the per-pixel result of each compositing span, and the models of every unscaled
// row kernel of the blend types, found by entry name. Channels are numbered blue 0, green 1,
// red 2, alpha 3.
namespace kernel_models {

using imaging_test::FloorDiv;
using imaging_test::Lane;

inline int32_t Ch(uint32_t p, int c) { return int32_t(Lane(p, c)); }
inline uint32_t Alpha(uint32_t p) { return p >> 24; }
inline uint32_t Clamp(int32_t v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }
inline uint32_t WithAlpha(uint32_t p, uint32_t a) { return (p & 0x00FFFFFFu) | a << 24; }
inline uint32_t Raised(uint32_t w) { return w + (w >> 7); }

// Builds a pixel channel by channel from f(c) (clamped).
template <class F>
uint32_t PerChannel(F f, int channels = 4) {
    uint32_t out = 0;
    for (int c = 0; c < channels; ++c) out |= Clamp(f(c)) << (8 * c);
    return out;
}

// L(x, y, w) = x + floor((y − x) × w / 256).
inline int32_t L(int32_t x, int32_t y, int32_t w) { return x + FloorDiv((y - x) * w, 256); }
inline uint32_t LerpAll(uint32_t x, uint32_t y, uint32_t w) {
    return PerChannel([&](int c) { return L(Ch(x, c), Ch(y, c), int32_t(w)); });
}
inline uint32_t LerpColour(uint32_t x, uint32_t y, uint32_t w, uint32_t alpha) {
    return WithAlpha(LerpAll(x, y, w), alpha);
}
inline uint32_t ScaleAll(uint32_t p, uint32_t w) {
    return PerChannel([&](int c) { return Ch(p, c) * int32_t(w) / 256; });
}
// A colour premultiplied by alpha a, carrying a as its alpha.
inline uint32_t Premultiplied(uint32_t p, uint32_t a) { return WithAlpha(ScaleAll(p, a), a); }

// Straight-alpha over through the over tables at source alpha a.
inline uint32_t OverTables(uint32_t d, uint32_t s, uint32_t a) {
    const uint32_t da = Alpha(d);
    return LerpColour(d, s, StraightOverWeightTable[a][da], StraightOverAlphaTable[a][da]);
}

// Colour min(255, floor(dc × (255 − sa) / 256) + sc), alpha sa.
inline uint32_t PremulOver(uint32_t s, uint32_t d) {
    return WithAlpha(PerChannel([&](int c) { return Ch(d, c) * (255 - Ch(s, 3)) / 256 + Ch(s, c); }, 3), Alpha(s));
}

// PremulOver's colour; alpha t − (t >> 8), t = sa + da − floor(sa × da / 256).
inline uint32_t PremulOverArgb(uint32_t s, uint32_t d) {
    const uint32_t sa = Alpha(s), da = Alpha(d);
    const uint32_t t = sa + da - sa * da / 256;
    return WithAlpha(PremulOver(s, d), t - (t >> 8));
}

// The vector forms' rule on every channel: min(255, sc + dc − floor(dc × sa / 256)).
inline uint32_t PremulOverAllChannels(uint32_t s, uint32_t d) {
    return PerChannel([&](int c) { return Ch(s, c) + Ch(d, c) - Ch(d, c) * Ch(s, 3) / 256; });
}

// top = L(p00, p10, fu), bottom = L(p01, p11, fu), L(top, bottom, fv), weights as given.
inline uint32_t BilinearSample(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fu, uint32_t fv) {
    return LerpAll(LerpAll(p00, p10, fu), LerpAll(p01, p11, fu), fv);
}

// The per-pixel result of each compositing span (unscaled, scaled and affine) from destination
// d, source pixel or sample s and opacity op, as its name says.
namespace span {
using Model = uint32_t (*)(uint32_t d, uint32_t s, uint32_t op);

inline uint32_t Copy(uint32_t, uint32_t s, uint32_t) { return s; }
inline uint32_t CopyKeepAlpha(uint32_t d, uint32_t s, uint32_t) { return WithAlpha(s, Alpha(d)); }
inline uint32_t CopyOpaque(uint32_t, uint32_t s, uint32_t) { return WithAlpha(s, 255); }
inline uint32_t Fade(uint32_t d, uint32_t s, uint32_t op) { return LerpColour(d, s, op, 0); }
inline uint32_t FadeKeepAlpha(uint32_t d, uint32_t s, uint32_t op) { return LerpColour(d, s, op, Alpha(d)); }
inline uint32_t FadeAllChannels(uint32_t d, uint32_t s, uint32_t op) { return LerpAll(d, s, op); }
inline uint32_t FadeRaised(uint32_t d, uint32_t s, uint32_t op) { return LerpAll(d, s, Raised(op)); }
inline uint32_t OpaqueOverOpacity(uint32_t d, uint32_t s, uint32_t op) { return OverTables(d, s, op); }
inline uint32_t AlphaBlend(uint32_t d, uint32_t s, uint32_t) { return LerpColour(d, s, Alpha(s), 0); }
inline uint32_t AlphaBlendKeepAlpha(uint32_t d, uint32_t s, uint32_t) { return LerpColour(d, s, Alpha(s), Alpha(d)); }
inline uint32_t AlphaBlendAllChannels(uint32_t d, uint32_t s, uint32_t) { return LerpAll(d, s, Alpha(s)); }
inline uint32_t AlphaBlendOpacity(uint32_t d, uint32_t s, uint32_t op) {
    return LerpColour(d, s, op * Alpha(s) / 256, 0);
}
inline uint32_t AlphaBlendOpacityKeepAlpha(uint32_t d, uint32_t s, uint32_t op) {
    return LerpColour(d, s, op * Alpha(s) / 256, Alpha(d));
}
inline uint32_t Over(uint32_t d, uint32_t s, uint32_t) { return OverTables(d, s, Alpha(s)); }
inline uint32_t OverOpacity(uint32_t d, uint32_t s, uint32_t op) { return OverTables(d, s, Alpha(s) * op / 256); }
inline uint32_t PremulOver(uint32_t d, uint32_t s, uint32_t) { return kernel_models::PremulOver(s, d); }
inline uint32_t PremulOverKeepAlpha(uint32_t d, uint32_t s, uint32_t) {
    return WithAlpha(kernel_models::PremulOver(s, d), Alpha(d));
}
inline uint32_t PremulOverAll(uint32_t d, uint32_t s, uint32_t) { return PremulOverAllChannels(s, d); }
inline uint32_t PremulOverOpacity(uint32_t d, uint32_t s, uint32_t op) {
    return kernel_models::PremulOver(ScaleAll(s, op), d);
}
inline uint32_t PremulOverRaisedOpacity(uint32_t d, uint32_t s, uint32_t op) {
    return kernel_models::PremulOver(ScaleAll(s, Raised(op)), d);
}
inline uint32_t PremulOverRaisedOpacityAll(uint32_t d, uint32_t s, uint32_t op) {
    return PremulOverAllChannels(ScaleAll(s, Raised(op)), d);
}
inline uint32_t PremulOverOpacityKeepAlpha(uint32_t d, uint32_t s, uint32_t op) {
    return WithAlpha(kernel_models::PremulOver(ScaleAll(s, op), d), Alpha(d));
}
inline uint32_t PremulOverArgb(uint32_t d, uint32_t s, uint32_t) { return kernel_models::PremulOverArgb(s, d); }
inline uint32_t PremulOverArgbOpacity(uint32_t d, uint32_t s, uint32_t op) {
    return kernel_models::PremulOverArgb(ScaleAll(s, op), d);
}
inline uint32_t AlphaOverArgb(uint32_t d, uint32_t s, uint32_t) {
    return kernel_models::PremulOverArgb(Premultiplied(s, Alpha(s)), d);
}
inline uint32_t AlphaOverArgbOpacity(uint32_t d, uint32_t s, uint32_t op) {
    return kernel_models::PremulOverArgb(Premultiplied(s, Alpha(s) * op / 256), d);
}
inline uint32_t OpaqueOverArgbOpacity(uint32_t d, uint32_t s, uint32_t op) {
    return kernel_models::PremulOverArgb(WithAlpha(s, op), d);
}
}  // namespace span

// A model of a whole row: `expected` holds the destination before the call and becomes what
// the kernel must leave; op is the opacity (ignored by the kernels without one); dst is where
// the kernel writes (the vector forms pair pixels by its alignment).
using RowModel =
    std::function<void(uint32_t* expected, const uint32_t* src, int32_t n, uint32_t op, const uint32_t* dst)>;

// The model of an unscaled row kernel (or a vector form, from its MMX rules, pairing
// included) by its entry name, as in "UnscaledSpanBlendMultiplyOpacityKeepAlpha" or
// "UnscaledSpanAlphaBlendMmx" (an AVX2 form, "...Avx2", has its SSE2 form's model); "BltCopyWhole" is the whole-pixel copy of blend type 0. Fails
// the test (and returns an empty model) for an unknown name.
const RowModel& Model(const std::string& entry);
bool HasModel(const std::string& entry);

// The mode names of blend types 16-31, in order.
const char* WeightedModeName(int32_t blendType);

}  // namespace kernel_models
