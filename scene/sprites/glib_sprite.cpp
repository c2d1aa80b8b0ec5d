/*
 * Composes a sprite's local state with its parent's world state, and answers hit tests and point
 * mapping from the result. The setters here write local_ and mark it changed; ComposeWorld copies
 * it to world_, then applies visibility, alpha, matrix, corners and clip in that order. A parent
 * must be composed before its children, which read its finished position, corners and clip. A
 * counter shared by all sprites numbers each new composition, so an unchanged sprite under an
 * unchanged parent can skip the work.
 */
#include "scene/sprites/glib_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "imaging/clamp_int32.h"
#include "runtime/ig_draw_target.h"
#include "runtime/ig_multi_rects.h"

namespace {

// The name of the last world state composed.
uint64_t lastComposition = 0;

GRect Offset(const GRect& r, int32_t dx, int32_t dy) {
    // Added in 64 bits and then clamped, so a clip edge near the int32 limit stays at the limit
    // instead of wrapping to the other side.
    return {ClampToInt32(int64_t(r.left) + dx), ClampToInt32(int64_t(r.top) + dy), ClampToInt32(int64_t(r.right) + dx),
            ClampToInt32(int64_t(r.bottom) + dy)};
}

// (p - a) × (p - b): the side of the edge a->b that p lies on. In double, so that no
// finite corner makes it overflow.
double Cross(const GPointF& a, const GPointF& b, double px, double py) {
    return (px - a.x) * (py - b.y) - (py - a.y) * (px - b.x);
}

}  // namespace

GLibSprite::GLibSprite() : world_(DefaultWorld()), prevWorld_(DefaultWorld()) { SetFlags(kJobSprite); }

GLibDrawState GLibSprite::DefaultWorld() {
    GLibDrawState state;
    state.composed = true;
    return state;
}

void GLibSprite::SetPos(float x, float y, float z) {
    Change(local_.x, x);
    Change(local_.y, y);
    Change(local_.z, z);
}

void GLibSprite::SetOrigin(float x, float y, float z) {
    Change(local_.originX, x);
    Change(local_.originY, y);
    Change(local_.originZ, z);
}

void GLibSprite::SetSize(int32_t width, int32_t height) {
    Change(local_.width, width);
    Change(local_.height, height);
}

void GLibSprite::SetMatrix(const float* matrix) {
    Change(local_.transformed, matrix != nullptr);
    // The same 16 floats again are no change, so a caller may set its matrix every frame without
    // forcing a new composition. Null clears only the flag and leaves the old floats in place.
    if (matrix && std::memcmp(local_.matrix, matrix, sizeof local_.matrix) != 0) {
        std::memcpy(local_.matrix, matrix, sizeof local_.matrix);
        localChanged_ = true;
    }
}

void GLibSprite::SetClipRect(const GRect* rect) {
    Change(local_.clipped, rect != nullptr);
    if (rect) Change(local_.clip, *rect);
}

void GLibSprite::SetCenter(float x, float y, float z) {
    Change(local_.centreX, x);
    Change(local_.centreY, y);
    Change(local_.centreZ, z);
    Change(local_.centreMode, 0);
}

GVector3 GLibSprite::UpdateCenter() {
    const int32_t m = local_.centreMode;
    const float w = float(local_.width), h = float(local_.height);
    // The bits are tested in the order left, middle, right, so the first one set wins. A 200 by
    // 100 sprite with mode 0x22 gets the centre (100, 50).
    centre_.x = (m & kCentreLeft) ? 0.0f : (m & kCentreMiddle) ? w * 0.5f : (m & kCentreRight) ? w : local_.centreX;
    centre_.y = (m & kCentreTop) ? 0.0f : (m & kCentreVMiddle) ? h * 0.5f : (m & kCentreBottom) ? h : local_.centreY;
    centre_.z = local_.centreZ;
    return centre_;
}

