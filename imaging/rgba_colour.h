#pragma once
#include <cstdint>

// A colour of text and its decorations: four bytes in the order red, green, blue, alpha
// (unlike the image's pixels, which are 0xAARRGGBB). Style strings write it RRGGBBAA.
struct RgbaColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    // From the number a style string writes as RRGGBBAA.
    static constexpr RgbaColour FromRrggbbaa(uint32_t value) {
        return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    }
    constexpr bool IsOpaque() const { return alpha == 255; }
    bool operator==(const RgbaColour&) const = default;
};

// The top and bottom colour of a vertical gradient; both the same for one colour.
struct ColourPair {
    RgbaColour top;
    RgbaColour bottom;
    // The pair as drawn: top to bottom for a gradient, else the top colour throughout.
    constexpr ColourPair Drawn(bool gradient) const { return {top, gradient ? bottom : top}; }
    bool operator==(const ColourPair&) const = default;
};
