#pragma once
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"
#include "runtime/font_style.h"

// The styled image of a glyph: shadow, second shadow, outline, plain glyph and body laid
// over each other, then blurred, with margins around the glyph wide enough for all of
// them. A style's sizes are held to the decoration limits (imaging/decoration_limits.h),
// so that a style read from data can neither blow the image up nor shrink a margin
// below zero.

// The margins a style needs around a glyph, in pixels.
struct GlyphMargins {
    int32_t edge = 0;  // the outline width in use
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t blurX = 0;  // added on the left and right by the blur
    int32_t blurY = 0;  // added on the top and bottom
};

GlyphMargins MeasureGlyphMargins(const FontStyle& style);

// The character cell inside the composed image of a glyph of that size.
GRect ComposedGlyphCell(const GSize& glyph, const GlyphMargins& margins);

// A new image with alpha holding the styled glyph; false when the glyph has no pixels or
// the image cannot be made.
bool ComposeStyledGlyph(IGBg* glyph, const FontStyle& style, ref_ptr<IGBg>& out, GRect* cell);
