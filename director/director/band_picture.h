#pragma once
#include "foundation/ref_ptr.h"
#include "imaging/ig_bg.h"

// The letterbox of the close-up mode: a screen-sized picture, clear but for black bands
// along the top and the bottom.
inline constexpr int32_t kBandHeight = 75;
ref_ptr<IGBg> MakeBandPicture();

// Where the sliding bands of a change into (zoomIn) or out of the close-up mode stand,
// elapsed ms into an animation of duration ms: the top band's and the bottom band's y.
struct BandPositions {
    int32_t top = 0;
    int32_t bottom = 0;
};
BandPositions SlidingBandsAt(bool zoomIn, int32_t elapsed, int32_t duration);
