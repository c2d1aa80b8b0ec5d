#pragma once
#include <cstdint>
#include <string>

#include "foundation/class_guids.h"
#include "foundation/glib_guid.h"
#include "runtime/ig_font.h"

// The font selection a text attribute carries: the font sets of normal and of ruby
// characters, the fixed pitch and the line spacing.
struct TextFontSet {
    static constexpr int32_t kDefaultLineSpacing = 10;

    int32_t fixedPitch = 0;  // cell width for fixed-pitch text (half for single bytes); 0 proportional
    int32_t lineSpacing = kDefaultLineSpacing;  // pixels below each line
    GLibGUID bodyFontSet = kFontIdDefaultBody;
    GLibGUID rubyFontSet = kFontIdDefaultRuby;
    std::string bodyFace = kDefaultFontFace;
    std::string rubyFace = kDefaultFontFace;

    // The four values, both faces back to the default face.
    void Set(const GLibGUID& body, const GLibGUID& ruby, int32_t pitch, int32_t spacing) {
        bodyFontSet = body;
        rubyFontSet = ruby;
        fixedPitch = pitch;
        lineSpacing = spacing;
        bodyFace = rubyFace = kDefaultFontFace;
    }
};
