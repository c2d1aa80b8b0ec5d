/*
 * Works out which pixels of a nearest-neighbour transfer survive clipping, in 64-bit arithmetic
 * narrowed only at the end. Equal extents take the unscaled path, where the clip trims source and
 * destination edges by the same amounts. On the scaled path the clip trims only the destination at
 * the right and bottom, while at the left and top it also moves the source start and error term
 * through SkipClipped. When nothing is left, the rectangles in info stay unwritten.
 */
#include "imaging/blt_clip_info.h"

#include <algorithm>

namespace {

int32_t Narrow(int64_t v) { return static_cast<int32_t>(v); }

// Advances the source edge past the destination pixels the clip skips, keeping the walk's
// error term in step (64 bits: the product of two extents may not fit in 32).
void SkipClipped(int64_t skipped, int64_t srcExtent, int64_t dstExtent, int64_t& srcEdge, int64_t& error) {
    if (skipped <= 0) return;
    // The error starts at minus the destination extent. With 5 source pixels on 3 destination
    // pixels and 2 skipped, it goes from -3 to 7, so q = 2, the edge moves 3 pixels and the error
    // becomes 7 - 9 = -2.
    error += srcExtent * skipped;
    if (error > 0) {
        const int64_t q = error / dstExtent;
        srcEdge += q + 1;
        error -= (q + 1) * dstExtent;
    }
}

}  // namespace

bool ClipBltNearest(BltClipInfo& info, int32_t x, int32_t y, const GRect& srcRect, const GRect& srcBounds,
                    const GSize* size, const GRect& clip, const GRect& dstBounds) {
    int64_t sl = srcRect.left, st = srcRect.top, sr = srcRect.right, sb = srcRect.bottom;
    const int64_t sw = sr - sl, sh = sb - st;
    const int64_t kl = std::max(clip.left, dstBounds.left), kt = std::max(clip.top, dstBounds.top);
    const int64_t kr = std::min(clip.right, dstBounds.right), kb = std::min(clip.bottom, dstBounds.bottom);
    if (kl >= kr || kt >= kb) return false;

    if (!size || (size->width == sw && size->height == sh)) {
        info.unscaled = 1;
        int64_t dl = x, dt = y;
        // A source rectangle reaching outside the source image is cut, keeping the mapping.
        if (sl < srcBounds.left) {
            // With srcBounds.left = 0, sl = -3 and x = 10, source column 0 lands at 13, where the
            // uncut rectangle would have put it.
            dl += srcBounds.left - sl;
            sl = srcBounds.left;
        }
        if (st < srcBounds.top) {
            dt += srcBounds.top - st;
            st = srcBounds.top;
        }
        sr = std::min<int64_t>(sr, srcBounds.right);
        sb = std::min<int64_t>(sb, srcBounds.bottom);
        int64_t dr = dl + (sr - sl), db = dt + (sb - st);
        if (kl - dl > 0) {
            sl += kl - dl;
            dl = kl;
        }
        if (kt - dt > 0) {
            st += kt - dt;
            dt = kt;
        }
        if (dr - kr > 0) {
            sr -= dr - kr;
            dr = kr;
        }
        if (db - kb > 0) {
            sb -= db - kb;
            db = kb;
        }
        if (sl >= sr || st >= sb) return false;
        info.src = {Narrow(sl), Narrow(st), Narrow(sr), Narrow(sb)};
        info.dst = {Narrow(dl), Narrow(dt), Narrow(dr), Narrow(db)};
        return true;
    }

    // Unlike above, cutting the source here does not move the destination: what remains is
    // stretched over the whole size.
    info.unscaled = 0;
    // A source rectangle reaching outside the source image is cut to it before scaling.
    sl = std::max<int64_t>(sl, srcBounds.left);
    st = std::max<int64_t>(st, srcBounds.top);
    sr = std::min<int64_t>(sr, srcBounds.right);
    sb = std::min<int64_t>(sb, srcBounds.bottom);
    const int64_t cutW = sr - sl, cutH = sb - st;
    const int64_t dw = size->width, dh = size->height;
    // dw and dh are divisors below, so a zero or negative size must leave here.
    if (dw <= 0 || dh <= 0 || cutW <= 0 || cutH <= 0) return false;
    int64_t dl = x, dt = y, dr = dl + dw, db = dt + dh;
    int64_t xError = -dw, yError = -dh;
    SkipClipped(kl - dl, cutW, dw, sl, xError);
    if (kl > dl) dl = kl;
    SkipClipped(kt - dt, cutH, dh, st, yError);
    if (kt > dt) dt = kt;
    dr = std::min(dr, kr);
    db = std::min(db, kb);
    if (sl >= sr || st >= sb || dl >= dr || dt >= db) return false;
    info.src = {Narrow(sl), Narrow(st), Narrow(sr), Narrow(sb)};
    info.dst = {Narrow(dl), Narrow(dt), Narrow(dr), Narrow(db)};
    info.xStep = Narrow(cutW / dw);
    info.xRemainder = Narrow(cutW % dw);
    info.yStep = Narrow(cutH / dh);
    info.yRemainder = Narrow(cutH % dh);
    // The error is at most 0 here, so taking one off keeps it negative; the walk carries as soon
    // as its error reaches 0.
    info.xError = Narrow(xError - 1);
    info.yError = Narrow(yError - 1);
    info.dstWidth = Narrow(dw);
    info.dstHeight = Narrow(dh);
    return true;
}
