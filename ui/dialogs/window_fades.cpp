/*
 * Maps elapsed time to alpha without keeping state, so callers pass the command's full time each
 * frame.
 */
#include "ui/dialogs/window_fades.h"

#include "foundation/easing.h"
#include "scene/sprites/glib_sprite.h"

bool EaseAlphaIn(GLibSprite& sprite, int32_t elapsedMs, int32_t ms) {
    if (elapsedMs < ms) {
        sprite.SetAlpha(EaseByte(kEaseQuadOut, ms, elapsedMs, 0, 255));
        return false;
    }
    // Set outright, because frames can step over the end, from 290 to 310 ms of 300.
    sprite.SetAlpha(255);
    return true;
}

bool EaseAlphaOut(GLibSprite& sprite, int32_t elapsedMs, int32_t holdMs, int32_t ms) {
    if (elapsedMs < holdMs) return false;
    if (elapsedMs < holdMs + ms) {
        sprite.SetAlpha(EaseByte(kEaseQuadOut, ms, elapsedMs - holdMs, 255, 0));
        return false;
    }
    sprite.SetAlpha(0);
    return true;
}
