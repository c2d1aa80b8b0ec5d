#include "imaging/edge_mask.h"

#include <algorithm>
#include <cstddef>

int32_t ClampEdgeSize(int32_t edge) { return std::clamp(edge, 0, kMaxEdgeSize); }

namespace {

// Sums of alpha over every rectangle from the origin, one row and column of zeros in
// front: a box's sum costs four reads.
class AlphaSums {
public:
    AlphaSums(const std::vector<uint8_t>& alpha, int32_t width, int32_t height)
        : stride_(size_t(width) + 1), sums_(stride_ * (size_t(height) + 1), 0) {
        for (int32_t y = 0; y < height; ++y) {
            uint32_t row = 0;
            for (int32_t x = 0; x < width; ++x) {
                row += alpha[size_t(y) * width + x];
                sums_[(size_t(y) + 1) * stride_ + size_t(x) + 1] = sums_[size_t(y) * stride_ + size_t(x) + 1] + row;
            }
        }
    }
    // Columns left … right and rows top … bottom, inclusive.
    uint32_t Box(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
        const auto at = [&](int32_t x, int32_t y) { return sums_[size_t(y) * stride_ + size_t(x)]; };
        return at(right + 1, bottom + 1) - at(left, bottom + 1) - at(right + 1, top) + at(left, top);
    }

private:
    size_t stride_;
    std::vector<uint32_t> sums_;
};

}  // namespace

std::vector<uint8_t> BuildEdgeMask(const uint32_t* pixels, int32_t width, int32_t height, int32_t edge,
                                   EdgeMaskRule rule) {
    if (!pixels || width <= 0 || height <= 0) return {};
    const int32_t e = ClampEdgeSize(edge);
    const int32_t maskWidth = width + 2 * e, maskHeight = height + 2 * e;
    std::vector<uint8_t> alpha(size_t(width) * size_t(height));
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = uint8_t(pixels[i] >> 24);
    if (e == 0) return alpha;

    std::vector<uint8_t> mask(size_t(maskWidth) * size_t(maskHeight));
    const AlphaSums sums(alpha, width, height);
    for (int32_t y = 0; y < maskHeight; ++y) {
        const int32_t top = std::max(y - 2 * e, 0), bottom = std::min(y, height - 1);
        for (int32_t x = 0; x < maskWidth; ++x) {
            const int32_t left = std::max(x - 2 * e, 0), right = std::min(x, width - 1);
            const uint32_t sum = sums.Box(left, top, right, bottom);
            // An empty box gives 0 under either rule; the sum needs nothing more.
            if (sum == 0 || rule == EdgeMaskRule::kSaturatingSum) {
                mask[size_t(y) * maskWidth + x] = uint8_t(std::min(sum, 255u));
                continue;
            }
            uint32_t gathered = 0;
            for (int32_t sy = top; sy <= bottom; ++sy) {
                const uint8_t* row = alpha.data() + size_t(sy) * width;
                for (int32_t sx = left; sx <= right; ++sx) gathered = row[sx] + (((255u - row[sx]) * gathered) >> 8);
            }
            mask[size_t(y) * maskWidth + x] = uint8_t(gathered);
        }
    }
    return mask;
}
