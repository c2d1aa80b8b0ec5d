// GLibBg::Blt: dispatch by type, the normal transfers onto both kinds of destination and the
// overlay transfer through the span dispatcher.
#include <limits>

#include "foundation/error_report.h"
#include "foundation/ref_ptr.h"
#include "imaging/blend_type.h"
#include "imaging/blt_walk.h"
#include "imaging/glib_bg.h"
#include "imaging/pixel_kernel_table.h"
#include "imaging/pixel_ops.h"
#include "imaging/pixel_surface.h"
#include "imaging/span_dispatch.h"

namespace {

// "GLibBg::Blt ソース画像が指定されていません" (no source image given), Shift-JIS.
constexpr char kNoSourceMessage[] =
    "GLibBg::Blt \x83\x5C\x81\x5B\x83\x58\x89\xE6\x91\x9C\x82\xAA\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB9\x82\xF1";

// op takes the destination pixel by reference and updates it in place.
template <class PixelOp>
void ForEachPixel(uint32_t* d, const uint32_t* s, int32_t n, PixelOp op) {
    for (int32_t i = 0; i < n; ++i) op(d[i], s[i]);
}

// Onto a destination with alpha: straight-alpha "over"; scaling walks advance-then-sample.
void TransferNormal(const Surface<PixelARGB>& dst, const Surface<PixelARGB>& src, const BltClipInfo& info,
                    uint32_t opacity) {
    WalkBlt(info, dst.Rows(), src.Rows(), ScaledWalk::AdvanceThenSample,
            [opacity](uint32_t* d, const uint32_t* s, int32_t n) {
                // Opacity is tested once per row rather than per pixel. Zero does not arrive here,
                // since Blt returns before dispatching it.
                if (opacity == 255) ForEachPixel(d, s, n, pixel_ops::BlendPixelArgb);
                else ForEachPixel(d, s, n, [opacity](uint32_t& dp, uint32_t sp) {
                    pixel_ops::BlendPixelArgbOpacity(dp, sp, opacity);
                });
            });
}

void TransferNormal(const Surface<PixelARGB>& dst, const Surface<PixelXRGB>& src, const BltClipInfo& info,
                    uint32_t opacity) {
    WalkBlt(info, dst.Rows(), src.Rows(), ScaledWalk::AdvanceThenSample,
            [opacity](uint32_t* d, const uint32_t* s, int32_t n) {
                if (opacity == 255) ForEachPixel(d, s, n, pixel_ops::CopyColourOpaque);
                else ForEachPixel(d, s, n, [opacity](uint32_t& dp, uint32_t sp) {
                    pixel_ops::BlendColourArgb(dp, sp, opacity);
                });
            });
}

// Onto a destination without alpha: the transfer rows of the kernel table; scaling walks
// sample-then-advance.
void TransferNormal(const Surface<PixelXRGB>& dst, const Surface<PixelARGB>& src, const BltClipInfo& info,
                    uint32_t opacity) {
    const TransferRowSlots& rows = g_pixelKernels.transferRows;
    // Depends on the whole transfer, not on a row, so it is chosen once before the walk. Partial
    // opacity uses a single kernel for both the scaled and unscaled cases.
    const RowKernel opaque = info.unscaled ? rows.alphaBlend : rows.alphaBlendScaled;
    WalkBlt(info, dst.Rows(), src.Rows(), ScaledWalk::SampleThenAdvance,
            [&](uint32_t* d, const uint32_t* s, int32_t n) {
                if (opacity == 255) opaque(d, s, n);
                else rows.alphaBlendOpacity(d, s, n, opacity);
            });
}

void TransferNormal(const Surface<PixelXRGB>& dst, const Surface<PixelXRGB>& src, const BltClipInfo& info,
                    uint32_t opacity) {
    // With no alpha on either side, full opacity leaves nothing to blend, so the rows are simply
    // copied.
    if (opacity == 255) {
        CopyBlt(info, dst.Rows(), src.Rows(), ScaledWalk::SampleThenAdvance);
        return;
    }
    const RowKernelOpacity fade = g_pixelKernels.transferRows.fade;
    WalkBlt(info, dst.Rows(), src.Rows(), ScaledWalk::SampleThenAdvance,
            [&](uint32_t* d, const uint32_t* s, int32_t n) { fade(d, s, n, opacity); });
}

// Joins a compile-time choice to a run-time one: DstPixel fixes the destination kind, HasAlpha
// decides the source kind, and overload resolution then picks one of the four TransferNormal forms
// above.
template <class DstPixel>
void TransferNormalFrom(const Surface<DstPixel>& dst, IGBg& source, const BltClipInfo& info, uint32_t opacity) {
    if (source.HasAlpha()) TransferNormal(dst, Surface<PixelARGB>(source), info, opacity);
    else TransferNormal(dst, Surface<PixelXRGB>(source), info, opacity);
}

KernelSurface KernelSurfaceOf(IGBg& image) {
    return {image.GetBits(), image.GetPitch(), image.GetRect()->right, image.GetRect()->bottom};
}

// x + extent kept inside 32 bits: an edge past the range lies outside every image anyway.
int32_t EdgeAt(int32_t origin, int32_t extent) {
    // Summed in 64 bits first: 2147483600 + 100 would wrap to a negative edge in 32 bits, but here
    // it is held at 2147483647.
    const int64_t edge = int64_t(origin) + extent;
    if (edge > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (edge < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(edge);
}

}  // namespace

// Overlay is dispatched before the destination's alpha is looked at, so both kinds of destination
// support it. For the remaining types, a destination with alpha gets the normal transfer whatever
// was asked; only a destination without alpha reaches the switch.
GResult GLibBg::Blt(IGBg* source, int32_t x, int32_t y, uint32_t opacity, const GRect* srcRect, const GSize* size,
                    const GRect* clip, int32_t type) {
    AssertWritable();
    // The code below dereferences source without another test, so it relies on FatalError not
    // returning.
    if (!source) FatalError("GLibBg", "%s", kNoSourceMessage);
    // Only the low byte is kept: 256 becomes 0 and draws nothing, while 0x1FF becomes 255.
    const uint8_t o = static_cast<uint8_t>(opacity);
    if (o == 0) return kGOk;
    // Both images must hold pixels; an empty one draws nothing.
    if (!bits_ || !source->GetBits()) return kGOk;
    // The overlay and smooth paths read source rows ahead of the rows they write: an image
    // drawn that way into itself is read from a copy. The other paths walk safely in place.
    ref_ptr<GLibBg> copy;
    // Smooth needs the copy only when the destination has no alpha, because otherwise it falls
    // back to BltNormal, which can work in place.
    if (source == this && (type == kBgBltOverlay || (type == kBgBltSmooth && alpha_ != 1))) {
        copy = new GLibBg;
        if (const GResult copied = copy->CopyFrom(this); GFailed(copied)) return copied;
        // source is a plain pointer into copy, so copy is declared outside this block to outlive
        // the transfer.
        source = copy.Get();
    }
    if (type == kBgBltOverlay) return BltOverlay(source, x, y, o, srcRect, size, clip);
    if (alpha_ == 1) return BltNormal(source, x, y, o, srcRect, size, clip);
    switch (type) {
    case kBgBltNormal:
        return BltNormal(source, x, y, o, srcRect, size, clip);
    case kBgBltAdditive:
        // The additive transfer is the tone transfer with A at full and B as the opacity repeated
        // in each colour byte. Opacity 128 gives B = 0x808080, so a source byte of 200 adds 200 ×
        // 128 / 256 = 100.
        return BltTone(source, x, y, 0x00FFFFFFu, uint32_t(o) * 0x010101u, srcRect, size, clip);
    case kBgBltSmooth:
        return BltSmooth(source, x, y, o, srcRect, size, clip);
    default:
        // An unknown type draws nothing yet still reports success.
        return kGOk;
    }
}

GResult GLibBg::BltNormal(IGBg* source, int32_t x, int32_t y, uint8_t opacity, const GRect* srcRect,
                          const GSize* size, const GRect* clip) {
    BltClipInfo info;
    const GRect& srcBounds = *source->GetRect();
    // A missing source rectangle means the whole source, and a missing clip the whole destination.
    // A false result means nothing is left to draw, which counts as success.
    if (!ClipBltNearest(info, x, y, srcRect ? *srcRect : srcBounds, srcBounds, size, clip ? *clip : rect_, rect_))
        return kGOk;
    // Turns the run-time alpha flag into a surface type, which selects the matching set of
    // overloads.
    if (alpha_ == 1) TransferNormalFrom(Surface<PixelARGB>(*this), *source, info, opacity);
    else TransferNormalFrom(Surface<PixelXRGB>(*this), *source, info, opacity);
    return kGOk;
}

GResult GLibBg::BltOverlay(IGBg* source, int32_t x, int32_t y, uint8_t opacity, const GRect* srcRect,
                           const GSize* size, const GRect* clip) {
    // Without a size, the extent comes from this destination's allocated size, not from the source
    // or its rectangle.
    const GSize extent = size ? *size : allocatedSize_;
    const GRect dstRect{x, y, EdgeAt(x, extent.width), EdgeAt(y, extent.height)};
    // dstRect goes in unclipped beside the clip, so the scale still follows the full placement
    // rather than its visible part.
    BltScaled(KernelSurfaceOf(*this), clip ? *clip : rect_, dstRect, KernelSurfaceOf(*source),
              srcRect ? *srcRect : *source->GetRect(), kBlendWeightedOverlay, opacity, alpha_, 0);
    return kGOk;
}
