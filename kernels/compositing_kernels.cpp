/*
 * Turns per-pixel compositing operations into row kernels and files them in the kernel table. Two
 * templates wrap an operation type in a loop over a row, one for operations without opacity and
 * one that builds the operation from it. Each named constant fixes one instantiation, and
 * FillCompositingKernels places these by blend type, opacity and destination mode.
 */
#include "kernels/compositing_kernels.h"

#include "imaging/blend_type.h"
#include "imaging/pixel_rows.h"
#include "kernels/span_operations.h"

using namespace span_operations;

namespace {

// The operation is a type rather than a function pointer, so each instantiation is a distinct
// function with the plain row signature, and its per-pixel call can be inlined.
template <class Operation>
void Row(uint32_t* dst, const uint32_t* src, int32_t count) {
    pixel_rows::ForEachPixel(dst, src, count, Operation{});
}

template <class Operation>
void RowOpacity(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t opacity) {
    // The operation is built once for the row and carries the opacity, so the per-pixel call needs
    // only the destination and source pixels.
    pixel_rows::ForEachPixel(dst, src, count, Operation{opacity});
}

}  // namespace

// The bool argument separates the two destination modes: the true form goes into the slot for a
// destination with alpha.
const RowKernelOpacity UnscaledSpanFade = RowOpacity<Fade<false>>;
const RowKernelOpacity UnscaledSpanFadeKeepAlpha = RowOpacity<Fade<true>>;
const RowKernel UnscaledSpanCopyOpaque = Row<CopyOpaque>;
const RowKernelOpacity UnscaledSpanOpaqueOverOpacity = RowOpacity<OpaqueOverOpacity>;
const RowKernel UnscaledSpanAlphaBlend = Row<AlphaBlend<false>>;
const RowKernel UnscaledSpanAlphaBlendKeepAlpha = Row<AlphaBlend<true>>;
const RowKernelOpacity UnscaledSpanAlphaBlendOpacity = RowOpacity<AlphaBlendOpacity<false>>;
const RowKernelOpacity UnscaledSpanAlphaBlendOpacityKeepAlpha = RowOpacity<AlphaBlendOpacity<true>>;
const RowKernel UnscaledSpanOver = Row<Over>;
const RowKernelOpacity UnscaledSpanOverOpacity = RowOpacity<OverOpacity>;
const RowKernel UnscaledSpanPremulOver = Row<PremulOver<false>>;
const RowKernel UnscaledSpanPremulOverKeepAlpha = Row<PremulOver<true>>;
const RowKernelOpacity UnscaledSpanPremulOverOpacity = RowOpacity<PremulOverOpacity<false>>;
const RowKernelOpacity UnscaledSpanPremulOverOpacityKeepAlpha = RowOpacity<PremulOverOpacity<true>>;
const RowKernel UnscaledSpanPremulOverArgb = Row<PremulOverArgb>;
const RowKernelOpacity UnscaledSpanPremulOverArgbOpacity = RowOpacity<PremulOverArgbOpacity>;
const RowKernel UnscaledSpanAlphaOverArgb = Row<AlphaOverArgb>;
const RowKernelOpacity UnscaledSpanAlphaOverArgbOpacity = RowOpacity<AlphaOverArgbOpacity>;
const RowKernelOpacity UnscaledSpanOpaqueOverArgbOpacity = RowOpacity<OpaqueOverArgbOpacity>;

// Slot 0 of each pair serves a destination without alpha and slot 1 one with alpha. Type 0 is set
// slot by slot because a braced assignment would also overwrite its plain pair, which this
// function leaves alone.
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
    // Without opacity this type uses the same copy kernel as kBlendOpaqueCopy; the two entries
    // differ only in their opacity kernels.
    t.blendRows[kBlendOpaqueOverArgb] = {{UnscaledSpanCopyOpaque, UnscaledSpanCopyOpaque},
                                         {UnscaledSpanOpaqueOverArgbOpacity, UnscaledSpanOpaqueOverArgbOpacity}};
}
