/*
 * Replaces each pixel already drawn in the sprite's area with a table colour picked by its
 * brightness. SetPalette fills the table and raises a flag, ComposeWorld turns that flag into one
 * reported change, and Draw applies the table.
 */
#include "director/effects/glib_sc_sepia_sprite.h"

#include <algorithm>

#include "imaging/ig_bg.h"
#include "imaging/pixel_ops.h"

GLibScSepiaSprite::GLibScSepiaSprite(IGBg* palette) {
    SetFlags(kJobSprite | kJobDrawable);
    (void)SetPalette(palette);  // infallible
}

GResult GLibScSepiaSprite::SetPalette(IGBg* palette) {
    for (uint32_t i = 0; i < 256; ++i) table_[i] = i << 16 | i << 8 | i;
    const uint32_t* colours = palette ? palette->GetBits() : nullptr;
    if (colours) {
        int32_t width = 0, height = 0;
        (void)palette->GetSize(&width, &height);  // infallible
        // The product is taken in 64 bits and capped at the table's size: a 16 by 8 picture
        // replaces entries 0 to 127 and leaves 128 to 255 grey.
        const int64_t count = std::min<int64_t>(int64_t(width) * height, 256);
        for (int64_t i = 0; i < count; ++i) table_[size_t(i)] = colours[i] & 0xFFFFFF;
    }
    paletteChanged_ = true;
    return kGOk;
}

bool GLibScSepiaSprite::ComposeWorld(const GLibDrawState* parent, IGDrawTarget* target) {
    const bool paletteChanged = paletteChanged_;
    paletteChanged_ = false;
    // The base call stands first so that a palette change cannot short-circuit it.
    return GLibSprite::ComposeWorld(parent, target) || paletteChanged;
}

// Only the sprite's own area: the root job hands every drawing sprite every dirty
// rectangle, and recolouring outside the area would tint whatever happened to be redrawn.
void GLibScSepiaSprite::Draw(IGBg* dst, const GLibDrawState& world, const GRect& rect) {
    using pixel_ops::Channel;
    if (world.transformed) return;
    GRect area;
    if (!ClipToScreenArea(rect, &area)) return;
    uint32_t* const* lines = dst->GetLines();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* pixel = lines[y] + area.left;
        // A pixel of 200, 100, 60 sums to 360 and takes entry 120.
        for (int32_t x = area.left; x < area.right; ++x, ++pixel) {
            *pixel = table_[(Channel(*pixel, 16) + Channel(*pixel, 8) + Channel(*pixel, 0)) / 3];
        }
    }
}
