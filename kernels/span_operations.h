#pragma once
#include <cstdint>

#include "imaging/packed_channels.h"
#include "imaging/premultiplied_ops.h"
#include "kernels/straight_over.h"

// The per-pixel rules of the compositing blend types, shared by the unscaled row kernels and
// the scaled and affine spans: new destination pixel from the destination pixel d and the
// source pixel (or sample) s. Operations with an opacity carry it. Where an operation has a
// KeepAlpha form, Keep chooses between alpha 0 and the destination's alpha.
namespace span_operations {

using packed::AlphaOf;
using packed::kAlpha;
using packed::kColour;

template <bool Keep>
inline uint32_t WithAlpha(uint32_t colour, uint32_t d) {
    return Keep ? colour | (d & kAlpha) : colour;
}

struct Copy {
    uint32_t operator()(uint32_t, uint32_t s) const { return s; }
};

struct CopyKeepAlpha {
    uint32_t operator()(uint32_t d, uint32_t s) const { return WithAlpha<true>(s & kColour, d); }
};

struct CopyOpaque {
    uint32_t operator()(uint32_t, uint32_t s) const { return s | kAlpha; }
};

template <bool Keep>
struct Fade {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return WithAlpha<Keep>(packed::LerpColour(d, s, opacity), d); }
};

// All four channels, by a weight already raised to 0-256.
struct FadeAll {
    uint32_t weight;
    uint32_t operator()(uint32_t d, uint32_t s) const { return packed::LerpPixel(d, s, weight); }
};

template <bool Keep>
struct AlphaBlend {
    uint32_t operator()(uint32_t d, uint32_t s) const {
        return WithAlpha<Keep>(packed::LerpColour(d, s, AlphaOf(s)), d);
    }
};

template <bool Keep>
struct AlphaBlendOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const {
        return WithAlpha<Keep>(packed::LerpColour(d, s, AlphaOf(s) * opacity >> 8), d);
    }
};

struct Over {
    uint32_t operator()(uint32_t d, uint32_t s) const { return StraightOver(d, s, AlphaOf(s)); }
};

struct OverOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return StraightOver(d, s, AlphaOf(s) * opacity >> 8); }
};

// Blend types 1 and 15 treat the source as opaque: its alpha byte is never read.
struct OpaqueOverOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return StraightOver(d, s, opacity); }
};

template <bool Keep>
struct PremulOver {
    uint32_t operator()(uint32_t d, uint32_t s) const {
        return Keep ? premultiplied::BlendPremulOverKeepAlpha(s, d) : premultiplied::BlendPremulOver(s, d);
    }
};

// The source scaled by the opacity on all four channels, then laid over.
template <bool Keep>
struct PremulOverOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return PremulOver<Keep>{}(d, packed::ScalePixel(s, opacity)); }
};

struct PremulOverArgb {
    uint32_t operator()(uint32_t d, uint32_t s) const { return premultiplied::BlendPremulOverArgb(s, d); }
};

struct PremulOverArgbOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const {
        return premultiplied::BlendPremulOverArgb(packed::ScalePixel(s, opacity), d);
    }
};

struct AlphaOverArgb {
    uint32_t operator()(uint32_t d, uint32_t s) const { return premultiplied::BlendAlphaOverArgb(s, 256, d); }
};

struct AlphaOverArgbOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return premultiplied::BlendAlphaOverArgb(s, opacity, d); }
};

// The source colour unscaled, with the opacity as its alpha.
struct OpaqueOverArgbOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const {
        return premultiplied::BlendPremulOverArgb((s & kColour) | opacity << 24, d);
    }
};

}  // namespace span_operations
