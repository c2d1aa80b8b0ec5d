#include "kernels/compositing_kernels.h"

#include "imaging/blend_type.h"
#include "imaging/packed_channels.h"
#include "imaging/premultiplied_ops.h"
#include "kernels/pixel_rows.h"
#include "kernels/straight_over.h"

using packed::kAlpha;
using pixel_rows::ForEachPixel;

namespace {

inline uint32_t Weight(uint32_t s, uint32_t opacity) { return (s >> 24) * opacity >> 8; }

}  // namespace

void UnscaledSpanFade(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) { return packed::LerpColour(d, s, opacity); });
}

void UnscaledSpanFadeKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count,
                 [opacity](uint32_t d, uint32_t s) { return packed::LerpColour(d, s, opacity) | (d & kAlpha); });
}

void UnscaledSpanCopyOpaque(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t, uint32_t s) { return s | kAlpha; });
}

void UnscaledSpanOpaqueOverOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) { return StraightOver(d, s, opacity); });
}

void UnscaledSpanAlphaBlend(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return packed::LerpColour(d, s, s >> 24); });
}

void UnscaledSpanAlphaBlendKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count,
                 [](uint32_t d, uint32_t s) { return packed::LerpColour(d, s, s >> 24) | (d & kAlpha); });
}

void UnscaledSpanAlphaBlendOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count,
                 [opacity](uint32_t d, uint32_t s) { return packed::LerpColour(d, s, Weight(s, opacity)); });
}

void UnscaledSpanAlphaBlendOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return packed::LerpColour(d, s, Weight(s, opacity)) | (d & kAlpha);
    });
}

void UnscaledSpanOver(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return StraightOver(d, s, s >> 24); });
}

void UnscaledSpanOverOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count,
                 [opacity](uint32_t d, uint32_t s) { return StraightOver(d, s, Weight(s, opacity)); });
}

void UnscaledSpanPremulOver(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return premultiplied::BlendPremulOver(s, d); });
}

void UnscaledSpanPremulOverKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return premultiplied::BlendPremulOverKeepAlpha(s, d); });
}

void UnscaledSpanPremulOverOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return premultiplied::BlendPremulOver(packed::ScalePixel(s, opacity), d);
    });
}

void UnscaledSpanPremulOverOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return premultiplied::BlendPremulOverKeepAlpha(packed::ScalePixel(s, opacity), d);
    });
}

void UnscaledSpanPremulOverArgb(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return premultiplied::BlendPremulOverArgb(s, d); });
}

void UnscaledSpanPremulOverArgbOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return premultiplied::BlendPremulOverArgb(packed::ScalePixel(s, opacity), d);
    });
}

void UnscaledSpanAlphaOverArgb(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, [](uint32_t d, uint32_t s) { return premultiplied::BlendAlphaOverArgb(s, 256, d); });
}

void UnscaledSpanAlphaOverArgbOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count,
                 [opacity](uint32_t d, uint32_t s) { return premultiplied::BlendAlphaOverArgb(s, opacity, d); });
}

void UnscaledSpanOpaqueOverArgbOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, [opacity](uint32_t d, uint32_t s) {
        return premultiplied::BlendPremulOverArgb((s & packed::kColour) | opacity << 24, d);
    });
}

void FillCompositingKernels(PixelKernelTable& t) {
    // Type 0 without opacity is BltCopy's whole-row move onto a destination without alpha and
    // imaging's copy row onto one with alpha.
    t.blendRows[kBlendCopy].opacity[0] = UnscaledSpanFade;
    t.blendRows[kBlendCopy].opacity[1] = UnscaledSpanFadeKeepAlpha;
    // Types 1, 3, 12, 14 and 15 compute the alpha, so both destination modes share a kernel.
    t.blendRows[kBlendOpaqueCopy] = {{UnscaledSpanCopyOpaque, UnscaledSpanCopyOpaque},
                                     {UnscaledSpanOpaqueOverOpacity, UnscaledSpanOpaqueOverOpacity}};
    t.blendRows[kBlendAlpha] = {{UnscaledSpanAlphaBlend, UnscaledSpanAlphaBlendKeepAlpha},
                                {UnscaledSpanAlphaBlendOpacity, UnscaledSpanAlphaBlendOpacityKeepAlpha}};
    t.blendRows[kBlendOverArgb] = {{UnscaledSpanOver, UnscaledSpanOver},
                                   {UnscaledSpanOverOpacity, UnscaledSpanOverOpacity}};
    t.blendRows[kBlendPremulOver] = {{UnscaledSpanPremulOver, UnscaledSpanPremulOverKeepAlpha},
                                     {UnscaledSpanPremulOverOpacity, UnscaledSpanPremulOverOpacityKeepAlpha}};
    t.blendRows[kBlendPremulOverArgb] = {{UnscaledSpanPremulOverArgb, UnscaledSpanPremulOverArgb},
                                         {UnscaledSpanPremulOverArgbOpacity, UnscaledSpanPremulOverArgbOpacity}};
    t.blendRows[kBlendAlphaOverArgb] = {{UnscaledSpanAlphaOverArgb, UnscaledSpanAlphaOverArgb},
                                        {UnscaledSpanAlphaOverArgbOpacity, UnscaledSpanAlphaOverArgbOpacity}};
    t.blendRows[kBlendOpaqueOverArgb] = {{UnscaledSpanCopyOpaque, UnscaledSpanCopyOpaque},
                                         {UnscaledSpanOpaqueOverArgbOpacity, UnscaledSpanOpaqueOverArgbOpacity}};
}
