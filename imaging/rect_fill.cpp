/*
 * Fills a rectangle with one colour: the area is cut to the image, the clip and the rectangle in
 * turn, then each row is either overwritten with a finished pixel value or handed to a kernel from
 * g_pixelKernels along with the colour and opacity.
 */
#include <algorithm>

#include "imaging/glib_bg.h"
#include "imaging/pixel_kernel_table.h"

namespace {

void FillArea(uint32_t* const* rows, const GRect& area, uint32_t value) {
    for (int32_t y = area.top; y < area.bottom; ++y) std::fill(rows[y] + area.left, rows[y] + area.right, value);
}

void FillArea(uint32_t* const* rows, const GRect& area, FillKernelOpacity row, uint32_t colour, uint32_t o) {
    for (int32_t y = area.top; y < area.bottom; ++y) row(rows[y] + area.left, area.right - area.left, colour, o);
}

}  // namespace

GResult GLibBg::FillRect(uint32_t colour, uint32_t opacity, const GRect* rect, const GRect* clip, int32_t type) {
    AssertWritable();
    const uint32_t o = opacity & 0xFF;
    // Only the low byte of opacity counts, so 256 draws nothing. This return and the one for an
    // empty area come before type is looked at.
    if (o == 0) return kGOk;
    GRect area = rect_;
    if (clip) area = IntersectRect(area, *clip);
    if (rect) area = IntersectRect(area, *rect);
    if (area.IsEmpty()) return kGOk;
    uint32_t* const* rows = rows_.data();
    const FillRowSlots& fills = g_pixelKernels.fillRows;
    if (alpha_ == 1) {
        // Overwriting stores an opaque pixel: 0x00123456 goes in as 0xFF123456.
        if (o == 255) FillArea(rows, area, colour | 0xFF000000u);
        else FillArea(rows, area, fills.blendArgb, colour, o);
        return kGOk;
    }
    switch (type) {
    case kBgBltNormal:
    case kBgBltSmooth:
        if (o == 255) FillArea(rows, area, colour & 0x00FFFFFFu);
        else FillArea(rows, area, fills.fade, colour, o);
        return kGOk;
    case kBgBltAdditive:
        // At full opacity colour × 255 / 255 is the colour itself: a saturating add.
        FillArea(rows, area, fills.add, colour, o);
        return kGOk;
    default:
        return kGFail;
    }
}
