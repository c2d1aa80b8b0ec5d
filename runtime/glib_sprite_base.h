#pragma once
#include <atomic>
#include <cstdint>

#include "imaging/geometry.h"
#include "runtime/glib_job.h"
#include "runtime/glib_draw_state.h"

class IGBg;
class IGDrawTarget;
class IGInput;
class IGMouse;
class IGMultiRects;
class GLibSpriteBase;

// One direction of an interface sprite's focus links: nothing, a search for the nearest
// focusable sprite, or one sprite named by its link id. A named sprite is looked up among
// the interface sprites of the frame in which the key is pressed; the link holds no
// pointer, so a sprite that has left the tree (or was deleted) is simply not found.
class FocusLink {
public:
    enum Code : int32_t {
        kNone = 0,      // the key does not move the focus
        kPressed = -1,  // the nearest in the direction of the key
        kLeft = -2,     // the nearest to the left, whichever direction key was pressed
        kRight = -3,
        kUp = -4,
        kDown = -5,
        kSprite = 1,    // the sprite of the link id
    };

    constexpr FocusLink() = default;
    // A code from kPressed to kDown; anything else (kSprite included) links nothing.
    constexpr FocusLink(Code code) : code_(code >= kDown && code <= kNone ? code : kNone) {}
    // The sprite; nothing for null.
    static FocusLink To(const GLibSpriteBase* sprite);

    Code GetCode() const { return code_; }
    uint64_t GetSpriteId() const { return spriteId_; }
    bool IsSet() const { return code_ != kNone; }

private:
    Code code_ = kNone;
    uint64_t spriteId_ = 0;
};

// The focus links of an interface sprite: where each direction key sends the focus. By
// default every direction searches in its own direction. The fifth word is carried along
// with the record; nothing reads it.
struct FocusLinks {
    FocusLink left = FocusLink::kPressed;
    FocusLink right = FocusLink::kPressed;
    FocusLink up = FocusLink::kPressed;
    FocusLink down = FocusLink::kPressed;
    int32_t fifth = 0;
};

// What the job tree and the root job call on sprites. The sprite classes derive from it
// and set the job flags that say which of the calls apply: kJobSprite for the world-state
// calls, kJobDrawable for drawing and OnRemove, the layer bits for the layer calls and
// kJobInterface for the interface calls; the defaults here do nothing.
class GLibSpriteBase : public GLibJob {
public:
    GLibSpriteBase() : linkId_(NextLinkId()) {}

    // Names the sprite in focus links: unique for the run, never reused.
    uint64_t GetLinkId() const { return linkId_; }

    virtual const GLibDrawState* GetWorld() = 0;
    virtual const GLibDrawState* GetPrevWorld() = 0;
    // Rebuilds the world state from the sprite's own and its parent's (or none), for the
    // target it will be drawn into, keeping the previous one; true when it changed.
    virtual bool ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) = 0;
    // True when the point (view coordinates) lies on the sprite.
    virtual bool HitTest(const GPoint& point) = 0;
    virtual void BeginDraw() {}
    virtual void Draw(IGBg* /*image*/, const GLibDrawState& /*world*/, const GRect& /*rect*/) {}
    virtual void EndDraw() {}
    // The area of the target whose every pixel this frame's Draw sets whatever the target
    // held there; false when there is none. The first sprite of the screen's layer spares
    // the root job clearing that area first.
    virtual bool GetOpaqueArea(GRect* /*out*/) { return false; }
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

    // Interface sprites: the focus links (null without them: the sprite is worked with the
    // mouse only and never gets the keys), the per-frame input hook with the interface
    // flags (bit 0 locked, bit 1 disabled) and the focus notices.
    virtual const FocusLinks* GetFocusLinks() { return nullptr; }
    virtual void OnInput(int32_t /*flags*/, IGMouse* /*mouse*/, IGInput* /*input*/) {}
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}

private:
    static uint64_t NextLinkId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    uint64_t linkId_;
};

inline FocusLink FocusLink::To(const GLibSpriteBase* sprite) {
    FocusLink link;
    if (sprite) {
        link.code_ = kSprite;
        link.spriteId_ = sprite->GetLinkId();
    }
    return link;
}

// The job as a sprite, or null when it is a plain job (or null).
inline GLibSpriteBase* AsSprite(GLibJob* job) {
    return job && (job->GetFlags() & kJobSprite) ? static_cast<GLibSpriteBase*>(job) : nullptr;
}
