/*
 * Eases with 1 - (1 - x)^2, so halfway through a move from 0 to 100 the position is 75.
 */
#include "screens/gallery/interpolate_position.h"

int32_t InterpolatePosition(int32_t duration, int32_t t, int32_t from, int32_t to) {
    if (from == to || t < 0) return from;
    // Also keeps a duration of zero from reaching the division below.
    if (t >= duration) return to;
    const float x = float(t) / float(duration);
    const float eased = 1.0f - (1.0f - x) * (1.0f - x);
    return from + int32_t(double(to - from) * double(eased));
}
