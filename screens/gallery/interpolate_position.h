#pragma once
#include <cstdint>

// The position at time t of a move from "from" to "to" lasting duration ms, eased out
// quadratically (fast start, slow end): from before the start, to from the end on, the
// value between truncated toward zero.
int32_t InterpolatePosition(int32_t duration, int32_t t, int32_t from, int32_t to);
