/*
 * Fetches the last drawn frame from the registered source, works out the size to store and
 * averages the pixels down or up to that size. The functions share no state, and an empty picture
 * is the answer wherever no usable picture can be made.
 */
#include "scenario/save_thumbnail.h"

#include <algorithm>

#include "foundation/class_guids.h"
#include "foundation/create_instance.h"

SaveThumbnail CaptureScreenImage() {
    const ref_ptr<IGScreenImageSource> source = FindInstance<IGScreenImageSource>(kInstanceScreenImageSource);
    if (!source) return {};
    SaveThumbnail image = source->Capture();
    // Scaling indexes the pixels by width and height alone, so a buffer of any other length is
    // dropped here.
    if (image.IsEmpty() || image.pixels.size() != uint64_t(image.width) * image.height * 4) return {};
    return image;
}

void ThumbnailSize(int32_t w, int32_t h, int32_t cx, int32_t cy, int32_t& outCx, int32_t& outCy) {
    outCx = cx == 0 ? w : cx;
    outCy = cy;
    // With w 800, h 600, cx 160 and cy 0 this gives 600 * 160 / 800 = 120. A width of 0 would
    // divide by zero, hence the 0 result.
    if (cy == 0) outCy = w == 0 ? 0 : int32_t(int64_t(h) * outCx / w);
}

SaveThumbnail ScaleThumbnail(const SaveThumbnail& source, uint32_t width, uint32_t height) {
    SaveThumbnail out;
    if (source.IsEmpty() || width == 0 || height == 0) return out;
    out.width = width;
    out.height = height;
    out.pixels.resize(size_t(width) * height * 4);
    for (uint32_t dy = 0; dy < height; ++dy) {
        const uint32_t y0 = uint32_t(uint64_t(dy) * source.height / height);
        // Takes at least one source row even when enlarging: from 2 rows to 4, dy 0 gives y0 = 0
        // and an end of 1 * 2 / 4 = 0, raised to 1. Otherwise count would be 0 and the division
        // below would fail.
        const uint32_t y1 = std::max(y0 + 1, uint32_t(uint64_t(dy + 1) * source.height / height));
        for (uint32_t dx = 0; dx < width; ++dx) {
            const uint32_t x0 = uint32_t(uint64_t(dx) * source.width / width);
            const uint32_t x1 = std::max(x0 + 1, uint32_t(uint64_t(dx + 1) * source.width / width));
            uint64_t sum[4] = {};
            for (uint32_t y = y0; y < y1; ++y)
                for (uint32_t x = x0; x < x1; ++x)
                    for (int c = 0; c < 4; ++c) sum[c] += source.pixels[(size_t(y) * source.width + x) * 4 + c];
            const uint64_t count = uint64_t(y1 - y0) * (x1 - x0);
            for (int c = 0; c < 4; ++c)
                out.pixels[(size_t(dy) * width + dx) * 4 + c] = uint8_t(sum[c] / count);
        }
    }
    return out;
}
