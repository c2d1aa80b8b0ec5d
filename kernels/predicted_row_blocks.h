#pragma once
#include <cstddef>
#include <cstdint>

#include "imaging/format_kernel_slots.h"

// The block walk of the predictive row decoder, shared by its plain and vector forms: where
// each block's residuals lie, the checks that keep the walk inside the row and the residual
// area, and the colour transforms as sequences of channel additions.
namespace predicted_row {

// Channel target += channel source (0 blue, 1 green, 2 red), modulo 256, in this order:
// each transform adds residuals to channels already rebuilt.
struct ChannelAdd {
    uint8_t target;
    uint8_t source;
};
struct ColourTransform {
    uint8_t count;
    ChannelAdd adds[4];
};
constexpr uint8_t B = 0, G = 1, R = 2;
inline constexpr ColourTransform kColourTransforms[16] = {
    {0, {}},
    {2, {{B, G}, {R, G}}},
    {2, {{G, B}, {R, G}}},
    {2, {{G, R}, {B, G}}},
    {3, {{B, R}, {G, B}, {R, G}}},
    {2, {{B, R}, {G, B}}},
    {1, {{B, G}}},
    {1, {{G, B}}},
    {1, {{R, G}}},
    {3, {{R, B}, {G, R}, {B, G}}},
    {2, {{B, R}, {G, R}}},
    {2, {{G, B}, {R, B}}},
    {2, {{R, B}, {G, R}}},
    {3, {{B, G}, {R, B}, {G, R}}},
    {3, {{G, R}, {B, G}, {R, B}}},
    {4, {{G, B}, {G, B}, {R, B}, {R, B}}},
};

// One block as its form decodes it: n pixels (1-8) of out from the row above, the residual
// pixels at residual, residual + step, ... (step ±4 bytes), and the mode; left and upLeft
// come in as the neighbours of the block's first pixel and go out as those of the next block.
struct Block {
    const uint32_t* up;
    uint32_t* out;
    int32_t n;
    const uint8_t* residual;
    ptrdiff_t step;
    uint32_t mode;
};

template <class Form>
bool DecodeBlocks(const uint32_t* prevRow, uint32_t* outRow, int32_t width, int32_t firstBlock,
                  const PredictedRowData& data) {
    if (firstBlock < 0) return false;
    const int32_t rowBlocks = width <= 0 ? 0 : width / 8 + (width % 8 != 0);
    const int32_t end = data.blockCount < rowBlocks ? data.blockCount : rowBlocks;
    if (firstBlock >= end) return true;
    uint32_t left = data.edge;
    uint32_t upLeft = data.edge;
    if (firstBlock > 0) {
        left = outRow[8 * firstBlock - 1];
        upLeft = prevRow[8 * firstBlock - 1];
    }
    const int64_t residualPixels = int64_t(data.residualSize / 4);
    const bool inPixelOrder = data.flags & 1;
    for (int32_t k = firstBlock; k < end; ++k) {
        const int32_t n = width - 8 * k < 8 ? width - 8 * k : 8;
        int64_t start = int64_t(k) * data.blockStride;
        if (k & 1) start += int64_t(n) * data.oddBlockOffset;
        if (data.modes[k] > 31 || start < 0 || start + n > residualPixels) return false;
        const Block block{prevRow + 8 * k, outRow + 8 * k, n,
                          data.residuals + 4 * (inPixelOrder ? start : start + n - 1), inPixelOrder ? 4 : -4,
                          data.modes[k]};
        Form::Decode(block, left, upLeft);
    }
    return true;
}

}  // namespace predicted_row
