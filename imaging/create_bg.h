#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// A new image without pixels, made through the interface manager by the image class
// GUID; empty when the class is not registered.
ref_ptr<IGBg> NewBg();

// A new image of that size with every pixel 0, made as NewBg and Create. As designed, the
// status of Create is not looked at: a refused size gives an image without pixels.
ref_ptr<IGBg> CreateBg(int32_t width, int32_t height, uint8_t alpha, uint8_t dib);
