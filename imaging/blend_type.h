#pragma once
#include <cstdint>

// The blend types that choose the row kernel of a span transfer. The numbering is part of
// the kernel library's interface.
enum BlendType : int32_t {
    kBlendCopy = 0,               // copy; with opacity: fade towards the source
    kBlendOpaqueCopy = 1,         // alpha set to 255; with opacity: over onto alpha
    kBlendAlpha = 2,              // straight source alpha
    kBlendOverArgb = 3,           // straight-alpha over onto a destination with alpha
    kBlendAdd = 4,
    kBlendLinearBurn = 5,
    kBlendMultiply = 6,
    kBlendDodge = 7,
    kBlendDarken = 8,
    kBlendLighten = 9,
    kBlendScreen = 10,
    kBlendPremulOver = 11,
    kBlendPremulOverArgb = 12,
    kBlendNone = 13,              // draws nothing
    kBlendAlphaOverArgb = 14,     // straight source premultiplied, then over onto alpha
    kBlendOpaqueOverArgb = 15,
    kBlendWeightedNormal = 16,    // 16-31: alpha-weighted blend modes
    kBlendWeightedAdd = 17,
    kBlendWeightedLinearBurn = 18,
    kBlendWeightedMultiply = 19,
    kBlendWeightedScreen = 20,
    kBlendWeightedOverlay = 21,   // the image's overlay transfer
    kBlendWeightedHardLight = 22,
    kBlendWeightedSoftLight = 23,
    kBlendWeightedDodge = 24,
    kBlendWeightedPremulDodge = 25,
    kBlendWeightedBurn = 26,
    kBlendWeightedLighten = 27,
    kBlendWeightedDarken = 28,
    kBlendWeightedDifference = 29,
    kBlendWeightedPremulDifference = 30,
    kBlendWeightedExclusion = 31,
};

inline constexpr int32_t kBlendTypeCount = 32;

// Destination mode of a transfer: the destination image's alpha flag reduced to 0 or 1.
inline int DestinationMode(uint8_t dstAlpha) { return dstAlpha ? 1 : 0; }
