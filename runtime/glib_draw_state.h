#pragma once
#include <cstdint>

#include "imaging/clamp_int32.h"
#include "imaging/geometry.h"

class IGDrawTarget;

struct GPointF {
    float x = 0;
    float y = 0;
};

// The draw state of a sprite. Each sprite keeps three: its own (local), the one composed
// with its parent for this frame (world), and the world state of the frame before. The
// root job and the dirty-rectangle set read the world states; the sprites write them.
struct GLibDrawState {
    // Names the composition that made a sprite's world state, unique for the run; 0 in
    // every other state. A state with the same name holds the same values.
    uint64_t composition = 0;
    IGDrawTarget* target = nullptr;  // what it was composed for; null in local states
    bool composed = false;           // set in every state composition produced
    bool redraw = false;             // counts as a change at the next composition
    bool visible = true;
    uint8_t alpha = 255;
    float x = 0;
    float y = 0;
    float z = 0;
    float originX = 0;  // subtracted from the position when drawing
    float originY = 0;
    float originZ = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool clipped = false;
    GRect clip;  // local: relative to the parent's position; world: view pixels
    bool transformed = false;
    float matrix[16] = {};  // row-major; points are row vectors, translation in 12, 13, 14
    GPointF corners[4];     // when transformed: top-left, top-right, bottom-left, bottom-right
    int32_t interfaceState = 0;  // bit 0 input locked, bit 1 disabled; not 0 refuses input
    int32_t centreMode = 0x22;
    float centreX = 0;
    float centreY = 0;
    float centreZ = 0;

    // Whether the new state a paints what b painted: only the fields that change pixels
    // are compared (not z, the corners, the interface word or the centre).
    static bool Equals(const GLibDrawState& a, const GLibDrawState& b);

    // The rectangle of an untransformed state: its size at the position (truncated) less
    // the origin. Drawing, hit tests and dirty areas all place the sprite by it.
    GRect PlacedRect() const;
    // The view area the state paints: its placed rectangle, or the bounding box of its
    // corners, cut to its clip. False (and nothing) when it paints nothing.
    bool GetScreenArea(GRect* out) const;
};
