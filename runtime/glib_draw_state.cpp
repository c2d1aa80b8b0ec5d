/*
 * Decides whether two draw states would paint the same pixels, and which view area a state covers.
 * The area starts as the bounding box of the corners or as the placed rectangle, and is then cut
 * to the clip. Nothing here changes a state.
 */
#include "runtime/glib_draw_state.h"

#include <algorithm>
#include <cstring>

#include "imaging/clamp_int32.h"

namespace {

// The bounding box of four points, right and bottom one beyond the largest coordinates.
GRect BoundingBox(const GPointF corners[4]) {
    int32_t left = TruncateCoordinate(corners[0].x), right = left;
    int32_t top = TruncateCoordinate(corners[0].y), bottom = top;
    for (int i = 1; i < 4; ++i) {
        const int32_t x = TruncateCoordinate(corners[i].x), y = TruncateCoordinate(corners[i].y);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return {left, top, right + 1, bottom + 1};
}

}  // namespace

bool GLibDrawState::Equals(const GLibDrawState& a, const GLibDrawState& b) {
    // Two hidden states paint nothing, so they match whatever else differs, even a requested
    // redraw. That flag is read from a alone, so swapping the arguments can change the answer.
    if (!a.visible && !b.visible) return true;
    if (a.redraw) return false;
    if (a.target != b.target || a.visible != b.visible || a.x != b.x || a.y != b.y || a.originX != b.originX ||
        a.originY != b.originY || a.alpha != b.alpha || a.width != b.width || a.height != b.height ||
        a.clipped != b.clipped) {
        return false;
    }
    if (a.clipped && !(a.clip == b.clip)) return false;
    if (a.transformed != b.transformed) return false;
    return !a.transformed || std::memcmp(a.matrix, b.matrix, sizeof a.matrix) == 0;
}

// With x 10.7 and originX 2.5 the left edge is 7: 10 less 2.5, truncated. Truncating only once
// would give 8.
GRect GLibDrawState::PlacedRect() const {
    // The position is truncated before the origin is taken off.
    const int32_t left = TruncateCoordinate(float(TruncateCoordinate(x)) - originX);
    const int32_t top = TruncateCoordinate(float(TruncateCoordinate(y)) - originY);
    // Summed in 64 bits, as an edge near the int32 limit plus the size would overflow.
    return {left, top, ClampToInt32(int64_t(left) + width), ClampToInt32(int64_t(top) + height)};
}

bool GLibDrawState::GetScreenArea(GRect* out) const {
    if (!visible) return false;
    GRect area = transformed ? BoundingBox(corners) : PlacedRect();
    if (clipped) {
        area = IntersectRect(area, clip);
        if (area.IsEmpty()) return false;
    }
    *out = area;
    return true;
}
