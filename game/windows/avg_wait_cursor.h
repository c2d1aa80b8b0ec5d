#pragma once
#include "foundation/ref_ptr.h"
#include "foundation/time_counter.h"
#include "scene/sprites/glib_sprite.h"
#include "scene/sprites/glib_sprite_bg.h"

// The click-wait marker that the message window puts after the last character of a page.
// It cycles through the six cells of its picture, half a second each, on its own clock
// from the moment it was made, whether shown or not.
class AvgWaitCursor : public GLibSprite {
public:
    static constexpr int32_t kCellMs = 500;
    static constexpr int32_t kCycleMs = 3000;

    AvgWaitCursor();

    void Process() override;

    GLibSpriteBg* GetPicture() { return picture_.Get(); }

private:
    ref_ptr<GLibSpriteBg> picture_;
    GLibTimeCounter timer_;
};
