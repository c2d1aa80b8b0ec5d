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
