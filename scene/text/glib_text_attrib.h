#pragma once
#include <cstdint>

#include "foundation/glib_object.h"
#include "imaging/rgba_colour.h"
#include "scene/text/text_font_set.h"

// How the characters of a text sprite look and appear: the font selection, the speed at
// which they type themselves, the fade-in of each character and, when a colour tag set
// one, a colour pair that replaces the font set's own colours. Consecutive characters of
// equal attributes share one attribute object.
class GLibTextAttrib : public GLibObject {
public:
    enum Override : uint32_t {
        kOverrideBody = 0x1,  // bodyColours replace the font set's colours for normal characters
        kOverrideRuby = 0x2,  // rubyColours do so for ruby characters
    };

    uint32_t overrideFlags = 0;
    TextFontSet font;
    int32_t speed = 0;       // appearance speed; 0 shows the characters without delay
    int32_t effectTime = 0;  // fade-in of each character, ms
    ColourPair bodyColours;
    ColourPair rubyColours;

    // Equal in everything that changes how a character is drawn or appears: the face names
    // are not compared, and a colour pair only while its override bit is set.
    static bool Equals(const GLibTextAttrib& a, const GLibTextAttrib& b);
};
