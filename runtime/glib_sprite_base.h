#pragma once
#include <cstdint>

#include "imaging/geometry.h"
#include "runtime/glib_job.h"
#include "runtime/glib_sprite_world.h"

class IGBg;
class IGDrawTarget;
class IGInput;
class IGMouse;
class IGMultiRects;
class GLibSpriteBase;

// One neighbour of an interface sprite's keyboard navigation: a sprite, or a code.
struct GLibNavigationLink {
    enum Code : int32_t {
        kSprite = 0,          // the sprite named (none when null)
        kPressed = -1,        // navigate in the direction pressed
        kLeft = -2,
        kRight = -3,
        kUp = -4,
        kDown = -5,
    };
    GLibSpriteBase* sprite = nullptr;
    int32_t code = kSprite;
    bool IsSet() const { return sprite != nullptr || code != kSprite; }
};

struct GLibNavigation {
    GLibNavigationLink left;
    GLibNavigationLink right;
    GLibNavigationLink up;
    GLibNavigationLink down;
    int32_t flag = 0;
};

// What the job tree and the root job call on sprites. The sprite classes derive from it
// and set the job flags that say which of the calls apply: kJobSprite for the world-state
// calls, kJobDrawable for drawing and OnRemove, the layer bits for the layer calls and
// kJobInterface for the interface calls; the defaults here do nothing.
class GLibSpriteBase : public GLibJob {
public:
    virtual const GLibSpriteWorld* GetWorld() = 0;
    virtual const GLibSpriteWorld* GetPrevWorld() = 0;
    // Rebuilds the world state from the sprite's own and its parent's (or none), for the
    // target it will be drawn into, keeping the previous one; true when it changed.
    virtual bool ComposeWorld(const GLibSpriteWorld* parent, IGDrawTarget* target) = 0;
    // True when the point (view coordinates) lies on the sprite.
    virtual bool HitTest(const GPoint& point) = 0;
    virtual void BeginDraw() {}
    virtual void Draw(IGBg* /*image*/, const GLibSpriteWorld& /*world*/, const GRect& /*rect*/) {}
    virtual void EndDraw() {}
    // Leaving the tree (reset: with termination): dirties the area it was drawn in and,
    // with reset, forgets its world states.
    virtual void OnRemove(bool /*reset*/) {}

    // Layer sprites: the target it and the sprites walked after it are drawn into, the
    // target and dirty areas of the layer beneath (null when that layer is covered), and
    // the notice that its layer has been drawn.
    virtual IGDrawTarget* GetLayerTarget() { return nullptr; }
    virtual void SetSourceTarget(IGDrawTarget* /*target*/) {}
    virtual void SetSourceDirtyRects(IGMultiRects* /*rects*/) {}
    virtual void OnLayerDrawn() {}

    // Interface sprites: the navigation record (null without one), the per-frame input
    // hook and the focus notices.
    virtual const GLibNavigation* GetNavigation() { return nullptr; }
    virtual void OnInput(int32_t /*lock*/, IGMouse* /*mouse*/, IGInput* /*input*/) {}
    virtual void OnFocus() {}
    virtual void OnKillFocus() {}
};

// The job as a sprite, or null when it is a plain job (or null).
inline GLibSpriteBase* AsSprite(GLibJob* job) {
    return job && (job->GetFlags() & kJobSprite) ? static_cast<GLibSpriteBase*>(job) : nullptr;
}
