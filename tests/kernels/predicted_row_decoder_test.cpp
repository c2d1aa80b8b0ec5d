// The predictive row decoder against a model written from the row rules: every transform,
// both predictors, both residual orders, odd-block offsets, short last blocks, corrupt modes
// and residual areas too small for the layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "kernels/predicted_row_decoder.h"
#include "format_kernels_test_support.h"

namespace {

using namespace format_kernels_test;

// Blue, green and red of each transform as multiples of the residual bytes r0, r1, r2.
constexpr int kTransformModel[16][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 1, 0}, {0, 1, 0}, {0, 1, 1}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}},
    {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 1}, {1, 1, 1}, {1, 1, 2}}, {{1, 0, 1}, {1, 1, 1}, {0, 0, 1}},
    {{1, 1, 0}, {0, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}, {0, 1, 1}},
    {{2, 1, 1}, {1, 1, 1}, {1, 0, 1}}, {{1, 0, 1}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}},
    {{1, 0, 0}, {1, 1, 1}, {1, 0, 1}}, {{1, 1, 0}, {1, 2, 1}, {1, 1, 1}}, {{1, 1, 1}, {0, 1, 1}, {1, 1, 2}},
    {{1, 0, 0}, {2, 1, 0}, {2, 0, 1}},
};

uint32_t MedianLane(uint32_t a, uint32_t b, uint32_t c) {
    if (c >= std::max(a, b)) return std::min(a, b);
    if (c <= std::min(a, b)) return std::max(a, b);
    return a + b - c;
}

uint32_t PixelModel(const uint8_t* r, uint32_t mode, uint32_t up, uint32_t left, uint32_t upLeft) {
    uint32_t out = 0;
    for (int lane = 0; lane < 4; ++lane) {
        uint32_t t = r[3];
        if (lane < 3) {
            const int* k = kTransformModel[mode >> 1][lane];
            t = k[0] * r[0] + k[1] * r[1] + k[2] * r[2];
        }
        const uint32_t u = Lane(up, lane), l = Lane(left, lane);
        const uint32_t p = mode & 1 ? (l + u + 1) / 2 : MedianLane(u, l, Lane(upLeft, lane));
        out |= ((t + p) & 0xFF) << (8 * lane);
    }
    return out;
}

bool RowModel(const uint32_t* prev, uint32_t* out, int32_t width, int32_t first, const PredictedRowData& d) {
    uint32_t left = first ? out[8 * first - 1] : d.edge;
    uint32_t upLeft = first ? prev[8 * first - 1] : d.edge;
    for (int32_t k = first; k < d.blockCount && 8 * k < width; ++k) {
        const int32_t n = std::min(8, width - 8 * k);
        const int64_t start = int64_t(k) * d.blockStride + (k % 2 ? int64_t(n) * d.oddBlockOffset : 0);
        if (d.modes[k] > 31 || start < 0 || (start + n) * 4 > int64_t(d.residualSize)) return false;
        for (int32_t j = 0; j < n; ++j) {
            const int64_t at = d.flags & 1 ? start + j : start + n - 1 - j;
            const uint32_t up = prev[8 * k + j];
            out[8 * k + j] = left = PixelModel(d.residuals + 4 * at, d.modes[k], up, left, upLeft);
            upLeft = up;
        }
    }
    return true;
}

using RowEntry = bool (*)(const uint32_t*, uint32_t*, int32_t, const PredictedRowData&);
bool PlainFromZero(const uint32_t* p, uint32_t* o, int32_t w, const PredictedRowData& d) {
    return DecodePredictedRowFrom(p, o, w, 0, d);
}

constexpr uint32_t kCanary = 0xC0FFEE11;

// Random rows through every form; the residual area is cut short for some layouts, so that
// their later blocks lie outside it.
TEST(PredictedRowTest, EveryFormMatchesTheModel) {
    const RowEntry forms[] = {PlainFromZero, DecodePredictedRow, DecodePredictedRowMmx};
    uint32_t seed = 1;
    for (const int32_t width : {1, 2, 5, 7, 8, 9, 13, 16, 17, 23, 40}) {
        for (const uint32_t flags : {0u, 1u, 0xFEu}) {
            for (const int32_t stride : {8, 11}) {
                for (const int32_t oddOffset : {0, 1, -1}) {
                    for (const int shortBy : {0, 4, 37}) {
                        ++seed;
                        const int32_t blocks = (width + 7) / 8;
                        const std::vector<uint32_t> prev = RandomPixels(size_t(width), seed);
                        std::vector<uint8_t> modes = RandomBytes(size_t(blocks), seed + 1);
                        for (uint8_t& m : modes) m = uint8_t(seed % 9 == 0 ? m : m % 32);
                        const size_t area = size_t(4 * (blocks * stride + 8 + std::max(0, oddOffset) * 8));
                        const std::vector<uint8_t> residuals =
                            RandomBytes(area - std::min(area, size_t(shortBy)), seed + 2);
                        PredictedRowData data;
                        data.modes = modes.data();
                        data.blockCount = blocks;
                        data.residuals = residuals.data();
                        data.residualSize = residuals.size();
                        data.blockStride = stride;
                        data.oddBlockOffset = oddOffset;
                        data.flags = flags;
                        data.edge = uint32_t(seed * 0x9E3779B9u);
                        // Odd blocks start one block further when the offset is -1, so that
                        // the layout stays inside the area.
                        if (oddOffset < 0) data.blockStride = stride + 1;

                        std::vector<uint32_t> expected(size_t(width) + 8, kCanary);
                        const bool whole = RowModel(prev.data(), expected.data(), width, 0, data);
                        for (const RowEntry form : forms) {
                            std::vector<uint32_t> out(size_t(width) + 8, kCanary);
                            EXPECT_EQ(form(prev.data(), out.data(), width, data), whole);
                            ASSERT_EQ(out, expected) << "width " << width << " flags " << flags << " stride " << stride
                                                     << " odd " << oddOffset << " short " << shortBy;
                        }
                    }
                }
            }
        }
    }
}

