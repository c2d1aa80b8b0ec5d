#pragma once
#include <cstdint>

#include "imaging/geometry.h"

// The record of the smooth (bilinear) transfer: the clipped destination rectangle and, per
// axis, the 16.16 source position of the first drawn pixel and the 16.16 step per pixel
// (held in 64 bits, so large extents cannot overflow). The walk splits them into integer
// parts and error terms. Mirrored axes are walked in the coordinates of the mirrored source
// rectangle: position v of the walk is source column source.left + source.right − 1 − v.
struct SmoothClipInfo {
    bool unscaled = false;  // equal extents: the normal transfer draws instead
    GRect dst;
    GRect source;           // the source rectangle, normalised (left < right, top < bottom)
    bool mirrorX = false;
    bool mirrorY = false;
    int64_t x = 0;          // 16.16
    int64_t y = 0;
    int64_t xStep = 0;      // 16.16, positive
    int64_t yStep = 0;
};

// Fills info for drawing srcRect at (x, y) with the destination extent size (callers pass the
// destination image's extent when no size is given) inside clip. Sets unscaled and returns
// true when the extents are equal. False: nothing to draw (an empty extent, a clip outside
// the destination, or a source rectangle that misses the source image, whose bounds are
// srcBounds; one that lies partly outside is sampled clamped to the image).
bool ClipSmooth(SmoothClipInfo& info, int32_t x, int32_t y, const GRect& srcRect, const GRect& srcBounds,
                const GSize& size, const GRect& clip, const GRect& dstBounds);
