#pragma once
#include <cstdint>

// Plain rectangle, size and point records of the drawing interfaces. Rectangles are
// half-open: right and bottom are exclusive.
struct GRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return left >= right || top >= bottom; }
    bool operator==(const GRect&) const = default;
};

struct GSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const GSize&) const = default;
};

struct GPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const GPoint&) const = default;
};

// Intersection of two rectangles; empty (and all zero) when they do not meet.
inline GRect IntersectRect(const GRect& a, const GRect& b) {
    GRect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.IsEmpty()) return GRect{};
    return r;
}
