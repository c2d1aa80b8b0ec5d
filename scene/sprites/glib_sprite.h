#pragma once
#include <cstdint>
#include <cstring>

#include "runtime/glib_draw_state.h"
#include "runtime/glib_sprite_base.h"
#include "scene/sprites/glib_sprite_matrix.h"
#include "scene/sprites/matrix4.h"

// What a sprite takes from its parent's world state when composed.
enum GLibInheritFlag : int32_t {
    kInheritVisible = 0x01,
    kInheritPosition = 0x02,  // x and y added, while neither has a matrix
    kInheritAlpha = 0x04,
    kInheritMatrix = 0x08,    // composed with the parent's transform
    kInheritClip = 0x10,
    kInheritAll = -1,
};

// How UpdateCenter takes the transform centre: one horizontal and one vertical bit,
// or neither for the explicit centre on that axis.
enum GLibCentreMode : int32_t {
    kCentreLeft = 0x01,
    kCentreMiddle = 0x02,
    kCentreRight = 0x04,
    kCentreTop = 0x10,
    kCentreVMiddle = 0x20,
    kCentreBottom = 0x40,
};

// a × b / 255 for opacities, as the drawing tables round it: 255 keeps the other value.
constexpr uint8_t Mul8(uint32_t a, uint32_t b) { return uint8_t((b * (a + (a >> 7))) >> 8); }

// The visual node of the screen: a job with a position, origin, size, alpha, visibility,
// an optional clip rectangle and an optional 4 by 4 matrix. The setters change only its
// own (local) state; once a frame the root job composes that with the parent's world state
// (ComposeWorld), redraws the areas of the sprites whose world state changed and has each
// drawing sprite paint itself into each dirty rectangle (Draw). This base draws nothing.
class GLibSprite : public GLibSpriteBase {
public:
    GLibSprite();

    virtual void SetVisible(bool visible) { Change(local_.visible, visible); }
    bool IsVisible() const { return local_.visible; }
    virtual void SetPos(float x, float y, float z = 0.0f);
    GVector3 GetPos() const { return {local_.x, local_.y, local_.z}; }
    // Subtracted from the position when drawing: the point of the sprite placed at its position.
    virtual void SetOrigin(float x, float y, float z = 0.0f);
    GVector3 GetOrigin() const { return {local_.originX, local_.originY, local_.originZ}; }
    virtual void SetSize(int32_t width, int32_t height);
    GSize GetSize() const { return {local_.width, local_.height}; }
    virtual void SetAlpha(uint8_t alpha) { Change(local_.alpha, alpha); }
    uint8_t GetAlpha() const { return local_.alpha; }
    // 16 floats (copied), or null for none.
    virtual void SetMatrix(const float* matrix);
    const float* GetMatrix() const { return local_.transformed ? local_.matrix : nullptr; }
    // In the parent's coordinates (moved by its position); null for none.
    virtual void SetClipRect(const GRect* rect);
    const GRect* GetClipRect() const { return local_.clipped ? &local_.clip : nullptr; }
    virtual void SetInheritFlags(int32_t flags) { Change(inherit_, flags); }
    int32_t GetInheritFlags() const { return inherit_; }
    // The next composition reports a change, so the sprite is redrawn.
    virtual void Invalidate() { Change(local_.redraw, true); }
    // The explicit transform centre; the centre mode becomes 0 (explicit on both axes).
    virtual void SetCenter(float x, float y, float z);
    virtual void SetCenterMode(int32_t mode) { Change(local_.centreMode, mode); }
    GVector3 GetCenter() const { return {local_.centreX, local_.centreY, local_.centreZ}; }
    // The centre the transform object scales about, from the centre mode and the size.
    GVector3 UpdateCenter();
    GLibSpriteMatrix* GetSpriteMatrix() { return &spriteMatrix_; }
    // A new identity transform object in place of the sprite's, its scale forgotten; the
    // sprite's matrix changes only when the object is applied.
    void ResetTransform() { spriteMatrix_ = GLibSpriteMatrix(); }
    // The scale of the transform object, taken into the matrix when it is applied.
    void SetScale(float x, float y) { spriteMatrix_.SetScale(x, y); }

    // On the world state: inside the clip and the sprite's placed rectangle, or its
    // transformed quad. A quad without area (a zoom of 0) is never hit.
    bool HitTest(const GPoint& point) override;
    // A view point in the sprite's coordinates (relative to its origin when it has a
    // matrix). A point that cannot be mapped (singular matrix) lands far off the sprite.
    GVector3 ScreenToLocal(const GVector3& screen);

    const GLibDrawState* GetWorld() override { return &world_; }
    const GLibDrawState* GetPrevWorld() override { return &prevWorld_; }
    // Rebuilds the world state from the local one and the parent's (null: none, or not a
    // sprite); true when it differs from the previous frame's in anything that is painted.
    bool ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) override;
    // Dirties the area last drawn and, with reset, forgets the world states.
    void OnRemove(bool reset) override;

    // Where a point that cannot be mapped is put: far outside any screen.
    static constexpr float kUnmapped = -1.0e9f;

protected:
    // Subclasses that keep state of their own in the local record: the interface word.
    int32_t GetInterfaceWord() const { return local_.interfaceState; }
    void SetInterfaceWord(int32_t word) { Change(local_.interfaceState, word); }
    // For Draw: the dirty rectangle cut to the world state's screen area (which the world
    // clip already cuts); false when nothing of it is left to paint. Most dirty rectangles
    // of a frame miss most sprites, so the area is worked out once, when composed.
    bool ClipToScreenArea(const GRect& rect, GRect* out) const {
        if (!hasScreenArea_) return false;
        *out = IntersectRect(rect, screenArea_);
        return !out->IsEmpty();
    }

private:
    void ComposeMatrix(const GLibDrawState* parent, int32_t flags);
    // The local matrix (identity without one) followed by the move to the position.
    void LocalTransform(float out[16]) const;
    void ComposeCorners();
    void ComposeClip(const GLibDrawState* parent, int32_t flags);
    static GLibDrawState DefaultWorld();
    // Sets a field of the local state (or the inherit flags); a new value is a change the
    // next composition takes in.
    // Compared byte for byte, so that even a zero of the other sign counts.
    template <class T>
    void Change(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof field) == 0) return;
        field = value;
        localChanged_ = true;
    }
    // Whether the last composition had the same local state, parent world and target, and
    // so made the world state a new one would: most sprites of a still screen.
    bool ComposesAsBefore(const GLibDrawState* parent, IGDrawTarget* target) const;

    // What a still frame reads comes first: whether to compose, and the world state.
    // What the last composition was made from, besides the local state.
    bool localChanged_ = true;
    bool composedUnderParent_ = false;
    // The previous world state is a copy of the current one.
    bool prevIsWorld_ = false;
    bool hasScreenArea_ = false;
    int32_t inherit_ = kInheritAll;
    uint64_t parentComposition_ = 0;
    IGDrawTarget* composedFor_ = nullptr;
    GLibDrawState world_;
    GRect screenArea_;
    GLibDrawState local_;
    GLibDrawState prevWorld_;
    GLibSpriteMatrix spriteMatrix_;
    GVector3 centre_;
};
