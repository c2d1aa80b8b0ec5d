#include "imaging/smooth_clip.h"

#include <utility>

namespace {

// One axis of the clip step. dLo/dHi and sLo/sHi are the destination and source edges along
// the axis (hi < lo mirrors), kLo/kHi the clip's. Returns the number of pixels drawn and sets
// the first destination position and the 16.16 source position and step.
int64_t ClipAxis(int64_t dLo, int64_t dHi, int64_t& sLo, int64_t& sHi, int64_t kLo, int64_t kHi, bool& mirror,
                 int64_t& first, int64_t& position, int64_t& step) {
    mirror = (dHi < dLo) != (sHi < sLo);
    if (dHi < dLo) std::swap(dLo, dHi);
    if (sHi < sLo) std::swap(sLo, sHi);
    step = ((sHi - sLo) << 16) / (dHi - dLo);
    first = dLo;
    const int64_t count = (dHi < kHi ? dHi : kHi) - (kLo > dLo ? kLo : dLo);
    if (count <= 0) return 0;
    position = sLo << 16;
    if (kLo > dLo) {
        position += (kLo - dLo) * step;  // below the destination extent, so below 2^48
        first = kLo;
    }
    return count;
}

}  // namespace

bool ClipSmooth(SmoothClipInfo& info, int32_t x, int32_t y, const GRect& srcRect, const GRect& srcBounds,
                const GSize& size, const GRect& clip, const GRect& dstBounds) {
    const int64_t dw = size.width, dh = size.height;
    const int64_t sw = int64_t(srcRect.right) - srcRect.left, sh = int64_t(srcRect.bottom) - srcRect.top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return false;
    info.unscaled = dw == sw && dh == sh;
    if (info.unscaled) return true;
    const GRect k = IntersectRect(clip, dstBounds);
    if (k.IsEmpty()) return false;

    int64_t sLeft = srcRect.left, sRight = srcRect.right, sTop = srcRect.top, sBottom = srcRect.bottom;
    int64_t firstX = 0, firstY = 0;
    const int64_t n =
        ClipAxis(x, int64_t(x) + dw, sLeft, sRight, k.left, k.right, info.mirrorX, firstX, info.x, info.xStep);
    if (n <= 0) return false;
    const int64_t m =
        ClipAxis(y, int64_t(y) + dh, sTop, sBottom, k.top, k.bottom, info.mirrorY, firstY, info.y, info.yStep);
    if (m <= 0) return false;
    info.source = GRect{int32_t(sLeft), int32_t(sTop), int32_t(sRight), int32_t(sBottom)};
    if (IntersectRect(info.source, srcBounds).IsEmpty()) return false;
    info.dst = GRect{int32_t(firstX), int32_t(firstY), int32_t(firstX + n), int32_t(firstY + m)};
    return true;
}
