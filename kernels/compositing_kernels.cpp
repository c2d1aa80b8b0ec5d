#include "kernels/compositing_kernels.h"

#include "imaging/blend_type.h"
#include "imaging/pixel_rows.h"
#include "kernels/span_operations.h"

using namespace span_operations;
using pixel_rows::ForEachPixel;

void UnscaledSpanFade(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, Fade<false>{opacity});
}

void UnscaledSpanFadeKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, Fade<true>{opacity});
}

void UnscaledSpanCopyOpaque(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, CopyOpaque{});
}

void UnscaledSpanOpaqueOverOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, OpaqueOverOpacity{opacity});
}

void UnscaledSpanAlphaBlend(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, AlphaBlend<false>{});
}

void UnscaledSpanAlphaBlendKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, AlphaBlend<true>{});
}

void UnscaledSpanAlphaBlendOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, AlphaBlendOpacity<false>{opacity});
}

void UnscaledSpanAlphaBlendOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, AlphaBlendOpacity<true>{opacity});
}

void UnscaledSpanOver(uint32_t* dst, const uint32_t* src, int32_t count) { ForEachPixel(dst, src, count, Over{}); }

void UnscaledSpanOverOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, OverOpacity{opacity});
}

void UnscaledSpanPremulOver(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, PremulOver<false>{});
}

void UnscaledSpanPremulOverKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, PremulOver<true>{});
}

void UnscaledSpanPremulOverOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, PremulOverOpacity<false>{opacity});
}

void UnscaledSpanPremulOverOpacityKeepAlpha(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, PremulOverOpacity<true>{opacity});
}

void UnscaledSpanPremulOverArgb(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, PremulOverArgb{});
}

void UnscaledSpanPremulOverArgbOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, PremulOverArgbOpacity{opacity});
}

void UnscaledSpanAlphaOverArgb(uint32_t* dst, const uint32_t* src, int32_t count) {
    ForEachPixel(dst, src, count, AlphaOverArgb{});
}

void UnscaledSpanAlphaOverArgbOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, AlphaOverArgbOpacity{opacity});
}

void UnscaledSpanOpaqueOverArgbOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    ForEachPixel(dst, src, count, OpaqueOverArgbOpacity{opacity});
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
