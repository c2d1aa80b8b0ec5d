#pragma once
#include <cstdint>
#include <string>

// One axis of a shake: amplitude in pixels, period and phase in ms.
struct ShakeAxis {
    int32_t amplitude = 0;
    int32_t period = 0;
    int32_t phase = 0;
};

// The axis's offset at t ms with the envelope (1 = full swing); 0 for a period of 0, and
// for the edged wave also for a period between -3 and 3. edge 0 is a sine wave;
// any other value a wave of rising and falling arcs that reach exactly the amplitude, the
// closer to a triangle the larger edge is.
float ShakeOffset(const ShakeAxis& axis, int32_t edge, float envelope, int32_t t);

// Up to three integers in the form "a,b,c" (blanks before each number allowed); reading
// stops at the first field that is not a number or is not followed by a comma, and the
// fields not read are left as they were.
void ReadIntFields(const std::string& text, int32_t* out, int count);
