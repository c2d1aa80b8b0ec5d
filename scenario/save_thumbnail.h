#pragma once
#include <cstdint>
#include <vector>

#include "foundation/iunknown.h"

// A picture stored with a save: 32-bit pixels in the image's own row and byte order,
// rows packed. Empty (0 x 0) when no picture is kept.
struct SaveThumbnail {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;

    bool IsEmpty() const { return width == 0 || height == 0; }
};

// Where the frame as last drawn comes from. The scenario player does not draw: the
// application that owns the display registers the source under kInstanceScreenImageSource;
// without one there is no picture and saves carry no thumbnail.
class IGScreenImageSource : public IUnknown {
public:
    virtual SaveThumbnail Capture() = 0;
};
// The registered source's frame as last drawn, or an empty picture.
SaveThumbnail CaptureScreenImage();

// The stored size for a captured picture of w x h: cx 0 means w, cy 0 keeps the aspect
// (h * cx / w, truncated).
void ThumbnailSize(int32_t w, int32_t h, int32_t cx, int32_t cy, int32_t& outCx, int32_t& outCy);
// The picture reduced (or enlarged) to width x height, each pixel the per-channel average
// of the source pixels it covers.
SaveThumbnail ScaleThumbnail(const SaveThumbnail& source, uint32_t width, uint32_t height);
