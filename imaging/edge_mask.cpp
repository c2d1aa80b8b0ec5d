#include "imaging/edge_mask.h"

#include <algorithm>
#include <cstddef>

int32_t ClampEdgeSize(int32_t edge) { return std::clamp(edge, 0, kMaxEdgeSize); }

std::vector<uint8_t> BuildEdgeMask(const uint32_t* pixels, int32_t width, int32_t height, int32_t edge,
                                   EdgeMaskRule rule) {
    if (!pixels || width <= 0 || height <= 0) return {};
    const int32_t e = ClampEdgeSize(edge);
    const int32_t maskWidth = width + 2 * e, maskHeight = height + 2 * e;
    std::vector<uint8_t> mask(size_t(maskWidth) * size_t(maskHeight));
    const auto alphaAt = [&](int32_t x, int32_t y) { return pixels[ptrdiff_t(y) * width + x] >> 24; };
    if (e == 0) {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) mask[size_t(y) * width + x] = uint8_t(alphaAt(x, y));
        return mask;
    }
    for (int32_t y = 0; y < maskHeight; ++y) {
        const int32_t top = std::max(y - 2 * e, 0), bottom = std::min(y, height - 1);
        for (int32_t x = 0; x < maskWidth; ++x) {
            const int32_t left = std::max(x - 2 * e, 0), right = std::min(x, width - 1);
            uint32_t gathered = 0;
            for (int32_t sy = top; sy <= bottom; ++sy) {
                for (int32_t sx = left; sx <= right; ++sx) {
                    const uint32_t a = alphaAt(sx, sy);
                    gathered = rule == EdgeMaskRule::kUnion ? a + (((255 - a) * gathered) >> 8) : gathered + a;
                }
            }
            mask[size_t(y) * maskWidth + x] = uint8_t(std::min(gathered, 255u));
        }
    }
    return mask;
}