bool GLibSprite::HitTest(const GPoint& point) {
    const GLibDrawState& w = world_;
    if (w.clipped && !(point.x >= w.clip.left && point.x < w.clip.right && point.y >= w.clip.top &&
                       point.y < w.clip.bottom)) {
        return false;
    }
    if (!w.transformed) {
        const GRect r = w.PlacedRect();
        return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    }
    // Corners in drawing order round the quad: 0, 1, 3, 2.
    const GPointF* c = w.corners;
    const GPointF ring[4] = {c[0], c[1], c[3], c[2]};
    double area = 0.0;
    // Twice the signed area of the quad. Zero has to be refused here: when all corners fall on one
    // point, as after a failed ComposeCorners, each edge test below gives 0 and any point would
    // count as inside.
    for (int i = 0; i < 4; ++i) area += double(ring[i].x) * ring[(i + 1) % 4].y - double(ring[(i + 1) % 4].x) * ring[i].y;
    if (area == 0.0 || !std::isfinite(area)) return false;
    int negative = 0;
    for (int i = 0; i < 4; ++i) {
        if (Cross(ring[i], ring[(i + 1) % 4], point.x, point.y) < 0.0) ++negative;
    }
    // Either winding: a mirrored quad turns the other way round.
    return negative == 0 || negative == 4;
}

GVector3 GLibSprite::ScreenToLocal(const GVector3& screen) {
    if (!world_.transformed) return {screen.x - world_.x, screen.y - world_.y, screen.z - world_.z};
    float inverse[16];
    GVector3 local;
    if (!MatrixInverse(inverse, world_.matrix) || !TransformPoint(inverse, screen, &local)) {
        return {kUnmapped, kUnmapped, 0.0f};
    }
    return local;
}

bool GLibSprite::ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) {
    if (ComposesAsBefore(parent, target)) {
        // The same composition again: the world state stays, and the previous one becomes it.
        if (!prevIsWorld_) {
            // After an Invalidate the copy still carries redraw while world_ has just dropped it,
            // so prevIsWorld_ stays false and the next call copies once more. From then on the two
            // states agree and the copy is skipped.
            prevWorld_ = world_;
            world_.redraw = false;
            prevIsWorld_ = !prevWorld_.redraw;
        }
        return false;
    }
    prevWorld_ = world_;
    world_ = local_;
    // Cleared only after the copy into world_, so one Invalidate marks exactly one composition.
    local_.redraw = false;
    localChanged_ = false;
    composedUnderParent_ = parent != nullptr;
    parentComposition_ = parent ? parent->composition : 0;
    composedFor_ = target;
    prevIsWorld_ = false;
    // Without a parent no flag is left, which keeps the branches below from reading through a null
    // parent.
    const int32_t flags = parent ? inherit_ : 0;
    world_.target = target;
    if (flags & kInheritVisible) world_.visible = world_.visible && parent->visible;
    // An invisible sprite keeps its own alpha, matrix and clip.
    if (local_.visible) {
        // Half on half gives a quarter: 128 under 128 is 128 * 129 >> 8 = 64.
        if (flags & kInheritAlpha) world_.alpha = Mul8(local_.alpha, parent->alpha);
        ComposeMatrix(parent, flags);
    }
    if (parent && world_.interfaceState == 0) world_.interfaceState = parent->interfaceState;
    // ComposeMatrix can switch transformed on for a sprite without a matrix of its own, so this
    // test must follow it.
    if (world_.transformed) ComposeCorners();
    if (local_.visible) ComposeClip(parent, flags);
    world_.composed = true;
    // Counted before use, so the first number is 1 and 0 can mean "no composition". The number is
    // new even when the values come out as before, which makes the children compose again.
    world_.composition = ++lastComposition;
    hasScreenArea_ = world_.GetScreenArea(&screenArea_);
    return !GLibDrawState::Equals(world_, prevWorld_);
}

