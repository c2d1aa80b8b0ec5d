/*
 * Decides whether two characters can share one attribute object; the override flags are compared
 * first, so the colour tests may read a's flags on behalf of both.
 */
#include "scene/text/glib_text_attrib.h"

bool GLibTextAttrib::Equals(const GLibTextAttrib& a, const GLibTextAttrib& b) {
    if (a.overrideFlags != b.overrideFlags || a.speed != b.speed || a.effectTime != b.effectTime) return false;
    if (a.font.fixedPitch != b.font.fixedPitch || a.font.lineSpacing != b.font.lineSpacing ||
        a.font.bodyFontSet != b.font.bodyFontSet || a.font.rubyFontSet != b.font.rubyFontSet)
        return false;
    if ((a.overrideFlags & kOverrideBody) && a.bodyColours != b.bodyColours) return false;
    if ((a.overrideFlags & kOverrideRuby) && a.rubyColours != b.rubyColours) return false;
    return true;
}
