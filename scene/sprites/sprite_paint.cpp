/*
 * Compares transformed corners exactly, in the order top-left, top-right, bottom-left,
 * bottom-right, and turns them into whole pixels.
 */
#include "scene/sprites/sprite_paint.h"

bool IsUprightRect(const GPointF c[4]) {
    return c[0].x == c[2].x && c[0].y == c[1].y && c[1].x == c[3].x && c[2].y == c[3].y && c[1].x >= c[0].x &&
           c[2].y >= c[0].y;
}

void TruncateCorners(const GPointF corners[4], GPoint out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = {TruncateCoordinate(corners[i].x), TruncateCoordinate(corners[i].y)};
}
