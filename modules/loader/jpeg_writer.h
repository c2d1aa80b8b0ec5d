#pragma once
#include <cstdint>
#include <vector>

#include "imaging/ig_bg.h"

// The image's colours as a baseline JPEG file's bytes (4:2:0, quality 1 to 100), through
// libjpeg-turbo; alpha is dropped. False for an image without pixels or a failed encode.
bool EncodeJpeg(IGBg* image, int quality, std::vector<uint8_t>& bytes);
