/*
 * Fills a sprite's screen area with one colour, as a rectangle while its edges are upright and as
 * a polygon otherwise. ComposeWorld copies colour and mode for Draw, so a later setter call waits
 * for the next composition.
 */
#include "scene/sprites/glib_sprite_box.h"

#include "imaging/ig_bg.h"
#include "scene/sprites/sprite_paint.h"

GLibSpriteBox::GLibSpriteBox() { SetFlags(kJobSprite | kJobDrawable); }

GResult GLibSpriteBox::SetColor(uint32_t colour) {
    colour_ = colour;
    return kGOk;
}

GResult GLibSpriteBox::GetColor(uint32_t* out) {
    if (out) *out = colour_;
    return kGOk;
}

GResult GLibSpriteBox::SetFillMode(int32_t mode) {
    mode_ = mode;
    return kGOk;
}

bool GLibSpriteBox::ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) {
    // Kept from the last composition, because the base class does not know these two values and
    // would report no change.
    const int32_t lastMode = drawnMode_;
    const uint32_t lastColour = drawnColour_;
    drawnMode_ = mode_;
    drawnColour_ = colour_;
    const bool changed = GLibSprite::ComposeWorld(parent, target);
    return changed || lastMode != mode_ || lastColour != colour_;
}

void GLibSpriteBox::Draw(IGBg* dst, const GLibDrawState& world, const GRect& rect) {
    GRect clip;
    if (!ClipToScreenArea(rect, &clip)) return;
    const uint32_t red = drawnColour_ & 0xFF, green = (drawnColour_ >> 8) & 0xFF, blue = (drawnColour_ >> 16) & 0xFF;
    // Red and blue swap places for the fill: 0x800000FF becomes colour 0xFF0000, and its alpha
    // byte 0x80 gives opacity 128 on a fully opaque sprite.
    const uint32_t colour = red << 16 | green << 8 | blue;
    const uint32_t opacity = Mul8(world.alpha, drawnColour_ >> 24);
    if (!world.transformed) {
        const GRect placed = world.PlacedRect();
        (void)dst->FillRect(colour, opacity, &placed, &clip, drawnMode_);  // best-effort
        return;
    }
    GPoint corners[4];
    TruncateCorners(world.corners, corners);
    if (IsUprightRect(world.corners)) {
        // Corners 0 and 3 lie diagonally opposite, so they alone describe an upright box.
        const GRect box{corners[0].x, corners[0].y, corners[3].x, corners[3].y};
        (void)dst->FillRect(colour, opacity, &box, &clip, drawnMode_);  // best-effort
    } else {
        (void)dst->FillPolygon(corners, colour, opacity, &clip, drawnMode_);  // best-effort
    }
}
