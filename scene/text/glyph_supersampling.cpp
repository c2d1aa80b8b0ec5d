#include "scene/text/glyph_supersampling.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Each bit of a byte as a byte of its own, leftmost bit first (in memory order): adding
// the spread rows of a band counts the set sub-pixels of every column at once.
constexpr std::array<uint64_t, 256> kSpreadBits = [] {
    std::array<uint64_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte)
        for (uint32_t bit = 0; bit < 8; ++bit)
            if (byte & (0x80u >> bit)) table[byte] |= uint64_t(1) << (8 * bit);
    return table;
}();

}  // namespace

void AverageGlyphBitmap(const platform::GlyphBitmap& bitmap, int32_t ascent, int32_t scale, int32_t width,
                        int32_t height, uint8_t* coverage) {
    std::memset(coverage, 0, size_t(width) * size_t(height));
    if (bitmap.IsBlank() || scale < 1) return;
    const uint32_t weight = 256 / uint32_t(scale * scale);
    const int32_t top = ascent - bitmap.originY;
    // The set sub-pixels of each supersampled column over one band of scale rows. The
    // counts span the cell's columns and the box's, whichever reach further, so that a box
    // that sticks out of the cell is added whole and only the cell's part is read.
    const int32_t span = width * scale;
    const int32_t first = std::min(0, bitmap.originX);
    const int32_t last = std::max(span, bitmap.originX + bitmap.pitch * 8);
    std::vector<uint8_t> counts(size_t(last - first) + sizeof(uint64_t));
    uint8_t* const boxColumns = counts.data() + (bitmap.originX - first);
    const uint8_t* const cellColumns = counts.data() - first;
    // The bits past the box's width in its last byte are padding.
    const int32_t tail = bitmap.blackBoxWidth % 8;
    const uint8_t lastByteMask = tail == 0 ? 0xFF : uint8_t(0xFF00u >> tail);
    const int32_t boxBytes = (bitmap.blackBoxWidth + 7) / 8;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t firstRow = std::max(y * scale - top, 0);
        const int32_t endRow = std::min(y * scale + scale - top, bitmap.blackBoxHeight);
        if (firstRow >= endRow) continue;
        // Every column of the box is written anew for each band; the others stay 0.
        const uint8_t* const band = bitmap.bits.data() + size_t(firstRow) * bitmap.pitch;
        for (int32_t i = 0; i < boxBytes; ++i) {
            const uint8_t mask = i == boxBytes - 1 ? lastByteMask : 0xFF;
            uint64_t sum = 0;  // at most kMaxFontScale a column: no byte carries
            for (int32_t row = 0; row < endRow - firstRow; ++row)
                sum += kSpreadBits[band[size_t(row) * bitmap.pitch + i] & mask];
            std::memcpy(boxColumns + size_t(i) * 8, &sum, sizeof(sum));
        }
        uint8_t* out = coverage + size_t(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* column = cellColumns + size_t(x) * scale;
            uint32_t sum = 0;
            for (int32_t k = 0; k < scale; ++k) sum += column[k];
            out[x] = uint8_t(std::min(sum * weight, 255u));
        }
    }
}
