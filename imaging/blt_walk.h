#pragma once
#include <cstdint>
#include <vector>

#include "imaging/blt_clip_info.h"

// The walks of the block transfers: unscaled, and the two nearest-neighbour scaled walks.
// Both scaled walks run a Bresenham-style error per axis (the x error restarts every row,
// the y error runs on from row to row): AdvanceThenSample steps on the error before taking
// a sample (transfers onto a destination with alpha), SampleThenAdvance after it (onto a
// destination without alpha, the tone transfer and the alpha fill).
//
// An image may be drawn into itself: every walk gives what the source held before the call,
// as BltCopy does. Unscaled rows go bottom-up when the source lies above the destination, and
// a row that overlaps itself goes through a small buffer in the direction that reads each
// pixel before it is written; a scaled walk over its own source reads from a copy of it.
enum class ScaledWalk { AdvanceThenSample, SampleThenAdvance };

// One axis of a scaled walk. At every step the error gains the remainder and, on reaching
// 0, the position gains one pixel more and the error loses the extent. The remainder is
// below the extent, so that happens at most once a step, and the count of extra pixels up to
// any step has a closed form: any pixel's place is found without walking up to it.
class NearestAxis {
public:
    NearestAxis(int32_t start, int32_t error, int32_t step, int32_t remainder, int32_t extent, ScaledWalk walk)
        : start_(start), error_(error), step_(step), remainder_(remainder), extent_(extent), walk_(walk) {}

    // The walk's state on reaching destination pixel i: where it stands and its error.
    struct Cursor {
        int64_t position;
        int64_t error;
    };
    Cursor At(int32_t i) const {
        const int64_t sum = error_ + int64_t(i) * remainder_;
        const int64_t extra = sum >= 0 ? sum / extent_ + 1 : 0;
        return {start_ + int64_t(i) * step_ + extra, sum - extra * extent_};
    }
    // The source position of the pixel at the cursor, moving the cursor to the next pixel.
    int32_t Take(Cursor& c) const {
        if (walk_ == ScaledWalk::AdvanceThenSample) Carry(c);
        const int32_t position = static_cast<int32_t>(c.position);
        c.position += step_;
        if (walk_ == ScaledWalk::SampleThenAdvance) Carry(c);
        return position;
    }
    // How many of the first count pixels sample below limit; positions never fall.
    int32_t CountBelow(int32_t count, int32_t limit) const;

private:
    void Carry(Cursor& c) const {
        c.error += remainder_;
        if (c.error >= 0) {
            ++c.position;
            c.error -= extent_;
        }
    }

    int64_t start_;
    int64_t error_;
    int64_t step_;
    int64_t remainder_;
    int64_t extent_;
    ScaledWalk walk_;
};

namespace blt_walk {

// Pixels per piece of a row handled through a stack buffer.
inline constexpr int32_t kChunk = 1024;

// out[i] = srcRow[columns[i]] for i below n.
void GatherColumns(uint32_t* out, const uint32_t* srcRow, const int32_t* columns, int32_t n);

// True when the two rectangles' pixels share memory: an image drawn into itself.
bool SharesMemory(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows);

// A copy of the source rectangle of a scaled walk, with the record moved onto it.
class SourceCopy {
public:
    SourceCopy(const BltClipInfo& info, const uint32_t* const* srcRows);
    const BltClipInfo& Info() const { return info_; }
    const uint32_t* const* Rows() const { return rows_.data(); }

private:
    BltClipInfo info_;
    std::vector<uint32_t> pixels_;
    std::vector<const uint32_t*> rows_;
};

// rowOp(destination, source, count) over every row of an unscaled transfer, in the order
// that keeps an image drawn into itself intact.
template <class RowOp>
void Unscaled(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows, RowOp&& rowOp) {
    const GRect& d = info.dst;
    const GRect& s = info.src;
    const int32_t n = d.right - d.left;
    const int32_t rows = d.bottom - d.top;
    const bool shared = SharesMemory(info, dstRows, srcRows);
    // Inside one image with the destination below the source: bottom row first.
    const bool upward = shared && s.top < d.top;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t r = upward ? rows - 1 - i : i;
        uint32_t* out = dstRows[d.top + r] + d.left;
        const uint32_t* in = srcRows[s.top + r] + s.left;
        if (!shared || s.top != d.top) {
            rowOp(out, in, n);
            continue;
        }
        // The row overlaps itself: pieces from the end when it moves right, so no source
        // pixel is written over before it is read.
        uint32_t piece[kChunk];
        const bool backward = out > in;
        for (int32_t done = 0; done < n; done += kChunk) {
            const int32_t m = n - done < kChunk ? n - done : kChunk;
            const int32_t at = backward ? n - done - m : done;
            for (int32_t j = 0; j < m; ++j) piece[j] = in[at + j];
            rowOp(out + at, piece, m);
        }
    }
}

// rowOp(destination, source row, columns, count) over every row of a scaled transfer in
// pieces of at most kChunk pixels; columns are the source columns of the piece's pixels.
// The images must not share memory.
template <class RowOp>
void Scaled(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows, ScaledWalk walk,
            RowOp&& rowOp) {
    const GRect& d = info.dst;
    const GRect& s = info.src;
    const NearestAxis xAxis(s.left, info.xError, info.xStep, info.xRemainder, info.dstWidth, walk);
    const NearestAxis yAxis(s.top, info.yError, info.yStep, info.yRemainder, info.dstHeight, walk);
    const int32_t n = xAxis.CountBelow(d.right - d.left, s.right);
    const int32_t rows = yAxis.CountBelow(d.bottom - d.top, s.bottom);
    int32_t columns[kChunk];
    for (int32_t done = 0; done < n; done += kChunk) {
        const int32_t m = n - done < kChunk ? n - done : kChunk;
        NearestAxis::Cursor x = xAxis.At(done);
        for (int32_t i = 0; i < m; ++i) columns[i] = xAxis.Take(x);
        NearestAxis::Cursor y = yAxis.At(0);
        for (int32_t r = 0; r < rows; ++r) rowOp(r, dstRows[d.top + r] + d.left + done, srcRows[yAxis.Take(y)], columns, m);
    }
}

}  // namespace blt_walk

// Runs rowOp(destination pixels, source pixels, count) for every destination row of a
// clipped transfer. Unscaled transfers pass the source row itself; scaled ones pass the
// row's nearest samples gathered into one contiguous buffer, so the same row operations
// serve both. Rows are given by the two images' row tables.
template <class RowOp>
void WalkBlt(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows, ScaledWalk walk,
             RowOp&& rowOp) {
    if (info.unscaled) {
        blt_walk::Unscaled(info, dstRows, srcRows, rowOp);
        return;
    }
    const auto sampled = [&rowOp](int32_t, uint32_t* out, const uint32_t* srcRow, const int32_t* columns, int32_t n) {
        uint32_t samples[blt_walk::kChunk];
        blt_walk::GatherColumns(samples, srcRow, columns, n);
        rowOp(out, samples, n);
    };
    if (blt_walk::SharesMemory(info, dstRows, srcRows)) {
        const blt_walk::SourceCopy copy(info, srcRows);
        blt_walk::Scaled(copy.Info(), dstRows, copy.Rows(), walk, sampled);
    } else {
        blt_walk::Scaled(info, dstRows, srcRows, walk, sampled);
    }
}

// The walk of a plain copy: rows contiguous in both images go in one piece, the nearest
// samples go straight into the destination rows, and a source row taken again for the next
// destination row is copied from the row just written.
void CopyBlt(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows, ScaledWalk walk);
