#pragma once
#include <cstdint>
#include <vector>

#include "imaging/ig_bg.h"

// The image as a PNG file's bytes (8-bit RGBA with alpha, RGB without), through libpng's
// simplified writing interface. False for an image without pixels or a failed encode.
bool EncodePng(IGBg* image, std::vector<uint8_t>& bytes);
