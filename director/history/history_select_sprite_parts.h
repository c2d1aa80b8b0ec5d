#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_parts.h"

// The highlight behind the history entry being read: the selection picture stretched to
// whatever size the screen gives it. Its part states change nothing.
class HistorySelectSpriteParts : public GLibSpriteParts {
public:
    HistorySelectSpriteParts();

    // Rebuilds the stretched picture when the size changed since the last frame.
    void Process() override;

private:
    GSize built_{0, 0};
    ref_ptr<GLibSpriteBg> picture_;
};
