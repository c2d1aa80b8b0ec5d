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

// The smallest rectangle holding both; an empty one adds nothing.
inline GRect UnionRect(const GRect& a, const GRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
            a.bottom > b.bottom ? a.bottom : b.bottom};
}
