#include "imaging/span_dispatch.h"

#include <gtest/gtest.h>

#include "imaging/blend_type.h"
#include "imaging/overlay_kernels.h"
#include "imaging_test_support.h"

using namespace imaging_test;

namespace {

// A pixel buffer and its KernelSurface.
struct Buffer {
    Buffer(int32_t w, int32_t h, uint32_t fill = 0) : pixels(size_t(w) * h, fill) {
        surface = {pixels.data(), w * 4, w, h};
    }
    uint32_t& at(int32_t x, int32_t y) { return pixels[size_t(y) * surface.width + x]; }
    std::vector<uint32_t> Row(int32_t y) const {
        return {pixels.begin() + y * surface.width, pixels.begin() + (y + 1) * surface.width};
    }
    std::vector<uint32_t> pixels;
    KernelSurface surface;
};

// Source columns numbered 1, 2, 3, ... in every row (row r adds 0x100 × r).
Buffer Numbered(int32_t w, int32_t h) {
    Buffer b(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) b.at(x, y) = uint32_t(x + 1) + 0x100u * y;
    return b;
}

void CopySpan(uint32_t* d, int32_t n, const uint32_t* row, int64_t x, int64_t step) {
    for (int32_t i = 0; i < n; ++i, x += step) d[i] = row[x >> 16];
}

void CopyRow(uint32_t* d, const uint32_t* s, int32_t n) {
    for (int32_t i = 0; i < n; ++i) d[i] = s[i] | 0x80000000u;
}

// Installs test kernels in slots this build leaves empty and restores the table afterwards.
class SpanDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetupPixelKernels();
        saved_ = g_pixelKernels;
        g_pixelKernels.scaledSpans[kBlendCopy].nearest[0] = CopySpan;
        g_pixelKernels.blendRows[kBlendAlpha].plain[0] = CopyRow;
    }
    void TearDown() override { g_pixelKernels = saved_; }
    PixelKernelTable saved_;
};

TEST_F(SpanDispatchTest, SourceLeftOfTheImageMovesTheDestination) {
    Buffer src = Numbered(4, 1), dst(6, 1);
    EXPECT_TRUE(BltUnscaled(dst.surface, 0, 0, src.surface, {-2, 0, 2, 1}, kBlendCopy, 255, 0));
    EXPECT_EQ(dst.Row(0), (std::vector<uint32_t>{0, 0, 1, 2, 0, 0}));
}

TEST_F(SpanDispatchTest, DestinationLeftOfZeroCutsTheSource) {
    Buffer src = Numbered(4, 1), dst(6, 1);
    EXPECT_TRUE(BltUnscaled(dst.surface, -1, 0, src.surface, {0, 0, 4, 1}, kBlendAlpha, 255, 0));
    EXPECT_EQ(dst.Row(0), (std::vector<uint32_t>{0x80000002u, 0x80000003u, 0x80000004u, 0, 0, 0}));
}

TEST_F(SpanDispatchTest, NothingLeftOrNoOpacityReportsFailure) {
    Buffer src = Numbered(4, 1), dst(6, 1);
    EXPECT_FALSE(BltUnscaled(dst.surface, 6, 0, src.surface, {0, 0, 4, 1}, kBlendAlpha, 255, 0));
    EXPECT_FALSE(BltUnscaled(dst.surface, 0, 0, src.surface, {0, 0, 4, 1}, kBlendAlpha, 0, 0));
    EXPECT_FALSE(BltUnscaled(dst.surface, 0, 0, src.surface, {4, 0, 9, 1}, kBlendAlpha, 255, 0));
    EXPECT_FALSE(BltScaled(dst.surface, {0, 0, 6, 1}, {0, 0, 3, 1}, src.surface, {0, 0, 4, 1}, kBlendCopy, 0, 0, 0));
    EXPECT_EQ(dst.Row(0), std::vector<uint32_t>(6, 0));
}

