#include "imaging/blt_walk.h"

#include <cstring>

std::vector<int32_t> NearestPositions(int32_t count, int32_t start, int32_t error, int32_t step, int32_t remainder,
                                      int32_t extent, int32_t limit, ScaledWalk walk) {
    std::vector<int32_t> positions;
    positions.reserve(count > 0 ? size_t(count) : 0);
    int64_t position = start;
    int64_t e = error;
    for (int32_t i = 0; i < count; ++i) {
        if (walk == ScaledWalk::AdvanceThenSample) {
            e += remainder;
            if (e >= 0) {
                ++position;
                e -= extent;
            }
        }
        if (position >= limit) break;
        positions.push_back(static_cast<int32_t>(position));
        position += step;
        if (walk == ScaledWalk::SampleThenAdvance) {
            e += remainder;
            if (e >= 0) {
                ++position;
                e -= extent;
            }
        }
    }
    return positions;
}

void CopyBlt(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows, ScaledWalk walk) {
    const GRect& d = info.dst;
    const GRect& s = info.src;
    if (info.unscaled) {
        const size_t bytes = size_t(d.right - d.left) * 4;
        for (int32_t y = d.top, sy = s.top; y < d.bottom; ++y, ++sy) std::memcpy(dstRows[y] + d.left, srcRows[sy] + s.left, bytes);
        return;
    }
    const std::vector<int32_t> columns = NearestPositions(d.right - d.left, s.left, info.xError, info.xStep,
                                                          info.xRemainder, info.dstWidth, s.right, walk);
    const std::vector<int32_t> rows = NearestPositions(d.bottom - d.top, s.top, info.yError, info.yStep,
                                                       info.yRemainder, info.dstHeight, s.bottom, walk);
    const size_t n = columns.size();
    for (size_t r = 0; r < rows.size(); ++r) {
        uint32_t* out = dstRows[d.top + int32_t(r)] + d.left;
        if (r > 0 && rows[r] == rows[r - 1]) {
            std::memcpy(out, dstRows[d.top + int32_t(r) - 1] + d.left, n * 4);
            continue;
        }
        const uint32_t* srcRow = srcRows[rows[r]];
        for (size_t i = 0; i < n; ++i) out[i] = srcRow[columns[i]];
    }
}
