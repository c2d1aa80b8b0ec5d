#pragma once
#include "runtime/glib_draw_state.h"

// What the drawing sprites share when they paint their world state into a dirty rectangle.

// The transformed corners still form an upright rectangle (a scale or a move, neither
// rotated nor mirrored): it can be drawn as a plain scaled rectangle.
bool IsUprightRect(const GPointF corners[4]);

// The four corners as whole pixels, in the same order.
void TruncateCorners(const GPointF corners[4], GPoint out[4]);
