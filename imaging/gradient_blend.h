#pragma once
#include <cstdint>

#include "imaging/rgba_colour.h"

// The blends that colour text and its decorations: a vertical gradient from the top colour
// to the bottom colour laid over 32-bit pixels with straight alpha, through a coverage.
// The destination is width × height pixels whose rows lie pitch bytes apart; the caller
// keeps the area inside its image. The arithmetic (16-bit gradient steps, alpha products
// through the high byte, the output alpha's reciprocal) is fixed so that results repeat
// exactly whatever the instruction set.

// Coverage from an 8-bit mask of width × height bytes, rows without gaps.
void BlendGradientMask8(uint32_t* destination, int32_t pitch, const uint8_t* mask, int32_t width, int32_t height,
                        RgbaColour top, RgbaColour bottom);
// Coverage from the alpha byte of 32-bit pixels, rows of width pixels without gaps.
void BlendGradientAlpha32(uint32_t* destination, int32_t pitch, const uint32_t* source, int32_t width, int32_t height,
                          RgbaColour top, RgbaColour bottom);
// Full coverage everywhere.
void BlendGradientFill(uint32_t* destination, int32_t pitch, int32_t width, int32_t height, RgbaColour top,
                       RgbaColour bottom);
