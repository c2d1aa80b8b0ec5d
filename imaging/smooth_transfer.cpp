#include <algorithm>
#include <utility>
#include <vector>

#include "imaging/glib_bg.h"
#include "imaging/smooth_clip.h"
#include "imaging/smooth_spans.h"

namespace {

// Source index of walk position v along one axis: mirrored axes count back from the far edge
// of the source rectangle; every index is kept inside the source image, so the samples right
// of its last column and below its last row repeat that column or row.
struct AxisMap {
    int64_t mirrorBase;  // source.lo + source.hi − 1 when mirrored
    bool mirror;
    int64_t limit;       // source image extent

    int32_t operator()(int64_t v) const {
        const int64_t real = mirror ? mirrorBase - v : v;
        return int32_t(std::clamp<int64_t>(real, 0, limit - 1));
    }
};

// The per-column samples of every row: position k samples one fractional step after the
// start, x + fraction + k × step, as the walk's error term does.
std::vector<SmoothColumn> SampleColumns(const SmoothClipInfo& info, const AxisMap& map) {
    std::vector<SmoothColumn> columns(size_t(info.dst.right - info.dst.left));
    int64_t position = info.x + (info.xStep & 0xFFFF);
    for (SmoothColumn& c : columns) {
        const int64_t v = position >> 16;
        c = SmoothColumn{map(v), map(v + 1), uint32_t(position >> 8) & 0xFF};
        position += info.xStep;
    }
    return columns;
}

// Source rows interpolated horizontally, kept for the next destination rows: a magnified
// row pair serves several destination rows, and one row's lower row is the next one's upper.
class HorizontalRowCache {
public:
    HorizontalRowCache(const uint32_t* const* rows, const std::vector<SmoothColumn>& columns, SmoothHorizontalRow fill)
        : rows_(rows), columns_(columns), fill_(fill) {
        for (Slot& s : slots_) s.pixels.resize(columns.size());
    }

    // The interpolated rows for the two source rows, computed when not held already.
    std::pair<const SmoothLanes*, const SmoothLanes*> Get(int32_t upper, int32_t lower) {
        const Slot* top = Find(upper);
        const Slot* bottom = Find(lower);
        if (!top) top = Fill(upper, bottom);
        if (!bottom) bottom = Fill(lower, top);
        return {top->pixels.data(), bottom->pixels.data()};
    }

private:
    struct Slot {
        int32_t row = -1;
        std::vector<SmoothLanes> pixels;
    };

    const Slot* Find(int32_t row) const {
        for (const Slot& s : slots_)
            if (s.row == row) return &s;
        return nullptr;
    }

    const Slot* Fill(int32_t row, const Slot* keep) {
        Slot& s = &slots_[0] == keep ? slots_[1] : slots_[0];
        fill_(s.pixels.data(), int32_t(columns_.size()), rows_[row], columns_.data());
        s.row = row;
        return &s;
    }

    const uint32_t* const* rows_;
    const std::vector<SmoothColumn>& columns_;
    SmoothHorizontalRow fill_;
    Slot slots_[2];
};

}  // namespace

GResult GLibBg::BltSmooth(IGBg* source, int32_t x, int32_t y, uint32_t opacity, const GRect* srcRect,
                          const GSize* size, const GRect* clip) {
    AssertWritable();
    opacity &= 0xFF;
    if (opacity == 0 || !source || !bits_ || !source->GetBits()) return kGOk;
    const GRect& srcBounds = *source->GetRect();
    SmoothClipInfo info;
    if (!ClipSmooth(info, x, y, srcRect ? *srcRect : srcBounds, srcBounds, size ? *size : allocatedSize_,
                    clip ? *clip : rect_, rect_))
        return kGOk;
    if (info.unscaled) return BltNormal(source, x, y, uint8_t(opacity), srcRect, size, clip);

    const GRect& s = info.source;
    const AxisMap mapX{int64_t(s.left) + s.right - 1, info.mirrorX, srcBounds.right};
    const AxisMap mapY{int64_t(s.top) + s.bottom - 1, info.mirrorY, srcBounds.bottom};
    const std::vector<SmoothColumn> columns = SampleColumns(info, mapX);
    const SmoothKernels& kernels = SelectSmoothKernels();
    const uint32_t* const* srcRows = source->GetLines();
    const int32_t count = int32_t(columns.size());
    const bool srcAlpha = source->HasAlpha() != 0;
    const SmoothOverSpan over = opacity == 255 ? kernels.over : kernels.overOpacity;
    const SmoothVerticalRow vertical = opacity == 255 ? kernels.vertical : kernels.verticalBlend;
    HorizontalRowCache cache(srcRows, columns, kernels.horizontal);

    // The vertical walk keeps its error term row by row. Its lower row must not pass the far
    // edge of the source image: when the upper row reaches that edge, the previous row's
    // upper row serves as both rows, and the walk moves on from it.
    const int64_t lastRow = info.mirrorY ? mapY.mirrorBase : int64_t(srcBounds.bottom) - 1;
    const int64_t yWhole = info.yStep >> 16;
    const int64_t yFraction = info.yStep & 0xFFFF;
    int64_t upper = info.y >> 16;
    int64_t error = (info.y & 0xFFFF) - 65536;
    int64_t previous = upper;
    for (int32_t row = info.dst.top; row < info.dst.bottom; ++row) {
        error += yFraction;
        if (error >= 0) {
            ++upper;
            error -= 65536;
        }
        int64_t lower = upper + 1;
        if (upper >= lastRow) upper = lower = previous;
        const uint32_t fy = uint32_t(error >> 8) & 0xFF;
        uint32_t* dst = rows_[row] + info.dst.left;
        if (srcAlpha) {
            over(dst, count, srcRows[mapY(upper)], srcRows[mapY(lower)], columns.data(), fy, opacity);
        } else {
            const auto [top, bottom] = cache.Get(mapY(upper), mapY(lower));
            vertical(dst, count, top, bottom, fy, opacity);
        }
        previous = upper;
        upper += yWhole;
    }
    return kGOk;
}
