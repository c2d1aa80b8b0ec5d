#pragma once
#include <cstdint>

#include "imaging/geometry.h"
#include "imaging/rgba_colour.h"

// The look of a font set: which layers the font maker composes around a glyph, in which
// colours. Each colour pair runs from top to bottom when its gradient bit is set, else the
// top colour is used throughout.
struct FontStyle {
    enum Mode : uint32_t {
        kBody = 0x1,
        kBodyGradient = 0x2,
        kShadow = 0x10,
        kShadowGradient = 0x20,
        kShadow2 = 0x100,
        kShadow2Gradient = 0x200,
        kEdge = 0x1000,
        kEdgeGradient = 0x2000,
        kBlur = 0x10000,
        kPlainGlyph = 0x10000000,  // the white glyph image drawn before the body
    };

    uint32_t mode = 0;
    ColourPair body;
    GPoint shadowOffset;
    ColourPair shadow;
    GPoint shadow2Offset;
    ColourPair shadow2;
    int32_t edgeSize = 0;
    ColourPair edge;
    int32_t blurX = 0;
    int32_t blurY = 0;

    bool Has(Mode bit) const { return (mode & bit) != 0; }
    bool operator==(const FontStyle&) const = default;
};
