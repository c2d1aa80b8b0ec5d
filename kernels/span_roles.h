#pragma once
#include "imaging/blend_type.h"

// Which span serves which blend type, opacity and destination mode: the one selection that
// the scaled and the affine spans share. A span set names one family's 25 spans (its plain
// forms, or those with some replaced by vector forms); the assignment puts them in the slots.
template <class Nearest, class NearestOpacity, class Bilinear, class BilinearOpacity>
struct SpanSet {
    Nearest copy, copyKeepAlpha, copyOpaque, alphaBlend, alphaBlendKeepAlpha, over, premulOver, premulOverKeepAlpha,
        premulOverArgb, alphaOverArgb;
    NearestOpacity fade, fadeKeepAlpha, opaqueOverOpacity, alphaBlendOpacity, alphaBlendOpacityKeepAlpha, overOpacity,
        premulOverOpacity, premulOverOpacityKeepAlpha, premulOverArgbOpacity, alphaOverArgbOpacity,
        opaqueOverArgbOpacity;
    Bilinear copyBilinear, premulOverBilinear;
    BilinearOpacity fadeBilinear, premulOverBilinearOpacity;
};

// Slots is ScaledSpanSlots or AffineSpanSlots: nearest and nearestOpacity indexed by
// destination mode, bilinear forms for destinations without alpha.
template <class Slots, class Set>
void AssignSpansByBlendType(Slots (&slots)[kBlendTypeCount], const Set& set) {
    auto both = [](auto (&pair)[2], auto span) { pair[0] = pair[1] = span; };
    Slots& copy = slots[kBlendCopy];
    copy.nearest[0] = set.copy;
    copy.nearest[1] = set.copyKeepAlpha;
    copy.nearestOpacity[0] = set.fade;
    copy.nearestOpacity[1] = set.fadeKeepAlpha;
    copy.bilinear = set.copyBilinear;
    copy.bilinearOpacity = set.fadeBilinear;

    both(slots[kBlendOpaqueCopy].nearest, set.copyOpaque);
    both(slots[kBlendOpaqueCopy].nearestOpacity, set.opaqueOverOpacity);

    Slots& alpha = slots[kBlendAlpha];
    alpha.nearest[0] = set.alphaBlend;
    alpha.nearest[1] = set.alphaBlendKeepAlpha;
    alpha.nearestOpacity[0] = set.alphaBlendOpacity;
    alpha.nearestOpacity[1] = set.alphaBlendOpacityKeepAlpha;

    both(slots[kBlendOverArgb].nearest, set.over);
    both(slots[kBlendOverArgb].nearestOpacity, set.overOpacity);

    Slots& premul = slots[kBlendPremulOver];
    premul.nearest[0] = set.premulOver;
    premul.nearest[1] = set.premulOverKeepAlpha;
    premul.nearestOpacity[0] = set.premulOverOpacity;
    premul.nearestOpacity[1] = set.premulOverOpacityKeepAlpha;
    premul.bilinear = set.premulOverBilinear;
    premul.bilinearOpacity = set.premulOverBilinearOpacity;

    both(slots[kBlendPremulOverArgb].nearest, set.premulOverArgb);
    both(slots[kBlendPremulOverArgb].nearestOpacity, set.premulOverArgbOpacity);
    both(slots[kBlendAlphaOverArgb].nearest, set.alphaOverArgb);
    both(slots[kBlendAlphaOverArgb].nearestOpacity, set.alphaOverArgbOpacity);
    both(slots[kBlendOpaqueOverArgb].nearest, set.copyOpaque);
    both(slots[kBlendOpaqueOverArgb].nearestOpacity, set.opaqueOverArgbOpacity);
}
