#include "scene/text/glyph_supersampling.h"

#include <algorithm>
#include <cstring>
#include <vector>

void AverageGlyphBitmap(const platform::GlyphBitmap& bitmap, int32_t ascent, int32_t scale, int32_t width,
                        int32_t height, uint8_t* coverage) {
    std::memset(coverage, 0, size_t(width) * size_t(height));
    if (bitmap.IsBlank() || scale < 1) return;
    const uint32_t weight = 256 / uint32_t(scale * scale);
    const int32_t top = ascent - bitmap.originY;
    // Supersampled columns of the cell that the box covers.
    const int32_t firstColumn = std::max(0, -bitmap.originX);
    const int32_t lastColumn = std::min(bitmap.blackBoxWidth, width * scale - bitmap.originX);
    std::vector<uint32_t> counts(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        std::fill(counts.begin(), counts.end(), 0u);
        for (int32_t dy = 0; dy < scale; ++dy) {
            const int32_t row = y * scale + dy - top;
            if (row < 0 || row >= bitmap.blackBoxHeight) continue;
            for (int32_t column = firstColumn; column < lastColumn; ++column)
                if (bitmap.Bit(column, row)) ++counts[(column + bitmap.originX) / scale];
        }
        uint8_t* out = coverage + size_t(y) * width;
        for (int32_t x = 0; x < width; ++x) out[x] = uint8_t(std::min(counts[x] * weight, 255u));
    }
}
