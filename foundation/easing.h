#pragma once
#include <cstdint>

// The five curves behind every timed change (fades, slides, zooms, volume ramps): the
// value at an elapsed time between a start and an end value. Stateless; the results are
// bit-exact with the engine's original arithmetic, so animations match frame for frame.
enum EaseType : int32_t {
    kEaseLinear = 0,
    kEaseQuadOut = 1,  // fast start, slow end
    kEaseSineOut = 2,  // fast start, slow end
    kEaseSineIn = 3,   // slow start, fast end
    kEaseSineInOut = 4,
};

uint8_t EaseByte(int32_t type, int32_t duration, int32_t elapsed, uint8_t start, uint8_t end);
int32_t EaseInt(int32_t type, int32_t duration, int32_t elapsed, int32_t start, int32_t end);
float EaseFloat(int32_t type, int32_t duration, int32_t elapsed, float start, float end);
