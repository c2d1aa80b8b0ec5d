#pragma once
#include <cstdint>

#include "imaging/kernel_lookup_tables.h"
#include "kernels/pixel_arithmetic.h"

// The per-pixel operations of the scaled and affine spans: new destination pixel from the
// destination pixel d and the source sample s. Operations with an opacity carry it. Where an
// operation has a KeepAlpha form, Keep chooses between alpha 0 and the destination's alpha.
namespace span_operations {

using namespace pixel_arithmetic;

template <bool Keep>
inline uint32_t WithAlpha(uint32_t colour, uint32_t d) {
    return Keep ? (colour & kColour) | (d & kAlpha) : colour & kColour;
}

// Colour L(d, s, W) and alpha A of straight-alpha over, for a source alpha a.
inline uint32_t OverByTables(uint32_t d, uint32_t s, uint32_t a) {
    const uint32_t da = AlphaOf(d);
    return (Lerp(d, s, StraightOverWeightTable[a][da]) & kColour) | uint32_t(StraightOverAlphaTable[a][da]) << 24;
}

struct Copy {
    uint32_t operator()(uint32_t, uint32_t s) const { return s; }
};

struct CopyKeepAlpha {
    uint32_t operator()(uint32_t d, uint32_t s) const { return WithAlpha<true>(s, d); }
};

struct CopyOpaque {
    uint32_t operator()(uint32_t, uint32_t s) const { return s | kAlpha; }
};

template <bool Keep>
struct Fade {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return WithAlpha<Keep>(Lerp(d, s, opacity), d); }
};

// All four channels, by a weight already raised to 0-256.
struct FadeAll {
    uint32_t weight;
    uint32_t operator()(uint32_t d, uint32_t s) const { return Lerp(d, s, weight); }
};

template <bool Keep>
struct AlphaBlend {
    uint32_t operator()(uint32_t d, uint32_t s) const { return WithAlpha<Keep>(Lerp(d, s, AlphaOf(s)), d); }
};

template <bool Keep>
struct AlphaBlendOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const {
        return WithAlpha<Keep>(Lerp(d, s, opacity * AlphaOf(s) >> 8), d);
    }
};

struct Over {
    uint32_t operator()(uint32_t d, uint32_t s) const { return OverByTables(d, s, AlphaOf(s)); }
};

struct OverOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return OverByTables(d, s, AlphaOf(s) * opacity >> 8); }
};

// Blend types 1 and 15 treat the source as opaque: its alpha byte is never read.
struct OpaqueOverOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return OverByTables(d, s, opacity); }
};

template <bool Keep>
struct PremulOver {
    uint32_t operator()(uint32_t d, uint32_t s) const {
        const uint32_t r = BlendPremulOver(s, d);
        return Keep ? WithAlpha<true>(r, d) : r;
    }
};

// The source scaled by the opacity on all four channels, then laid over.
template <bool Keep>
struct PremulOverOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return PremulOver<Keep>{}(d, Scale(s, opacity)); }
};

struct PremulOverArgb {
    uint32_t operator()(uint32_t d, uint32_t s) const { return BlendPremulOverArgb(s, d); }
};

struct PremulOverArgbOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return BlendPremulOverArgb(Scale(s, opacity), d); }
};

struct AlphaOverArgb {
    uint32_t operator()(uint32_t d, uint32_t s) const {
        return BlendPremulOverArgb((Scale(s, AlphaOf(s)) & kColour) | (s & kAlpha), d);
    }
};

struct AlphaOverArgbOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return BlendAlphaOverArgb(s, opacity, d); }
};

// The source colour unscaled, with the opacity as its alpha.
struct OpaqueOverArgbOpacity {
    uint32_t opacity;
    uint32_t operator()(uint32_t d, uint32_t s) const { return BlendPremulOverArgb((s & kColour) | opacity << 24, d); }
};

}  // namespace span_operations
