/*
 * Supplies the non-template parts of the block transfers and the plain copy built on them. CopyBlt
 * moves an unscaled transfer as one block or row by row; a scaled one gets its rows and columns
 * from blt_walk::Scaled and gathers pixels straight into the destination. When the rectangles may
 * share memory, the scaled path first takes a SourceCopy, because a pixel already written could
 * otherwise be sampled later.
 */
#include "imaging/blt_walk.h"

#include <emmintrin.h>

#include <cstring>

int32_t NearestAxis::CountBelow(int32_t count, int32_t limit) const {
    if (count <= 0 || At(count - 1).position < limit) return count > 0 ? count : 0;
    // Binary search for the first pixel at or past the limit: pixels before below sample under the
    // limit, and the one at above does not.
    int32_t below = 0;
    int32_t above = count - 1;  // At(above) is not below the limit
    while (above - below > 0) {
        const int32_t middle = below + (above - below) / 2;
        if (At(middle).position < limit) below = middle + 1;
        else above = middle;
    }
    return below;
}

namespace blt_walk {

namespace {

struct Span {
    uintptr_t first;
    uintptr_t end;
};

// The memory from the first pixel of a rectangle to just past its last one.
Span SpanOf(const uint32_t* const* rows, const GRect& r) {
    // Row bottom - 1 is looked up, so the rectangle must hold at least one row.
    return {reinterpret_cast<uintptr_t>(rows[r.top] + r.left), reinterpret_cast<uintptr_t>(rows[r.bottom - 1] + r.right)};
}

}  // namespace

void GatherColumns(uint32_t* out, const uint32_t* srcRow, const int32_t* columns, int32_t n) {
    int32_t i = 0;
    // Four at a time: the columns read in pairs, the four pixels written as one.
    for (; i + 4 <= n; i += 4) {
        uint64_t low;
        uint64_t high;
        std::memcpy(&low, columns + i, 8);
        std::memcpy(&high, columns + i + 2, 8);
        // x86 is little-endian, so the low half of each 64-bit read is the earlier column.
        const __m128i a = _mm_cvtsi32_si128(int(srcRow[uint32_t(low)]));
        const __m128i b = _mm_cvtsi32_si128(int(srcRow[low >> 32]));
        const __m128i c = _mm_cvtsi32_si128(int(srcRow[uint32_t(high)]));
        const __m128i d = _mm_cvtsi32_si128(int(srcRow[high >> 32]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_unpacklo_epi64(_mm_unpacklo_epi32(a, b), _mm_unpacklo_epi32(c, d)));
    }
    for (; i < n; ++i) out[i] = srcRow[columns[i]];
}

bool SharesMemory(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows) {
    const Span d = SpanOf(dstRows, info.dst);
    const Span s = SpanOf(srcRows, info.src);
    // The spans include the gaps between rows, so two rectangles side by side in one image can
    // also count as shared; that costs extra copying but does not change the result.
    return d.first < s.end && s.first < d.end;
}

SourceCopy::SourceCopy(const BltClipInfo& info, const uint32_t* const* srcRows) : info_(info) {
    const GRect& s = info.src;
    const int32_t w = s.right - s.left;
    const int32_t h = s.bottom - s.top;
    pixels_.resize(size_t(w) * size_t(h));
    rows_.resize(size_t(h));
    for (int32_t y = 0; y < h; ++y) {
        rows_[size_t(y)] = pixels_.data() + size_t(y) * size_t(w);
        std::memcpy(pixels_.data() + size_t(y) * size_t(w), srcRows[s.top + y] + s.left, size_t(w) * 4);
    }
    // The walk counts from src.left and src.top, so moving the rectangle to the origin leaves the
    // steps and error terms valid.
    info_.src = {0, 0, w, h};
}

}  // namespace blt_walk

void CopyBlt(const BltClipInfo& info, uint32_t* const* dstRows, const uint32_t* const* srcRows, ScaledWalk walk) {
    const GRect& d = info.dst;
    const GRect& s = info.src;
    if (info.unscaled) {
        const int32_t n = d.right - d.left;
        const int32_t rows = d.bottom - d.top;
        // Rows that follow one another without gaps in both images (whole-width rows) are one
        // block of memory.
        const bool contiguous = rows == 1 || (dstRows[d.top + 1] - dstRows[d.top] == n &&
                                              srcRows[s.top + 1] - srcRows[s.top] == n);
        if (contiguous) {
            std::memmove(dstRows[d.top] + d.left, srcRows[s.top] + s.left, size_t(n) * size_t(rows) * 4);
            return;
        }
        blt_walk::Unscaled(info, dstRows, srcRows, [](uint32_t* out, const uint32_t* in, int32_t count) {
            std::memmove(out, in, size_t(count) * 4);
        });
        return;
    }
    auto copyRow = [previousIn = static_cast<const uint32_t*>(nullptr), previousOut = static_cast<uint32_t*>(nullptr)](
                             int32_t r, uint32_t* out, const uint32_t* srcRow, const int32_t* columns, int32_t n) mutable {
        // Scaled counts rows from 0 again for each piece of columns, so at r = 0 the previous
        // output belongs to other columns and cannot be reused. With AdvanceThenSample, 2 source
        // rows on 4 unclipped destination rows sample 0, 0, 1, 1, so the second and fourth rows
        // are copies.
        if (r > 0 && srcRow == previousIn) {
            std::memcpy(out, previousOut, size_t(n) * 4);
        } else {
            blt_walk::GatherColumns(out, srcRow, columns, n);
        }
        previousIn = srcRow;
        previousOut = out;
    };
    if (blt_walk::SharesMemory(info, dstRows, srcRows)) {
        const blt_walk::SourceCopy copy(info, srcRows);
        blt_walk::Scaled(copy.Info(), dstRows, copy.Rows(), walk, copyRow);
    } else {
        blt_walk::Scaled(info, dstRows, srcRows, walk, copyRow);
    }
}
