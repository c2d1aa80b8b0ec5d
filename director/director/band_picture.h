#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// The letterbox of the close-up mode: a screen-sized picture, clear but for black bands
// along the top and the bottom.
inline constexpr int32_t kBandHeight = 75;
ref_ptr<IGBg> MakeBandPicture();
