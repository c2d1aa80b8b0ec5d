/*
 * Paints one colour through the alpha of a stencil image. A stencil without alpha is accepted only
 * when its user data is -1, and then becomes a plain rectangle fill; other such stencils are
 * refused with an error. Stencils with alpha are clipped and blended row by row.
 */
#include "foundation/error_report.h"
#include "imaging/blt_walk.h"
#include "imaging/clamp_int32.h"
#include "imaging/glib_bg.h"

namespace {

// One row of the alpha-stencil fill: weight k = A × o / 256 from the stencil's alpha A; each
// colour byte becomes min(255, c × k / 256 + d × (256 − k) / 256) and the fourth byte 0.
void AlphaStencilRow(uint32_t* dst, const uint32_t* stencil, int32_t count, uint32_t colour, uint32_t opacity) {
    for (int32_t i = 0; i < count; ++i) {
        // With both inputs at most 255, k peaks at 65025 / 256 = 254, so 256 - k stays positive
        // and a trace of the destination remains even at full strength.
        const uint32_t k = ((stencil[i] >> 24) * opacity) >> 8;
        uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t c = ((((colour >> shift) & 0xFF) * k) >> 8) + ((((dst[i] >> shift) & 0xFF) * (256 - k)) >> 8);
            out |= (c > 255 ? 255 : c) << shift;
        }
        dst[i] = out;
    }
}

}  // namespace

GResult GLibBg::FillAlpha(IGBg* stencil, int32_t x, int32_t y, uint32_t colour, uint32_t opacity,
                          const GRect* stencilRect, const GSize* size, const GRect* clip) {
    AssertWritable();
    if (!stencil) return kGFail;
    if (!stencil->HasAlpha()) {
        if (stencil->GetUserData() != -1) {
            ReportError("FillAlpha:Can't use  this method");
            return kGFail;
        }
        GSize extent = size ? *size : GSize{};
        if (!size) (void)stencil->GetSize(&extent.width, &extent.height);  // optional
        // The edges are summed in 64 bits and then clamped, so a far-off position cannot overflow.
        // The stencil rectangle plays no part in this branch.
        const GRect placed{x, y, ClampToInt32(int64_t(x) + extent.width), ClampToInt32(int64_t(y) + extent.height)};
        return FillRect(colour, opacity, &placed, clip, kBgBltNormal);
    }
    // Only the low byte counts: an opacity of 256 becomes 0 and draws nothing.
    const uint32_t o = opacity & 0xFF;
    if (o == 0 || !bits_ || !stencil->GetBits()) return kGOk;
    const GRect& bounds = *stencil->GetRect();
    if (!ClipBltNearest(clipInfo_, x, y, stencilRect ? *stencilRect : bounds, bounds, size, clip ? *clip : rect_,
                        rect_))
        return kGOk;
    WalkBlt(clipInfo_, rows_.data(), stencil->GetLines(), ScaledWalk::SampleThenAdvance,
            [colour, o](uint32_t* d, const uint32_t* s, int32_t n) { AlphaStencilRow(d, s, n, colour, o); });
    return kGOk;
}
