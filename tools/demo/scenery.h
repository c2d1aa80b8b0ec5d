#pragma once
#include <cstdint>
#include <vector>

#include "tools/demo/canvas.h"

// Painting the story's scenery: sky, stars, moon, sea, land, the lighthouse and the town,
// each a layer laid over what is already there.
namespace scenery {

// The sky from top colour to horizon colour down to the horizon line.
void Sky(Canvas& canvas, uint32_t top, uint32_t horizon, float horizonY);
// Stars above the horizon, twinkling in size; seed chooses their places.
void Stars(Canvas& canvas, uint32_t seed, int count, float horizonY, float brightness = 1.0f);
// A moon with its halo.
void Moon(Canvas& canvas, float cx, float cy, float radius, uint32_t colour);
// The sea from the horizon down: a gradient with wave lines and a light path under the
// point lightX when it is within the picture.
void Sea(Canvas& canvas, float horizonY, uint32_t near, uint32_t far, float lightX, uint32_t light, uint32_t seed);
// A ridge of land: noise-shaped top edge around baseY, filled down to the bottom.
void Ridge(Canvas& canvas, float baseY, float amplitude, float scale, uint32_t top, uint32_t bottom, uint32_t seed,
           float fromX = 0, float toX = 100000);
// The lighthouse standing at (x, baseY), height pixels tall, with its beam when lit.
void Lighthouse(Canvas& canvas, float x, float baseY, float height, bool lit, float beamAngle = -0.25f);
// A row of house silhouettes with lit windows along baseY.
void Houses(Canvas& canvas, float baseY, float fromX, float toX, uint32_t colour, uint32_t windowColour, uint32_t seed);
// Soft radial light (additive looking glow) at a point.
void Glow(Canvas& canvas, float cx, float cy, float radius, uint32_t colour);
// Darkens the picture towards its edges.
void Vignette(Canvas& canvas, float strength);
// A texture of noise laid over the rectangle (grain for walls, sand, paper).
void Grain(Canvas& canvas, const GRect& rect, float strength, uint32_t seed);

}  // namespace scenery

namespace scenery {
// The quiet night sea behind the system screens, its glow in the accent colour.
void ScreenBackdrop(Canvas& canvas, uint32_t accent, uint32_t seed);
}  // namespace scenery
