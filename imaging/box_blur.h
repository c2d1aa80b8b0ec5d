#pragma once
#include <cstdint>

#include "imaging/geometry.h"
#include "imaging/span_dispatch.h"

// Offsets of the blur box from the pixel: pixel (x, y) averages columns x + x0 to x + x1 and
// rows y + y0 to y + y1, cut to the image. GLibBg::Blur with reaches l, t, r, b passes
// (−l, −t, r, b).
struct BlurBox {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};

// Replaces every pixel of rect (cut to the image) by the average of its box, in place, in
// one pass of running column sums; pixels outside rect still count towards the averages.
// Images with alpha are averaged with premultiplied colour. Boxes below 256 pixels use
// 16-bit sums, larger ones 32-bit sums; boxes of 2^24 pixels or more change nothing.
// A pixel whose box holds no pixel of the image (only boxes that leave out their own pixel
// can do that) keeps its value.
// False when the rectangle is empty or the box is all zeros; true otherwise.
bool BoxBlur(const KernelSurface& image, const GRect& rect, BlurBox box, bool alpha);
