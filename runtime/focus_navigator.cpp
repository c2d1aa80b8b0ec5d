/*
 * Picks the sprite that takes keyboard focus by scoring candidates from the root job's interface
 * list. Both searches walk that list from its end and stop at the first barrier entry, so nothing
 * beneath a barrier can be reached. CanTakeFocus filters a candidate before BoxOf measures it,
 * because BoxOf needs the world state that the filter checks for. Navigate runs Search with one
 * spread after another and takes the first hit. Nothing is kept between calls, so each answer
 * reflects the list as it stands.
 */
#include "runtime/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "imaging/clamp_int32.h"
#include "runtime/glib_sprite_base.h"

namespace {

// Lateral distance allowed per unit of distance in the direction, tried in turn.
constexpr double kSpreads[] = {0.0005, 0.5, 1.0, 5.0};

}  // namespace

// Reads the world state without a null check, so callers establish it first: Navigate tests it
// directly, the searches through CanTakeFocus.
FocusNavigator::Box FocusNavigator::BoxOf(GLibSpriteBase* sprite) {
    const GLibDrawState& w = *sprite->GetWorld();
    if (w.transformed) {
        float left = w.corners[0].x, right = left, top = w.corners[0].y, bottom = top;
        for (const GPointF& c : w.corners) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            top = std::min(top, c.y);
            bottom = std::max(bottom, c.y);
        }
        // The size is the difference of the two converted edges, so x + w gives back the converted
        // right edge exactly.
        const int32_t x = TruncateCoordinate(left), y = TruncateCoordinate(top);
        return {x, y, TruncateCoordinate(right) - x, TruncateCoordinate(bottom) - y};
    }
    const GRect placed = w.PlacedRect();
    return {placed.left, placed.top, w.width, w.height};
}

// The world pointer is tested first because the later conditions read through it.
bool FocusNavigator::CanTakeFocus(GLibSpriteBase* sprite) const {
    const GLibDrawState* world = sprite->GetWorld();
    return world && world->visible && world->interfaceState == 0 && sprite->GetFocusLinks() && root_.IsInScope(sprite);
}

GLibSpriteBase* FocusNavigator::FindNearest() const {
    const std::vector<GLibJobEntry>& list = root_.GetInterfaceList();
    const GRect& view = root_.GetViewRect();
    // Half-open like the rectangles, and in 64 bits so that a corner computed as x + w cannot
    // overflow.
    auto inView = [&view](int64_t x, int64_t y) {
        return x >= view.left && x < view.right && y >= view.top && y < view.bottom;
    };
    GLibSpriteBase* best = nullptr;
    int64_t bestScore = std::numeric_limits<int64_t>::max();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->flags & kJobBarrier) break;
        GLibSpriteBase* sprite = static_cast<GLibSpriteBase*>(it->job);
        if (!CanTakeFocus(sprite)) continue;
        const Box b = BoxOf(sprite);
        const bool transformed = sprite->GetWorld()->transformed;
        // A sprite at (-50, -20) sized 60 × 40 still counts in a view of (0, 0, 640, 480): its
        // top-left is outside, but its other corner is (10, 20).
        if (!inView(b.x, b.y) && (transformed || !inView(int64_t(b.x) + b.w, int64_t(b.y) + b.h))) continue;
        // Measured from coordinate (0, 0), with vertical distance weighing more: a box at (30, 0)
        // scores 900 and beats one at (0, 10) with 1000.
        const int64_t score = int64_t(b.x) * b.x + 10 * int64_t(b.y) * b.y;
        if (score < bestScore) {
            bestScore = score;
            best = sprite;
        }
    }
    return best;
}

// A narrower spread wins outright: a distant sprite straight ahead is taken before a closer one
// that only a wider spread would admit, since scores are compared only within one Search.
GLibSpriteBase* FocusNavigator::Navigate(GLibSpriteBase* from, Direction direction) const {
    if (!from || !from->GetWorld()) return nullptr;
    const Box box = BoxOf(from);
    for (double spread : kSpreads) {
        if (GLibSpriteBase* found = Search(box, from, direction, spread)) return found;
    }
    return nullptr;
}

