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
    // The output column of each column of the box; -1 where the cell cuts it off.
    std::vector<int32_t> columnToX(size_t(bitmap.pitch) * 8, -1);
    for (int32_t column = 0; column < bitmap.blackBoxWidth; ++column) {
        const int32_t cellColumn = column + bitmap.originX;
        if (cellColumn >= 0 && cellColumn < width * scale) columnToX[size_t(column)] = cellColumn / scale;
    }
    std::vector<uint32_t> counts(static_cast<size_t>(width));
    for (int32_t y = 0; y < height; ++y) {
        std::fill(counts.begin(), counts.end(), 0u);
        for (int32_t dy = 0; dy < scale; ++dy) {
            const int32_t row = y * scale + dy - top;
            if (row < 0 || row >= bitmap.blackBoxHeight) continue;
            const uint8_t* bytes = bitmap.bits.data() + size_t(row) * bitmap.pitch;
            // Only the set bits cost anything: most of a glyph's box is clear.
            for (int32_t i = 0; i < bitmap.pitch; ++i) {
                for (uint32_t bits = bytes[i]; bits != 0; bits &= bits - 1) {
                    const int32_t x = columnToX[size_t(i) * 8 + 7 - size_t(__builtin_ctz(bits))];
                    if (x >= 0) ++counts[size_t(x)];
                }
            }
        }
        uint8_t* out = coverage + size_t(y) * width;
        for (int32_t x = 0; x < width; ++x) out[x] = uint8_t(std::min(counts[x] * weight, 255u));
    }
}
