#pragma once
#include <cstdint>

#include "imaging/geometry.h"

// What the nearest-neighbour clip step leaves for the span walkers: the clipped source and
// destination rectangles and, when scaled, the error terms of the two Bresenham-style walks.
struct BltClipInfo {
    GRect src;
    GRect dst;
    uint8_t unscaled = 1;
    int32_t xError = 0;
    int32_t yError = 0;
    int32_t xRemainder = 0;
    int32_t yRemainder = 0;
    int32_t xStep = 0;
    int32_t yStep = 0;
    int32_t dstWidth = 0;   // unclipped destination extent
    int32_t dstHeight = 0;
};

// Fills info for drawing srcRect (of an image sized srcBounds) at (x, y), scaled to size
// when it differs from srcRect's extent, inside clip. The source rectangle is first cut
// to the source image (moving the position with it when unscaled) and the clip to
// dstBounds, so the walkers never leave either image. False: nothing to draw.
bool ClipBltNearest(BltClipInfo& info, int32_t x, int32_t y, const GRect& srcRect, const GRect& srcBounds,
                    const GSize* size, const GRect& clip, const GRect& dstBounds);