// Blend type 13 and the types past 31 draw nothing by design; so does a scaled transfer of
// a type that has no scaled spans.
TEST_F(SpanDispatchTest, BlendTypesWithoutKernelsSucceedWithoutDrawing) {
    Buffer src = Numbered(4, 1), dst(6, 1);
    for (int32_t type : {int32_t(kBlendNone), 32, 1000, -1}) {
        EXPECT_TRUE(BltUnscaled(dst.surface, 0, 0, src.surface, {0, 0, 4, 1}, type, 128, 0)) << type;
        EXPECT_TRUE(BltScaled(dst.surface, {0, 0, 6, 1}, {0, 0, 6, 1}, src.surface, {0, 0, 4, 1}, type, 255, 0, 0))
            << type;
    }
    EXPECT_TRUE(BltScaled(dst.surface, {0, 0, 6, 1}, {0, 0, 6, 1}, src.surface, {0, 0, 4, 1}, kBlendDarken, 255, 0, 0));
    EXPECT_EQ(dst.Row(0), std::vector<uint32_t>(6, 0));
}

// A kernel the table names but that is missing cannot draw, and the transfer says so.
TEST_F(SpanDispatchTest, EmptySlotsReportFailure) {
    g_pixelKernels.blendRows[kBlendDarken] = {};
    g_pixelKernels.blendRows[kBlendAlpha].opacity[1] = nullptr;
    g_pixelKernels.scaledSpans[kBlendAlpha] = {};
    Buffer src = Numbered(4, 1), dst(6, 1);
    for (uint32_t opacity : {128u, 255u})
        for (uint8_t dstAlpha : {0, 1})
            EXPECT_FALSE(BltUnscaled(dst.surface, 0, 0, src.surface, {0, 0, 4, 1}, kBlendDarken, opacity, dstAlpha));
    EXPECT_FALSE(BltUnscaled(dst.surface, 0, 0, src.surface, {0, 0, 4, 1}, kBlendAlpha, 128, 1));
    EXPECT_FALSE(BltScaled(dst.surface, {0, 0, 6, 1}, {0, 0, 6, 1}, src.surface, {0, 0, 4, 1}, kBlendAlpha, 255, 0, 0));
    EXPECT_FALSE(BltScaled(dst.surface, {0, 0, 6, 1}, {0, 0, 6, 1}, src.surface, {0, 0, 4, 1}, kBlendAlpha, 9, 1, 0));
    EXPECT_EQ(dst.Row(0), std::vector<uint32_t>(6, 0));
    // The slot that does hold a kernel still draws.
    EXPECT_TRUE(BltUnscaled(dst.surface, 0, 0, src.surface, {0, 0, 4, 1}, kBlendAlpha, 255, 0));
}

TEST_F(SpanDispatchTest, EqualSizesDrawOnlyTheClippedPart) {
    Buffer src = Numbered(4, 2), dst(6, 3);
    EXPECT_TRUE(BltScaled(dst.surface, {2, 1, 6, 3}, {1, 0, 5, 2}, src.surface, {0, 0, 4, 2}, kBlendCopy, 255, 0, 0));
    EXPECT_EQ(dst.Row(0), std::vector<uint32_t>(6, 0));
    EXPECT_EQ(dst.Row(1), (std::vector<uint32_t>{0, 0, 0x102, 0x103, 0x104, 0}));
    EXPECT_EQ(dst.Row(2), std::vector<uint32_t>(6, 0));
}

TEST_F(SpanDispatchTest, ShrinkingSamplesNearestColumns) {
    Buffer src = Numbered(4, 1), dst(3, 1);
    EXPECT_TRUE(BltScaled(dst.surface, {0, 0, 3, 1}, {0, 0, 3, 1}, src.surface, {0, 0, 4, 1}, kBlendCopy, 255, 0, 0));
    EXPECT_EQ(dst.Row(0), (std::vector<uint32_t>{1, 2, 3}));
}

