#include "imaging/edge_mask.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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

// Eight 16-bit values side by side (the compiler's vector extension: SSE2 on x86-64).
using Lanes = uint16_t __attribute__((vector_size(16)));
using LaneBytes = uint8_t __attribute__((vector_size(8)));
constexpr int32_t kLanes = 8;

// The union rule, gathered for eight mask pixels of a row at once: each takes the steps of
// its own box in its own order (box row by box row, left to right), side by side with its
// neighbours. Source places outside the picture are marked and leave the gathered value
// alone, as the rule skips them.
std::vector<uint8_t> GatherUnion(const uint32_t* pixels, int32_t width, int32_t height, int32_t e) {
    constexpr uint16_t kOutside = 0xFFFF;
    const int32_t maskWidth = width + 2 * e, maskHeight = height + 2 * e;
    const int32_t laneWidth = (maskWidth + kLanes - 1) / kLanes * kLanes;
    // Each source row with 2e marked places in front: mask x's box starts at column x.
    const size_t paddedWidth = size_t(laneWidth) + size_t(2 * e);
    std::vector<uint16_t> padded(paddedWidth * size_t(height), kOutside);
    // Rows of clear pixels (above and below a glyph) leave every box that holds only them at 0.
    std::vector<int32_t> inkedRowsBefore(size_t(height) + 1, 0);
    for (int32_t y = 0; y < height; ++y) {
        uint16_t* sourceRow = padded.data() + size_t(y) * paddedWidth + 2 * e;
        uint32_t ink = 0;
        for (int32_t x = 0; x < width; ++x) ink |= sourceRow[x] = uint16_t(pixels[size_t(y) * width + x] >> 24);
        inkedRowsBefore[size_t(y) + 1] = inkedRowsBefore[size_t(y)] + (ink != 0);
    }
    std::vector<uint8_t> mask(size_t(maskWidth) * size_t(maskHeight));
    std::vector<uint8_t> row(static_cast<size_t>(laneWidth));
    for (int32_t y = 0; y < maskHeight; ++y) {
        const int32_t top = std::max(y - 2 * e, 0), bottom = std::min(y, height - 1);
        if (top > bottom || inkedRowsBefore[size_t(bottom) + 1] == inkedRowsBefore[size_t(top)]) continue;
        for (int32_t x = 0; x < laneWidth; x += kLanes) {
            Lanes gathered = {};
            for (int32_t sy = top; sy <= bottom; ++sy) {
                const uint16_t* source = padded.data() + size_t(sy) * paddedWidth + x;
                for (int32_t dx = 0; dx <= 2 * e; ++dx) {
                    Lanes a;
                    std::memcpy(&a, source + dx, sizeof(a));
                    const Lanes joined = a + (((255 - a) * gathered) >> 8);
                    const Lanes outside = reinterpret_cast<Lanes>(a == kOutside);
                    gathered = (gathered & outside) | (joined & ~outside);
                }
            }
            const LaneBytes bytes = __builtin_convertvector(gathered, LaneBytes);
            std::memcpy(row.data() + x, &bytes, sizeof(bytes));
        }
        std::copy_n(row.begin(), maskWidth, mask.begin() + ptrdiff_t(y) * maskWidth);
    }
    return mask;
}

}  // namespace

std::vector<uint8_t> BuildEdgeMask(const uint32_t* pixels, int32_t width, int32_t height, int32_t edge,
                                   EdgeMaskRule rule) {
    if (!pixels || width <= 0 || height <= 0) return {};
    const int32_t e = ClampEdgeSize(edge);
    if (e > 0 && rule == EdgeMaskRule::kUnion) return GatherUnion(pixels, width, height, e);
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
            mask[size_t(y) * maskWidth + x] = uint8_t(std::min(sums.Box(left, top, right, bottom), 255u));
        }
    }
    return mask;
}