bool GLibSprite::ComposesAsBefore(const GLibDrawState* parent, IGDrawTarget* target) const {
    // A parent state that names no composition may have changed in any way.
    if (localChanged_ || world_.composition == 0 || target != composedFor_) return false;
    // Numbers are not shared between sprites, so a move to another parent is noticed even if both
    // parents have equal states.
    return parent ? composedUnderParent_ && parent->composition != 0 && parent->composition == parentComposition_
                  : !composedUnderParent_;
}

void GLibSprite::ComposeMatrix(const GLibDrawState* parent, int32_t flags) {
    if (!(flags & (kInheritPosition | kInheritMatrix))) {
        if (local_.transformed) LocalTransform(world_.matrix);
        return;
    }
    // Without matrices only positions add up: a sprite at (10, 5) under a parent at (100, 50)
    // lands at (110, 55), and z is left alone. kInheritMatrix by itself moves nothing here.
    if (!parent->transformed && !local_.transformed) {
        if (flags & kInheritPosition) {
            world_.x += parent->x;
            world_.y += parent->y;
        }
        return;
    }
    float above[16];
    // A parent without a matrix acts as a pure move, so its position still reaches a child that
    // has one. Once either has a matrix, each of the two flags brings in the parent's whole
    // transform.
    if (parent->transformed) std::memcpy(above, parent->matrix, sizeof above);
    else MatrixSetTranslation(above, parent->x, parent->y, parent->z);
    LocalTransform(world_.matrix);
    MatrixMultiply(world_.matrix, world_.matrix, above);
    world_.transformed = true;
}

void GLibSprite::LocalTransform(float out[16]) const {
    MatrixSetTranslation(out, local_.x, local_.y, local_.z);
    // The product is written over one of its operands, here the right one and in ComposeMatrix the
    // left, so MatrixMultiply must allow both.
    if (local_.transformed) MatrixMultiply(out, local_.matrix, out);
}

void GLibSprite::ComposeCorners() {
    const float w = float(world_.width), h = float(world_.height);
    const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}};
    for (int k = 0; k < 4; ++k) {
        // The origin is taken off before the matrix, so rotation and scaling turn about it: 100 by
        // 50 with origin (50, 25) spans (-50, -25) to (50, 25).
        const GVector3 p{corners[k][0] - world_.originX, corners[k][1] - world_.originY, -world_.originZ};
        GVector3 out;
        if (!TransformPoint(world_.matrix, p, &out)) {
            // A corner sent to infinity: the whole quad goes where nothing is drawn or hit.
            std::fill(std::begin(world_.corners), std::end(world_.corners), GPointF{kUnmapped, kUnmapped});
            return;
        }
        world_.corners[k] = {out.x, out.y};
    }
}

void GLibSprite::ComposeClip(const GLibDrawState* parent, int32_t flags) {
    int32_t dx = 0, dy = 0;
    if (parent) {
        // The local clip is only shifted, never turned or scaled, so it stays an upright
        // rectangle. The shift applies whatever the inherit flags say: a clip from 0 to 100 under
        // a parent at 30 covers 30 to 130.
        dx = TruncateCoordinate(parent->transformed ? parent->corners[0].x : parent->x);
        dy = TruncateCoordinate(parent->transformed ? parent->corners[0].y : parent->y);
    }
    if ((flags & kInheritClip) && parent->clipped) {
        // Clips that do not meet leave an enabled, empty clip: nothing is drawn or hit.
        world_.clip = local_.clipped ? IntersectRect(Offset(local_.clip, dx, dy), parent->clip) : parent->clip;
        world_.clipped = true;
    } else if (local_.clipped) {
        world_.clip = Offset(local_.clip, dx, dy);
    }
}

void GLibSprite::OnRemove(bool reset) {
    // Must come before the reset, which wipes the area and the target needed to repaint what the
    // sprite leaves behind.
    if (world_.visible && GetRoot() && world_.target) world_.target->GetDirtyRects()->AddDrawState(&world_);
    if (reset) {
        world_ = prevWorld_ = DefaultWorld();
        hasScreenArea_ = false;
    }
}