GLibSpriteBase* FocusNavigator::Search(const Box& f, GLibSpriteBase* self, Direction direction, double spread) const {
    const bool horizontal = direction == Direction::kLeft || direction == Direction::kRight;
    const int64_t fcx = int64_t(f.x) + f.w / 2, fcy = int64_t(f.y) + f.h / 2;
    const int64_t fLeft = f.x, fTop = f.y, fRight = int64_t(f.x) + f.w, fBottom = int64_t(f.y) + f.h;

    // Whether a corner lies beyond F's edge on the side of the direction, inside the wedge.
    auto inWedge = [&](int64_t x, int64_t y) {
        // d is the gap from F's edge to the corner along the direction; low and high are F's
        // extent across it.
        double d;
        int64_t across, low, high;
        switch (direction) {
            case Direction::kLeft:
                if (!(x < fLeft)) return false;
                d = double(fLeft - x), across = y, low = fTop, high = fBottom;
                break;
            case Direction::kRight:
                // Right and bottom are exclusive ends, so a sprite that touches F starts exactly
                // there and has a gap of 0.
                if (!(x >= fRight)) return false;
                d = double(x - fRight), across = y, low = fTop, high = fBottom;
                break;
            case Direction::kUp:
                if (!(y < fTop)) return false;
                d = double(fTop - y), across = x, low = fLeft, high = fRight;
                break;
            default:
                if (!(y >= fBottom)) return false;
                d = double(y - fBottom), across = x, low = fLeft, high = fRight;
                break;
        }
        // With F spanning y 100 to 140 and a corner 50 to the right, spread 0.5 admits y between
        // 75 and 165. Even the smallest spread admits a corner exactly level with F's edge, at y =
        // 100, once the gap is above 0.
        return double(across) > double(low) - spread * d && double(across) < double(high) + spread * d;
    };

    const std::vector<GLibJobEntry>& list = root_.GetInterfaceList();
    GLibSpriteBase* best = nullptr;
    int64_t bestScore = std::numeric_limits<int64_t>::max();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->flags & kJobBarrier) break;
        // Such an entry is passed over but does not end the walk as a barrier does.
        if (it->flags & kJobMouseOpaque) continue;
        GLibSpriteBase* sprite = static_cast<GLibSpriteBase*>(it->job);
        if (sprite == self || !CanTakeFocus(sprite)) continue;
        const Box c = BoxOf(sprite);
        const int64_t cx = int64_t(c.x) + c.w / 2, cy = int64_t(c.y) + c.h / 2;
        bool beyond;
        switch (direction) {
            case Direction::kLeft: beyond = cx < fcx; break;
            case Direction::kRight: beyond = cx > fcx; break;
            case Direction::kUp: beyond = cy < fcy; break;
            default: beyond = cy > fcy; break;
        }
        // The centre has to lie beyond F's centre as well: a large sprite around F has corners on
        // every side, and its centre decides which direction it belongs to.
        if (!beyond) continue;
        const int64_t right = int64_t(c.x) + c.w, bottom = int64_t(c.y) + c.h;
        // One corner is enough, but only corners count: a sprite spanning y 0 to 300 in the
        // example above misses the wedge at spread 0.5 and enters it at 5.0, where the range is
        // -150 to 390.
        if (!inWedge(c.x, c.y) && !inWedge(right, c.y) && !inWedge(c.x, bottom) && !inWedge(right, bottom)) continue;
        const int64_t alongSize = horizontal ? f.w : f.h, acrossSize = horizontal ? f.h : f.w;
        // Offsets within a quarter of F's size count as none. For F sized 40 × 20 and a centre 100
        // right and 8 down, along is 90 and across is 3, giving 50 · 9 + 8100 = 8550.
        const int64_t along = std::max<int64_t>(0, std::abs(horizontal ? cx - fcx : cy - fcy) - alongSize / 4);
        const int64_t across = std::max<int64_t>(0, std::abs(horizontal ? cy - fcy : cx - fcx) - acrossSize / 4);
        const int64_t score = 50 * across * across + along * along;
        // Strictly lower, so on a tie the sprite nearer the list's end stays.
        if (score < bestScore) {
            bestScore = score;
            best = sprite;
        }
    }
    return best;
}