TEST_F(SpanDispatchTest, MirroredRectanglesFlipAndCancel) {
    Buffer src = Numbered(4, 1), dst(8, 1);
    EXPECT_TRUE(BltScaled(dst.surface, {0, 0, 8, 1}, {8, 0, 0, 1}, src.surface, {0, 0, 4, 1}, kBlendCopy, 255, 0, 0));
    EXPECT_EQ(dst.Row(0), (std::vector<uint32_t>{4, 4, 3, 3, 2, 2, 1, 1}));
    Buffer twice(8, 1);
    EXPECT_TRUE(BltScaled(twice.surface, {0, 0, 8, 1}, {8, 0, 0, 1}, src.surface, {4, 0, 0, 1}, kBlendCopy, 255, 0, 0));
    EXPECT_EQ(twice.Row(0), (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 4, 4}));
    Buffer same(4, 1);
    EXPECT_TRUE(BltScaled(same.surface, {0, 0, 4, 1}, {4, 0, 0, 1}, src.surface, {4, 0, 0, 1}, kBlendCopy, 255, 0, 0));
    EXPECT_EQ(same.Row(0), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST_F(SpanDispatchTest, ScaledClipStartsMidway) {
    Buffer src = Numbered(4, 1), dst(8, 1);
    EXPECT_TRUE(BltScaled(dst.surface, {3, 0, 7, 1}, {0, 0, 8, 1}, src.surface, {0, 0, 4, 1}, kBlendCopy, 255, 0, 0));
    EXPECT_EQ(dst.Row(0), (std::vector<uint32_t>{0, 0, 0, 2, 3, 3, 4, 0}));
}

TEST_F(SpanDispatchTest, OverlayPicksTheFormByDestinationAlpha) {
    ScopedKernelForms plain(true);
    Buffer src(1, 1, Pixel(255, 200, 200, 200));
    for (uint8_t dstAlpha : {0, 1}) {
        Buffer dst(1, 1, Pixel(0x40, 100, 100, 100));
        EXPECT_TRUE(BltUnscaled(dst.surface, 0, 0, src.surface, {0, 0, 1, 1}, kBlendWeightedOverlay, 255, dstAlpha));
        EXPECT_EQ(dst.at(0, 0), Pixel(dstAlpha ? 0x40 : 0, 155, 155, 155));
    }
}

TEST_F(SpanDispatchTest, CopyModes) {
    Buffer src(2, 1, Pixel(0x11, 1, 2, 3));
    Buffer keep(2, 1, Pixel(0x99, 7, 7, 7)), alpha(2, 1, Pixel(0x99, 7, 7, 7)), whole(2, 1, 0), none(2, 1, 5);
    EXPECT_TRUE(BltCopy(keep.surface, 0, 0, src.surface, {0, 0, 2, 1}, 1));
    EXPECT_TRUE(BltCopy(alpha.surface, 0, 0, src.surface, {0, 0, 2, 1}, 2));
    EXPECT_TRUE(BltCopy(whole.surface, 0, 0, src.surface, {0, 0, 2, 1}, 3));
    EXPECT_TRUE(BltCopy(none.surface, 0, 0, src.surface, {0, 0, 2, 1}, 7));
    EXPECT_EQ(keep.at(1, 0), Pixel(0x99, 1, 2, 3));
    EXPECT_EQ(alpha.at(1, 0), Pixel(0x11, 7, 7, 7));
    EXPECT_EQ(whole.at(1, 0), Pixel(0x11, 1, 2, 3));
    EXPECT_EQ(none.at(1, 0), 5u);
}

// Copies inside one image read every source pixel before it is overwritten.
TEST_F(SpanDispatchTest, OverlappingCopiesInsideOneImage) {
    for (int32_t mode : {1, 3}) {
        for (int32_t dy : {-1, 1}) {
            for (int32_t dx : {-1, 1}) {
                Buffer image = Numbered(5, 5);
                const Buffer before = image;
                EXPECT_TRUE(BltCopy(image.surface, 1 + dx, 1 + dy, image.surface, {1, 1, 4, 4}, mode));
                for (int32_t y = 0; y < 3; ++y)
                    for (int32_t x = 0; x < 3; ++x)
                        ASSERT_EQ(image.at(1 + dx + x, 1 + dy + y) & 0x00FFFFFFu,
                                  before.pixels[size_t(1 + y) * 5 + 1 + x] & 0x00FFFFFFu)
                            << mode << " " << dx << " " << dy;
            }
        }
    }
}

// The bilinear driver: centred samples, edge columns filled from the ends, and the middle
// drawn in two passes through the spans: each source row's horizontal pass (the copy span with
// the row as both rows), then the destination row's vertical lerp of two passes at whole steps.
struct BilinearCall {
    int32_t count;
    const uint32_t* upper;
    const uint32_t* lower;
    uint32_t fy;
    int64_t x, step;
    uint32_t lowerFirst;  // the lower row's first pixel, read during the call
};
std::vector<BilinearCall> g_bilinearCalls;
void RecordBilinear(uint32_t* d, int32_t n, const uint32_t* upper, const uint32_t* lower, uint32_t fy, int64_t x,
                    int64_t step) {
    g_bilinearCalls.push_back({n, upper, lower, fy, x, step, lower[0]});
    for (int32_t i = 0; i < n; ++i) d[i] = upper[0];
}

TEST_F(SpanDispatchTest, BilinearDriverCentresAndFillsTheEdges) {
    g_bilinearCalls.clear();
    g_pixelKernels.scaledSpans[kBlendCopy].bilinear = RecordBilinear;
    Buffer src(4, 2), dst(8, 1, 0x55555555u);
    for (int32_t x = 0; x < 4; ++x) {
        src.at(x, 0) = 0x10101010u * uint32_t(x + 1);
        src.at(x, 1) = 0x10101010u * uint32_t(x + 1) + 0x08080808u;
    }
    EXPECT_TRUE(BltScaled(dst.surface, {0, 0, 8, 1}, {0, 0, 8, 1}, src.surface, {0, 0, 4, 2}, kBlendCopy, 255, 0, 1));
    ASSERT_EQ(g_bilinearCalls.size(), 3u);
    // y step 2 × 65536, centred start 32768: rows 0 and 1, fraction 128.
    for (int row = 0; row < 2; ++row) {
        const BilinearCall& pass = g_bilinearCalls[row];
        EXPECT_EQ(pass.count, 6);
        EXPECT_EQ(pass.upper, &src.at(0, row));
        EXPECT_EQ(pass.lower, pass.upper);
        EXPECT_EQ(pass.x, 16384);
        EXPECT_EQ(pass.step, 32768);
    }
    const BilinearCall& vertical = g_bilinearCalls[2];
    EXPECT_EQ(vertical.count, 6);
    EXPECT_NE(vertical.upper, vertical.lower);
    EXPECT_EQ(vertical.fy, 128u);
    EXPECT_EQ(vertical.x, 0);
    EXPECT_EQ(vertical.step, 65536);
    EXPECT_EQ(dst.at(0, 0), 0x14141414u);  // left column, halfway down
    EXPECT_EQ(dst.at(7, 0), 0x44444444u);  // right column
    // The recorder writes its upper row's first pixel: a pass that of its source row, the
    // vertical step that of the upper row's pass.
    EXPECT_EQ(vertical.lowerFirst, src.at(0, 1));
    EXPECT_EQ(dst.at(1, 0), src.at(0, 0));
}

// Each source row's pass is made once however many destination rows fall on it, whichever way
// the rows run: doubling eight rows to sixteen passes each of the eight rows once.
TEST_F(SpanDispatchTest, BilinearPassesEachSourceRowOnce) {
    g_pixelKernels.scaledSpans[kBlendCopy].bilinear = RecordBilinear;
    Buffer src = Numbered(4, 8);
    for (bool mirrored : {false, true}) {
        g_bilinearCalls.clear();
        Buffer dst(8, 16);
        const GRect dstRect = mirrored ? GRect{0, 16, 8, 0} : GRect{0, 0, 8, 16};
        EXPECT_TRUE(BltScaled(dst.surface, {0, 0, 8, 16}, dstRect, src.surface, {0, 0, 4, 8}, kBlendCopy, 255, 0, 1));
        std::vector<const uint32_t*> passed, rows;
        for (const BilinearCall& call : g_bilinearCalls)
            if (call.step != 65536) passed.push_back(call.upper);
        for (int32_t y = 0; y < 8; ++y) rows.push_back(&src.at(0, mirrored ? 7 - y : y));
        EXPECT_EQ(passed, rows) << mirrored;
        EXPECT_EQ(g_bilinearCalls.size(), rows.size() + 16) << mirrored;
    }
}

// Source extent × 65536 passes 32 bits here; the steps and positions are 64-bit.
TEST_F(SpanDispatchTest, LargeExtentsDoNotOverflow) {
    Buffer src = Numbered(50000, 1), dst(4, 1);
    EXPECT_TRUE(BltScaled(dst.surface, {0, 0, 4, 1}, {-99996, 0, 4, 1}, src.surface, {0, 0, 50000, 1}, kBlendCopy,
                          255, 0, 0));
    EXPECT_EQ(dst.Row(0), (std::vector<uint32_t>{49999, 49999, 50000, 50000}));
}

}  // namespace
