/*
 * Scales a picture by giving each target pixel a block of the source, the product of one column
 * span and one row span, and storing the mean of that block.
 */
#include "imaging/shrink_bg.h"

#include "imaging/create_bg.h"

namespace {

// The source span [first, last) of target step i of count over extent.
struct Span {
    int32_t first;
    int32_t last;
};
// Each span ends where the next begins, so together they cover the extent without gap or overlap:
// 10 pixels over 3 steps give [0, 3), [3, 6) and [6, 10). The product needs 64 bits, as two 32-bit
// factors can overflow.
Span SpanOf(int32_t i, int32_t count, int32_t extent) {
    return {int32_t(int64_t(i) * extent / count), int32_t(int64_t(i + 1) * extent / count)};
}

uint32_t AverageBlock(const IGBg& source, Span xs, Span ys, bool alpha) {
    const uint32_t* const* rows = source.GetLines();
    const int64_t n = int64_t(xs.last - xs.first) * (ys.last - ys.first);
    // One empty axis is enough to get here. As i is below count, first stays below a positive
    // extent, so there is a pixel to read.
    if (n == 0) return rows[ys.first][xs.first];
    uint64_t sum[4] = {};
    for (int32_t y = ys.first; y < ys.last; ++y)
        for (int32_t x = xs.first; x < xs.last; ++x)
            for (int lane = 0; lane < 4; ++lane) sum[lane] += (rows[y][x] >> (8 * lane)) & 0xFF;
    uint32_t pixel = 0;
    for (int lane = 0; lane < (alpha ? 4 : 3); ++lane) pixel |= uint32_t(sum[lane] / uint64_t(n)) << (8 * lane);
    return pixel;
}

}  // namespace

[[nodiscard]] GResult ShrinkBg(IGBg* source, const GSize* size, ref_ptr<IGBg>* out) {
    if (!source || !size || !out || !source->GetBits() || size->width < 1 || size->height < 1) return kGFail;
    ref_ptr<IGBg> target = CreateBg(size->width, size->height, source->HasAlpha(), 0);
    if (!target || !target->GetBits()) return kGFail;
    const GRect& bounds = *source->GetRect();
    const bool alpha = source->HasAlpha() == 1;
    uint32_t* const* rows = target->GetLines();
    for (int32_t y = 0; y < size->height; ++y) {
        const Span ys = SpanOf(y, size->height, bounds.Height());
        for (int32_t x = 0; x < size->width; ++x)
            rows[y][x] = AverageBlock(*source, SpanOf(x, size->width, bounds.Width()), ys, alpha);
    }
    *out = target;
    return kGOk;
}
