#pragma once
#include "platform/geometry.h"

// The drawing interfaces use the platform's plain records: rectangles are half-open
// (right and bottom exclusive).
using GRect = platform::Rect;
using GSize = platform::Size;
using GPoint = platform::Point;

// Intersection of two rectangles; empty (and all zero) when they do not meet.
inline GRect IntersectRect(const GRect& a, const GRect& b) {
    GRect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.IsEmpty()) return GRect{};
    return r;
}

// The bounding rectangle of both: smaller left and top, larger right and bottom. An empty
// rectangle is not special, so a caller gathering an area from nothing starts with its
// first rectangle.
inline GRect MergeRect(const GRect& a, const GRect& b) {
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom};
}

// The parts of r outside hole, at most four: the bands above and below their overlap and
// the pieces left and right of it, empty ones left out; r itself when they do not meet.
// Returns how many were written.
inline int SubtractRect(const GRect& r, const GRect& hole, GRect out[4]) {
    const GRect c = IntersectRect(r, hole);
    if (c.IsEmpty()) {
        out[0] = r;
        return 1;
    }
    const GRect parts[4] = {{r.left, r.top, r.right, c.top},
                            {r.left, c.bottom, r.right, r.bottom},
                            {r.left, c.top, c.left, c.bottom},
                            {c.right, c.top, r.right, c.bottom}};
    int count = 0;
    for (const GRect& part : parts)
        if (!part.IsEmpty()) out[count++] = part;
    return count;
}