// Decoding from a later block goes on from the pixels already decoded as if the row had been
// decoded from block 0.
TEST(PredictedRowTest, LaterFirstBlockContinuesTheRow) {
    const int32_t width = 29;
    const std::vector<uint32_t> prev = RandomPixels(size_t(width), 5);
    const std::vector<uint8_t> modes = {3, 14, 27, 8};
    const std::vector<uint8_t> residuals = RandomBytes(4 * 32, 6);
    PredictedRowData data{modes.data(), 4, residuals.data(), residuals.size(), 8, 0, 1, 0x01020304};
    std::vector<uint32_t> whole(static_cast<size_t>(width)), pieces(static_cast<size_t>(width));
    ASSERT_TRUE(DecodePredictedRowFrom(prev.data(), whole.data(), width, 0, data));
    for (int32_t first = 0; first < 4; ++first) {
        PredictedRowData upTo = data;
        upTo.blockCount = first + 1;
        ASSERT_TRUE(DecodePredictedRowFrom(prev.data(), pieces.data(), width, first, upTo));
    }
    EXPECT_EQ(pieces, whole);
    std::vector<uint32_t> untouched(size_t(width), kCanary);
    EXPECT_FALSE(DecodePredictedRowFrom(prev.data(), untouched.data(), width, -1, data));
    EXPECT_TRUE(DecodePredictedRowFrom(prev.data(), untouched.data(), width, 4, data));
    EXPECT_EQ(untouched, std::vector<uint32_t>(size_t(width), kCanary));
}

TEST(PredictedRowTest, HandPickedPixels) {
    const uint32_t zeros[8] = {};
    uint32_t out[16];
    const uint8_t transform1[4] = {1, 2, 3, 4};
    const uint8_t mode2 = 2;
    PredictedRowData data{&mode2, 1, transform1, 4, 0, 0, 1, 0};
    ASSERT_TRUE(DecodePredictedRowFrom(zeros, out, 1, 0, data));
    EXPECT_EQ(out[0], 0x04050203u);  // blue 3, green 2, red 5, alpha 4

    // 0xFF + 0x01 wraps in its lane alone; the first pixel's median is the pixel above.
    const uint32_t up = 0x01010101;
    const uint8_t wrap[4] = {0xFF, 0, 0, 0};
    const uint8_t median = 0;
    data = {&median, 1, wrap, 4, 0, 0, 1, 0xFFFFFFFF};
    ASSERT_TRUE(DecodePredictedRowFrom(&up, out, 1, 0, data));
    EXPECT_EQ(out[0], 0x01010100u);
    const uint8_t average = 1;
    const uint8_t none[4] = {};
    data = {&average, 1, none, 4, 0, 0, 1, 0x20100800};
    ASSERT_TRUE(DecodePredictedRowFrom(&up, out, 1, 0, data));
    EXPECT_EQ(out[0], 0x11090501u);  // (edge + up + 1) / 2 per lane

    EXPECT_EQ(PredictMedianPacked(10, 20, 5), 20u);
    EXPECT_EQ(PredictMedianPacked(10, 20, 25), 10u);
    EXPECT_EQ(PredictMedianPacked(10, 20, 15), 15u);
}

// A mode above 31 is corrupt: its block and the later ones stay unwritten, and the vector
// form writes nothing past a short last block.
TEST(PredictedRowTest, CorruptModeStopsTheRow) {
    const std::vector<uint32_t> prev = RandomPixels(24, 8);
    const std::vector<uint8_t> residuals = RandomBytes(4 * 24, 9);
    const uint8_t modes[3] = {4, 32, 4};
    PredictedRowData data{modes, 3, residuals.data(), residuals.size(), 8, 0, 1, 0};
    for (const RowEntry form : {PlainFromZero, DecodePredictedRowMmx}) {
        std::vector<uint32_t> out(24, kCanary);
        EXPECT_FALSE(form(prev.data(), out.data(), 20, data));
        EXPECT_NE(out[7], kCanary);
        EXPECT_TRUE(std::all_of(out.begin() + 8, out.end(), [](uint32_t p) { return p == kCanary; }));
    }
}

}  // namespace
