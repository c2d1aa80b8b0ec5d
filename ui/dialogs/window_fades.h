#pragma once
#include <cstdint>

class GLibSprite;

// The eased fades of the question windows and menus, on the quadratic ease-out curve.
// Each sets the sprite's alpha for the time since its command began and returns true once
// the fade has ended, with the alpha at its end.

// From nothing to opaque over ms.
bool EaseAlphaIn(GLibSprite& sprite, int32_t elapsedMs, int32_t ms);
// The alpha left alone for holdMs, then down to nothing over ms.
bool EaseAlphaOut(GLibSprite& sprite, int32_t elapsedMs, int32_t holdMs, int32_t ms);
