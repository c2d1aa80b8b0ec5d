#include "imaging/fill_pixel_ops.h"
#include "imaging/glib_bg.h"
#include "imaging/pixel_ops.h"

namespace {

template <class Op>
void FillArea(uint32_t* const* rows, const GRect& area, Op op) {
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* d = rows[y];
        for (int32_t x = area.left; x < area.right; ++x) op(d[x]);
    }
}

}  // namespace

GResult GLibBg::FillRect(uint32_t colour, uint32_t opacity, const GRect* rect, const GRect* clip, int32_t type) {
    AssertWritable();
    const uint32_t o = opacity & 0xFF;
    if (o == 0) return kGOk;
    GRect area = rect_;
    if (clip) area = IntersectRect(area, *clip);
    if (rect) area = IntersectRect(area, *rect);
    if (area.IsEmpty()) return kGOk;
    using namespace pixel_ops;
    uint32_t* const* rows = rows_.data();
    if (alpha_ == 1) {
        if (o == 255) FillArea(rows, area, [colour](uint32_t& d) { CopyColourOpaque(d, colour); });
        else FillArea(rows, area, [colour, o](uint32_t& d) { BlendColourArgb(d, colour, o); });
        return kGOk;
    }
    switch (type) {
    case kBgBltNormal:
    case kBgBltSmooth:
        if (o == 255) FillArea(rows, area, [c = colour & 0x00FFFFFFu](uint32_t& d) { d = c; });
        else FillArea(rows, area, [colour, o](uint32_t& d) { FadeColourKeepAlpha(d, colour, o); });
        return kGOk;
    case kBgBltAdditive:
        // At full opacity colour × 255 / 255 is the colour itself: a saturating add.
        FillArea(rows, area, [colour, o](uint32_t& d) { AddColourKeepAlpha(d, colour, o); });
        return kGOk;
    default:
        return kGFail;
    }
}
