#pragma once
#include <cstdint>
#include <vector>

#include "imaging/ig_bg.h"

// The image's colours as an uncompressed 24-bit BMP file's bytes (rows bottom-up, each
// padded to 4 bytes); alpha is dropped. False for an image without pixels.
bool EncodeBmp(IGBg* image, std::vector<uint8_t>& bytes);
