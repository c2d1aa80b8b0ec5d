#pragma once
#include <cstdint>

#include "imaging/ig_bg.h"
#include "scene/sprites/glib_sprite_pattern.h"

// A pattern sprite whose six state cells are the part's cells 0 to 5 in state order: off,
// on, off with focus, on with focus, disabled, disabled and on.
class AvgPatternSprite : public GLibSpritePatternEx {
public:
    // Fixed size draws the cells at their own size; otherwise they stretch to the sprite
    // by the part's "%zoom" rectangle.
    AvgPatternSprite(IGBg* picture, int32_t partIndex, bool fixedSize);
};
