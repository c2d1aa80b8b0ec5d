#pragma once
#include <cstddef>
#include <cstdint>

#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "runtime/ig_font.h"
#include "scene/text/glib_text_attrib.h"
#include "scene/text/glib_text_sprite_container.h"

// Kind and line-break bits of a text glyph record. A ruby base run of several characters
// is never broken across lines: its first may not end a line, its last may not begin one
// and the middle ones neither.
enum TextGlyphFlag : uint32_t {
    kGlyphLineBreak = 0x0001,  // no sprite, no metrics
    kGlyphRuby = 0x0010,       // drawn above its base run, not counted in lines
    kGlyphRubyFirst = 0x0020,
    kGlyphRubyLast = 0x0040,
    kGlyphBaseFirst = 0x0100,
    kGlyphBase = 0x0200,
    kGlyphBaseLast = 0x0400,
    kGlyphNoBreakBefore = 0x1000,
    kGlyphNoBreakAfter = 0x2000,
};

// One character, line break or ruby character of a text sprite, in text order.
struct TextGlyph {
    uint32_t flags = 0;
    uint32_t code = 0;           // the character drawn
    uint32_t writtenCode = 0;    // the character as written: differs when the font had none
    ref_ptr<GLibTextAttrib> attribute;
    GlyphMetrics metrics;
    int32_t centringShift = 0;   // how far a fixed-pitch cell narrower than the glyph moves it left
    int32_t fadeTime = 50;       // ms, written by every layout
    int32_t speed = 150;         // written by every layout
    bool laidOut = false;        // placed by the last layout
    GRect cell;                  // in sprite coordinates
    int32_t penX = 0;            // x within its line (within its ruby text for a ruby character)
    bool shown = false;          // fully visible
    uint32_t startTime = 0;      // ms after the reveal started
    ref_ptr<GLibTextSpriteContainer> sprite;  // none for line breaks

    bool Has(uint32_t bit) const { return (flags & bit) != 0; }
    // A character that takes room on its line (not a line break, not a ruby character).
    bool IsBody() const { return (flags & (kGlyphLineBreak | kGlyphRuby)) == 0; }
};

// The text area's distance from each edge of a text sprite.
struct TextMargins {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// One line of the last layout.
struct TextLine {
    int32_t width = 0;    // pen position after the last glyph
    int32_t height = 0;   // ascent plus the largest descent
    int32_t ascent = 0;   // largest glyph ascent
    int32_t count = 0;    // glyphs on the line, line breaks and ruby characters not counted
    int32_t spacing = 0;  // largest line spacing of the glyphs' attributes: room below the line
    size_t first = 0;     // first and last record, inclusive; the last moves over the ruby
    size_t last = 0;      // characters that follow a base run
    int32_t top = 0;      // y of the line box in the text area
};
