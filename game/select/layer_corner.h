#pragma once
#include <cstdint>

#include "imaging/geometry.h"
#include "imaging/ig_bg.h"

// The top-left corner of a named layer's entry of an interface picture, where the screens
// place their parts. A missing picture or entry is bad data that must not stop the game:
// it reads as (0, 0), with an error in the system log.
GPoint LayerCorner(IGBg* picture, const char* layer, int32_t index = 0);
