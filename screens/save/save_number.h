#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "ui/numbers/number_sprite.h"
#include "imaging/geometry.h"

// A two-digit slot number on a digit picture, right-aligned in the rectangle.
ref_ptr<NumberSprite> NewSaveNumber(const char* digits, int32_t pitch, const GRect& rect);
