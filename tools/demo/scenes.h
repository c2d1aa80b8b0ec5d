#pragma once
#include <cstdint>

#include "tools/demo/canvas.h"

// The places of the story, painted at the screen's size (or wider, for a panorama).
enum class Scene {
    kLighthouseNight,
    kCape,
    kShore,
    kLighthouseDawn,
    kLampRoom,
    kTown,
    kHarbor,
    kStorm,
    kFestival,
    kHill,
    kDusk,
};

Canvas PaintScene(Scene scene, int32_t width = 800, int32_t height = 600);

// The white cat of the story, curled up asleep or looking up, at a size.
void PaintCat(Canvas& canvas, float cx, float cy, float size, bool awake);
