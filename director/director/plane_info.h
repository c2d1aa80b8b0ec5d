#pragma once
#include <cstdint>

// Where a picture of the scene goes: an offset, an opacity and a zoom in which 4096 is
// 100 percent.
struct PlaneInfo {
    static constexpr int32_t kZoomOne = 4096;

    int32_t x = 0;
    int32_t y = 0;
    int32_t alpha = 255;
    int32_t zoomX = kZoomOne;
    int32_t zoomY = kZoomOne;
};
