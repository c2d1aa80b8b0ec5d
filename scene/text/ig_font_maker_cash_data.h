#pragma once
#include "foundation/iunknown.h"
#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "imaging/ig_bg.h"
#include "runtime/ig_font.h"

// One composed glyph in the font maker's cache.
class IGFontMakerCashData : public IUnknown {
public:
    virtual void Set(IGBg* image, const GRect& cell, const GlyphMetrics& metrics) = 0;
    // Outputs may be null.
    virtual void Get(ref_ptr<IGBg>* image, GRect* cell, GlyphMetrics* metrics) = 0;
};
