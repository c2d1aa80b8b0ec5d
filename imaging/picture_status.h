#pragma once
#include <cstdint>

#include "foundation/status.h"

// What a picture load reports besides the general failure code, and the sizes a picture
// may have. Every loader checks a picture's size against these bounds before it
// allocates anything, so a damaged or hostile header cannot ask for gigabytes.
inline constexpr GResult kGPicTruncated = static_cast<GResult>(0x80010401u);    // the data ends early
inline constexpr GResult kGPicDamaged = static_cast<GResult>(0x80010402u);      // fields or data do not fit
inline constexpr GResult kGPicTooLarge = static_cast<GResult>(0x80010403u);     // beyond the size bounds
inline constexpr GResult kGPicUnsupported = static_cast<GResult>(0x80010404u);  // a variant we do not read
inline constexpr GResult kGPicNoImage = static_cast<GResult>(0x80010405u);      // the image could not be made

inline constexpr int32_t kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;

// True when a picture of that size may be loaded: both sides at least 1 and within the bounds.
constexpr bool IsPictureSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

// A short English description of a load status, for tools and logs.
const char* PictureStatusText(GResult status);
