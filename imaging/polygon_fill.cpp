/*
 * Fills a quadrilateral with one colour. FillPolygon settles the edge cases and picks the pixel
 * operation, and FillQuad applies it to each span's pixels.
 */
#include "imaging/fill_pixel_ops.h"
#include "imaging/glib_bg.h"
#include "imaging/pixel_ops.h"
#include "imaging/quad_rasteriser.h"

namespace {

// Rows are indexed unchecked, so clip must lie inside the image. The null argument means there is
// no source picture to sample.
template <class Op>
void FillQuad(const GPoint corners[4], const GRect& clip, uint32_t* const* rows, Op op) {
    ForEachQuadSpan(corners, nullptr, clip, [&](const QuadSpan& s) {
        uint32_t* d = rows[s.y] + s.x;
        for (int32_t i = 0; i < s.count; ++i) op(d[i]);
    });
}

}  // namespace

GResult GLibBg::FillPolygon(const GPoint* corners, uint32_t colour, uint32_t opacity, const GRect* clip,
                            int32_t type) {
    AssertWritable();
    // Only the low byte counts: 256 becomes 0 and succeeds without drawing, even with null corners
    // or an unknown type.
    const uint32_t o = opacity & 0xFF;
    if (o == 0) return kGOk;
    const bool alphaDst = alpha_ == 1;
    if (!alphaDst && type != kBgBltNormal && type != kBgBltAdditive && type != kBgBltSmooth) return kGFail;
    if (!corners) return kGFail;
    if (!bits_) return kGOk;
    // A null clip means the whole image; intersecting with rect_ meets FillQuad's requirement.
    const GRect k = IntersectRect(clip ? *clip : rect_, rect_);
    if (k.IsEmpty()) return kGOk;
    using namespace pixel_ops;
    if (alphaDst) FillQuad(corners, k, rows_.data(), [colour, o](uint32_t& d) { BlendColourArgb(d, colour, o); });
    else if (type == kBgBltAdditive)
        FillQuad(corners, k, rows_.data(), [colour, o](uint32_t& d) { AddColourKeepAlpha(d, colour, o); });
    else FillQuad(corners, k, rows_.data(), [colour, o](uint32_t& d) { FadeColourKeepAlpha(d, colour, o); });
    return kGOk;
}
