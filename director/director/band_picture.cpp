/*
 * Builds the letterbox picture and works out where the two bands stand while they slide on a
 * quarter-sine ease.
 */
#include "director/director/band_picture.h"

#include <algorithm>
#include <cmath>

#include "imaging/create_bg.h"

ref_ptr<IGBg> MakeBandPicture() {
    const ref_ptr<IGBg> band = CreateBg(800, 600, 1, 1);
    if (!band) return band;
    const GRect top{0, 0, 800, kBandHeight}, bottom{0, 600 - kBandHeight, 800, 600};
    (void)band->FillRect(0, 255, &top, nullptr, 0);  // infallible
    (void)band->FillRect(0, 255, &bottom, nullptr, 0);  // infallible
    return band;
}

BandPositions SlidingBandsAt(bool zoomIn, int32_t elapsed, int32_t duration) {
    const int32_t d = duration > 0 ? duration : 1;
    // Rises fast and slows towards 1: half-way into a zoom-in s is about 0.707, so top is -21 and
    // bottom 546.
    const float s = std::sin(float(std::clamp(elapsed, 0, d)) / float(d) * 3.141592f * 0.5f);
    // Pins the exact end positions, which float rounding and truncation could miss by a pixel.
    const bool done = elapsed >= d;
    constexpr int32_t kScreenHeight = 600;
    if (zoomIn) {
        return {done ? 0 : int32_t(-(1 - s) * kBandHeight),
                done ? kScreenHeight - kBandHeight : int32_t((1 - s) * kScreenHeight + s * (kScreenHeight - kBandHeight))};
    }
    return {done ? -kBandHeight : int32_t(-kBandHeight * s),
            done ? kScreenHeight : int32_t((1 - s) * (kScreenHeight - kBandHeight) + s * kScreenHeight)};
}
