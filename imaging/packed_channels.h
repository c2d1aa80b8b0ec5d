#pragma once
#include <cstdint>

// Channel arithmetic on packed 0xAARRGGBB pixels: red and blue share one word, green has its
// own, and the byte-wise sums, differences and comparisons run on all four bytes at once
// with the carry trick. Each function gives exactly the per-channel formula it names.
namespace packed {

inline constexpr uint32_t kAlpha = 0xFF000000u;
inline constexpr uint32_t kColour = 0x00FFFFFFu;
inline constexpr uint32_t kRedBlue = 0x00FF00FFu;
inline constexpr uint32_t kGreen = 0x0000FF00u;
inline constexpr uint32_t kTopBits = 0x80808080u;

inline uint32_t AlphaOf(uint32_t p) { return p >> 24; }

// A weight raised by its top bit, so that 255 becomes 256.
inline uint32_t Raise(uint32_t w) { return w + (w >> 7); }

// Each colour channel L(d, b, w) = d + floor((b − d) × w / 256) for a weight w of 0-255;
// the fourth byte of the result is 0. Computed as floor((d × (256 − w) + b × w) / 256),
// whose terms stay non-negative and below 65536, so two channels share a word. The targets
// come as lanes: blue and red in the bytes of kRedBlue, green in that of kGreen, each lane
// up to 256 (a blend value may reach 256).
inline uint32_t LerpColourLanes(uint32_t d, uint32_t targetRedBlue, uint32_t targetGreen, uint32_t w) {
    const uint32_t rb = (((d & kRedBlue) * (256 - w) + targetRedBlue * w) >> 8) & kRedBlue;
    const uint32_t g = (((d & kGreen) * (256 - w) + targetGreen * w) >> 8) & kGreen;
    return rb | g;
}

// Byte targets take weights up to 256.
// L(d, b, w) on all four channels, w 0-256: alpha and green share the second word.
inline uint32_t LerpPixel(uint32_t d, uint32_t b, uint32_t w) {
    const uint32_t keep = 256 - w;
    const uint32_t rb = (((d & kRedBlue) * keep + (b & kRedBlue) * w) >> 8) & kRedBlue;
    const uint32_t ag = ((d >> 8 & kRedBlue) * keep + (b >> 8 & kRedBlue) * w) & ~kRedBlue;
    return rb | ag;
}

inline uint32_t LerpColour(uint32_t d, uint32_t target, uint32_t w) { return LerpPixel(d, target, w) & kColour; }

// All four channels floor(c × f / 256) for f of 0-256, alpha and green sharing the second word.
inline uint32_t ScalePixel(uint32_t p, uint32_t f) {
    return (((p & kRedBlue) * f >> 8) & kRedBlue) | (((p >> 8) & kRedBlue) * f & ~kRedBlue);
}

// Each colour channel floor(c × f / 256); the fourth byte of the result is 0.
inline uint32_t ScaleColour(uint32_t p, uint32_t f) { return ScalePixel(p & kColour, f); }

// 0xFF in every byte whose top bit is set in topBits (which holds nothing else).
inline uint32_t ExpandTopBits(uint32_t topBits) { return (topBits >> 7) * 0xFFu; }

// Each byte min(255, a + b).
inline uint32_t SaturatingAdd(uint32_t a, uint32_t b) {
    const uint32_t sum = ((a & ~kTopBits) + (b & ~kTopBits)) ^ ((a ^ b) & kTopBits);
    const uint32_t carries = ((a & b) | ((a | b) & ~sum)) & kTopBits;
    return sum | ExpandTopBits(carries);
}

// The same sum worked in the 16-bit lanes of two words (blue and red, then green and alpha),
// where a carry sets the lane's ninth bit: slower than SaturatingAdd on its own, quicker
// where an operand comes out of lane arithmetic such as ScaleColour, whose masks and shifts
// the compiler then shares.
inline uint32_t SaturatingAddLanes(uint32_t a, uint32_t b) {
    uint32_t rb = (a & kRedBlue) + (b & kRedBlue);
    uint32_t ga = (a >> 8 & kRedBlue) + (b >> 8 & kRedBlue);
    rb |= 0x01000100u - (rb >> 8 & 0x00010001u);
    ga |= 0x01000100u - (ga >> 8 & 0x00010001u);
    return (rb & kRedBlue) | (ga & kRedBlue) << 8;
}

// 0xFF in every byte where a < b, from the borrow out of each byte of a − b.
inline uint32_t LessMask(uint32_t a, uint32_t b, uint32_t& difference) {
    difference = ((a | kTopBits) - (b & ~kTopBits)) ^ ((a ^ ~b) & kTopBits);
    const uint32_t borrows = ((~a & b) | (~(a ^ b) & difference)) & kTopBits;
    return ExpandTopBits(borrows);
}

// Each byte max(0, a − b).
inline uint32_t SaturatingSubtract(uint32_t a, uint32_t b) {
    uint32_t difference;
    const uint32_t less = LessMask(a, b, difference);
    return difference & ~less;
}

inline uint32_t MinBytes(uint32_t a, uint32_t b) {
    uint32_t difference;
    const uint32_t less = LessMask(a, b, difference);
    return (a & less) | (b & ~less);
}

inline uint32_t MaxBytes(uint32_t a, uint32_t b) {
    uint32_t difference;
    const uint32_t less = LessMask(a, b, difference);
    return (b & less) | (a & ~less);
}

// Each byte |a − b|.
inline uint32_t AbsoluteDifference(uint32_t a, uint32_t b) {
    return SaturatingSubtract(a, b) | SaturatingSubtract(b, a);
}

}  // namespace packed
