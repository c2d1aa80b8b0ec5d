#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/blt_clip_info.h"

// The two nearest-neighbour scaled walks of the block transfers. Both run a Bresenham-style
// error per axis (the x error restarts every row, the y error runs on from row to row):
// AdvanceThenSample steps on the error before taking a sample (transfers onto a destination
// with alpha), SampleThenAdvance after it (onto a destination without alpha, the tone
// transfer and the alpha fill).
enum class ScaledWalk { AdvanceThenSample, SampleThenAdvance };

// The source positions of a scaled walk along one axis, one per destination pixel, from the
// record's start, error, step and remainder terms; the walk never passes below `limit`
// (the clipped source edge), so the sequence may come out shorter than count.
std::vector<int32_t> NearestPositions(int32_t count, int32_t start, int32_t error, int32_t step, int32_t remainder,
                                      int32_t extent, int32_t limit, ScaledWalk walk);

// Runs rowOp(destination pixels, source samples, count) for every destination row of a
// clipped transfer. Unscaled transfers pass the source row itself; scaled ones pass the
// row's nearest samples gathered into one contiguous buffer, so the same row operations
// serve both. Rows are given by the two images' row tables.
template <class RowOp>
void WalkBlt(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows, ScaledWalk walk,
             RowOp&& rowOp) {
    const GRect& d = info.dst;
    const GRect& s = info.src;
    if (info.unscaled) {
        const int32_t n = d.right - d.left;
        for (int32_t y = d.top, sy = s.top; y < d.bottom; ++y, ++sy) rowOp(dstRows[y] + d.left, srcRows[sy] + s.left, n);
        return;
    }
    const std::vector<int32_t> columns = NearestPositions(d.right - d.left, s.left, info.xError, info.xStep,
                                                          info.xRemainder, info.dstWidth, s.right, walk);
    const std::vector<int32_t> rows = NearestPositions(d.bottom - d.top, s.top, info.yError, info.yStep,
                                                       info.yRemainder, info.dstHeight, s.bottom, walk);
    const int32_t n = static_cast<int32_t>(columns.size());
    std::vector<uint32_t> samples(columns.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const uint32_t* srcRow = srcRows[rows[r]];
        for (int32_t i = 0; i < n; ++i) samples[i] = srcRow[columns[i]];
        rowOp(dstRows[d.top + int32_t(r)] + d.left, samples.data(), n);
    }
}

// The walk of a plain copy: the nearest samples go straight into the destination rows, and a
// source row taken again for the next destination row is copied from the row just written.
void CopyBlt(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows, ScaledWalk walk);
