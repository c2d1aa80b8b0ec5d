#pragma once
#include <cstdint>

#include "imaging/geometry.h"

class IGDrawTarget;

struct GPointF {
    float x = 0;
    float y = 0;
};

// A sprite's composed state in the view: what the root job and the dirty-rectangle set
// read of it. The sprites compose it each frame from their own state and their parent's.
struct GLibSpriteWorld {
    IGDrawTarget* target = nullptr;  // where it was last drawn; null when never drawn
    bool visible = false;
    float x = 0;
    float y = 0;
    float originX = 0;
    float originY = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool clipped = false;
    GRect clip;
    bool transformed = false;
    GPointF corners[4];     // transformed corners, when transformed
    int32_t inputLock = 0;  // not 0 while the sprite refuses input
};
