#include "imaging/quad_rasteriser.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int64_t kOne = int64_t(1) << kQuadFractionBits;
constexpr int64_t kHalf = kOne / 2;

enum Corner { kTL = 0, kTR = 1, kBL = 2, kBR = 3 };
constexpr int kFirstNeighbour[4] = {kTR, kTL, kTL, kTR};
constexpr int kSecondNeighbour[4] = {kBL, kBR, kBR, kBL};
constexpr int kOpposite[4] = {kBR, kBL, kTR, kTL};

// One edge segment: destination x and source position at the centre of each row it spans,
// stepped by per-row increments truncated to the fixed point.
struct Edge {
    int end = 0;
    int64_t top = 0;
    int64_t x = 0, u = 0, v = 0;        // at the segment's start corner
    int64_t dx = 0, du = 0, dv = 0;     // per row

    static int64_t Increment(int64_t from, int64_t to, int64_t rows) {
        return rows > 0 ? ((to - from) * kOne) / rows : 0;
    }

    Edge() = default;
    Edge(const GPoint* dst, const GPoint* src, int from, int to) : end(to), top(dst[from].y) {
        const int64_t rows = int64_t(dst[to].y) - dst[from].y;
        x = dst[from].x * kOne;
        dx = Increment(dst[from].x, dst[to].x, rows);
        if (src) {
            u = src[from].x * kOne;
            v = src[from].y * kOne;
            du = Increment(src[from].x, src[to].x, rows);
            dv = Increment(src[from].y, src[to].y, rows);
        }
    }

    // Values at the centre of row y: the start plus (y − top + 1/2) increments.
    int64_t At(int64_t start, int64_t increment, int64_t y) const {
        return start + (y - top) * increment + increment / 2;
    }
};

// n / d (d > 0) truncated, in 64-bit arithmetic when n fits: the quotient is the same, and
// a 128-bit division costs many times more in the short spans of a fine grid.
int64_t Quotient(__int128 n, int64_t d) {
    const int64_t narrow = int64_t(n);
    return narrow == n ? narrow / d : int64_t(n / d);
}

// Rounds a fixed-point position up to the first pixel whose centre lies at or right of it.
int64_t FirstCentreAtOrAfter(int64_t position) { return (position + kHalf - 1) >> kQuadFractionBits; }

void DrawRow(const Edge& a, const Edge& b, int64_t y, const GRect& clip, QuadSpanSink& sink) {
    const int64_t xa = a.At(a.x, a.dx, y);
    const int64_t xb = b.At(b.x, b.dx, y);
    const int64_t first = std::max<int64_t>(FirstCentreAtOrAfter(xa), clip.left);
    const int64_t end = std::min<int64_t>(FirstCentreAtOrAfter(xb), clip.right);
    if (end <= first) return;
    const int64_t ua = a.At(a.u, a.du, y), va = a.At(a.v, a.dv, y);
    const __int128 du = b.At(b.u, b.du, y) - ua;
    const __int128 dv = b.At(b.v, b.dv, y) - va;
    const int64_t width = xb - xa;
    const __int128 offset = first * kOne + kHalf - xa;  // from edge A to the first centre
    const int32_t count = int32_t(end - first);
    // Two centres inside the span make it wider than a pixel, which bounds the steps; a
    // single pixel needs none.
    const bool steps = count > 1;
    sink.DrawSpan(QuadSpan{int32_t(y), int32_t(first), count, ua + Quotient(offset * du, width),
                           va + Quotient(offset * dv, width), steps ? Quotient(du * kOne, width) : 0,
                           steps ? Quotient(dv * kOne, width) : 0});
}

}  // namespace

void RasteriseQuad(const GPoint dst[4], const GPoint* src, const GRect& clip, QuadSpanSink& sink) {
    int order[4] = {kTL, kTR, kBL, kBR};
    std::stable_sort(std::begin(order), std::end(order), [dst](int i, int j) {
        return dst[i].y != dst[j].y ? dst[i].y < dst[j].y : dst[i].x < dst[j].x;
    });
    const int f = order[0];
    const int g = kOpposite[f];
    if (order[1] == g) return;
    const GPoint& top = dst[f];
    const GPoint& p = dst[kFirstNeighbour[f]];
    const GPoint& q = dst[kSecondNeighbour[f]];
    const __int128 cross = __int128(int64_t(p.y) - top.y) * (int64_t(q.x) - top.x) -
                           __int128(int64_t(q.y) - top.y) * (int64_t(p.x) - top.x);
    const int towardA = cross < 0 ? kSecondNeighbour[f] : kFirstNeighbour[f];
    const int towardB = cross < 0 ? kFirstNeighbour[f] : kSecondNeighbour[f];
    Edge a(dst, src, f, towardA);
    Edge b(dst, src, f, towardB);
    for (int band = 0; band < 3; ++band) {
        // Each band starts at a corner; the edge that ended there continues to the corner
        // that follows it.
        if (band > 0) {
            const int corner = order[band];
            const int next = band == 1 ? g : order[3];
            Edge& ending = a.end == corner ? a : b;
            ending = Edge(dst, src, corner, next);
        }
        const int64_t from = std::max<int64_t>(dst[order[band]].y, clip.top);
        const int64_t to = std::min<int64_t>(dst[order[band + 1]].y, clip.bottom);
        for (int64_t y = from; y < to; ++y) DrawRow(a, b, y, clip, sink);
    }
}
