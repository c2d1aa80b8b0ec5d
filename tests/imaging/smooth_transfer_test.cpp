/*
 * Checks the smooth (bilinear) transfer and the row kernels beneath it. ReferenceSmooth walks the
 * source in plain 16.16 arithmetic and SmoothPixel mixes the four neighbours it finds, which gives
 * the expected image for Blt with kBgBltSmooth. Further tests pin down hand-worked samples, equal
 * sizes, empty areas, a missing size and mirroring. These run once per kernel form, while the last
 * test calls the plain and vector row functions directly and compares them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "imaging/pixel_ops.h"
#include "imaging/smooth_spans.h"
#include "imaging_test_support.h"

namespace {

using imaging_test::FillRandom;
using imaging_test::MakeImage;
using imaging_test::Pixels;
using imaging_test::PixelSource;

// Works out one destination pixel from its four source neighbours, choosing the operation by
// source alpha and opacity. The blending branches change the local copy d.
uint32_t SmoothPixel(uint32_t d, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx, uint32_t fy,
                     uint32_t o, bool srcAlpha) {
    using namespace pixel_ops;
    // Here the old destination pixel plays no part. Both rows are mixed horizontally before the
    // vertical mix, and as each Lerp rounds to whole bytes, that order is part of the result.
    if (!srcAlpha && o == 255) return Lerp(Lerp(tl, tr, fx), Lerp(bl, br, fx), fy);
    if (!srcAlpha) SampleBilinearBlend(d, tl, tr, bl, br, fx, fy, o);
    else if (o == 255) SampleBilinearOver(d, tl, tr, bl, br, fx, fy);
    else SampleBilinearOverOpacity(d, tl, tr, bl, br, fx, fy, o);
    return d;
}

// The smooth transfer as its record and walk are written: 16.16 error terms per axis, the x
// error restarting every row, the lower row held back at the source's last row, the right
// neighbour of the last column standing in by that column. No mirroring.
std::vector<uint32_t> ReferenceSmooth(GLibBg& dst, GLibBg& src, int32_t x, int32_t y, uint32_t o, GRect s,
                                      GSize size, GRect clip) {
    // Starting from the current pixels keeps everything outside the drawn area and gives the
    // blends their old values.
    std::vector<uint32_t> out = Pixels(dst);
    const int32_t dw = dst.GetRect()->right, dh = dst.GetRect()->bottom;
    const int32_t sw = src.GetRect()->right, sh = src.GetRect()->bottom;
    const GRect k = IntersectRect(clip, *dst.GetRect());
    const GRect d{x, y, x + size.width, y + size.height};
    // Source pixels per destination pixel in 16.16: 8 columns drawn 20 wide give 524288 / 20 =
    // 26214, about 0.4. The size must not be zero here.
    const int64_t xStep = (int64_t(s.Width()) << 16) / size.width;
    const int64_t yStep = (int64_t(s.Height()) << 16) / size.height;
    int64_t sx = int64_t(s.left) << 16, sy = int64_t(s.top) << 16;
    int32_t x0 = d.left, y0 = d.top;
    // Pixels cut off at the left still advance the source, so a clipped draw samples the same
    // places as a whole one. With source left 3, x = -4 and a step of 30583, sx becomes 196608 + 4
    // * 30583 = 318940, in column 4.
    if (k.left > d.left) {
        x0 = k.left;
        sx += (k.left - d.left) * xStep;
    }
    if (k.top > d.top) {
        y0 = k.top;
        sy += (k.top - d.top) * yStep;
    }
    // Either count may come out negative when nothing is visible, and the loops then do not run.
    const int32_t n = std::min(d.right, k.right) - x0, m = std::min(d.bottom, k.bottom) - y0;
    // The error is the fraction minus 65536, so reaching zero marks the step to the next row.
    // previous starts at the first row, which gives the hold below a valid row even when the walk
    // begins on the last one.
    int64_t upper = sy >> 16, yError = (sy & 0xFFFF) - 65536, previous = upper;
    for (int32_t j = 0; j < m; ++j) {
        // The fraction is added before the row is drawn, so even the first row lies one fractional
        // step into the source.
        yError += yStep & 0xFFFF;
        if (yError >= 0) {
            ++upper;
            yError -= 65536;
        }
        int64_t lower = upper + 1;
        // With 6 source rows, the first arrival at row 5 goes back to row 4 for both neighbours.
        // Row 5 then shows only as the lower neighbour of row 4.
        if (upper >= sh - 1) upper = lower = previous;
        // Subtracting 65536 leaves the low 16 bits alone, so the mask yields the top eight bits of
        // the fraction: an error of -32768 gives 128, halfway.
        const uint32_t fy = uint32_t(yError >> 8) & 0xFF;
        int64_t column = sx >> 16, xError = (sx & 0xFFFF) - 65536;
        for (int32_t i = 0; i < n; ++i) {
            xError += xStep & 0xFFFF;
            if (xError >= 0) {
                ++column;
                xError -= 65536;
            }
            const uint32_t fx = uint32_t(xError >> 8) & 0xFF;
            // Past the last column both neighbours are that column, and fx no longer has an
            // effect.
            const int64_t left = std::min<int64_t>(column, sw - 1), right = std::min<int64_t>(column + 1, sw - 1);
            const uint32_t* up = src.GetBits() + upper * sw;
            const uint32_t* lo = src.GetBits() + lower * sw;
            uint32_t& p = out[size_t(y0 + j) * dw + x0 + i];
            p = SmoothPixel(p, up[left], up[right], lo[left], lo[right], fx, fy, o, src.HasAlpha());
            // Only whole columns are added here, the fraction having gone through xError. A step
            // of 187245 (20 columns into 7) splits into 2 columns and 56173.
            column += xStep >> 16;
        }
        // Saved after the hold and before the advance, so that it names the row just drawn.
        previous = upper;
        upper += yStep >> 16;
    }
    (void)dh;
    return out;
}

// The geometry of one Blt call: source size and rectangle, destination position and extent, and
// clip.
struct SmoothCase {
    int32_t srcW, srcH;
    GRect srcRect;
    int32_t x, y;
    GSize size;
    GRect clip;
};

// Between them the cases start left of and above the image, end past its far edges, and stretch
// one axis while shrinking the other.
const SmoothCase kCases[] = {
    {8, 6, {0, 0, 8, 6}, 0, 0, {20, 15}, {0, 0, 32, 24}},    // magnify to past the far edges
    {8, 6, {0, 0, 8, 6}, 3, 2, {16, 12}, {0, 0, 32, 24}},    // exactly double
    {20, 16, {0, 0, 20, 16}, 1, 1, {7, 5}, {0, 0, 32, 24}},  // shrink
    {20, 16, {3, 2, 17, 9}, -4, -3, {30, 29}, {0, 0, 32, 24}},
    {20, 16, {0, 0, 20, 16}, -10, -6, {50, 40}, {5, 4, 20, 18}},
    {9, 9, {4, 4, 9, 9}, 0, 0, {31, 7}, {-50, -50, 500, 500}},  // clip reaching far outside
    {1, 1, {0, 0, 1, 1}, 2, 2, {9, 9}, {0, 0, 32, 24}},       // a single source pixel
    {5, 40, {0, 0, 5, 40}, 0, 0, {32, 24}, {0, 0, 32, 24}},
};

class SmoothTransferTest : public ::testing::TestWithParam<bool> {
protected:
    // As a member it lasts exactly as long as the fixture object, which is built anew for each
    // test.
    imaging_test::ScopedKernelForms forms_{GetParam()};
};

TEST_P(SmoothTransferTest, FollowsTheWalkForEverySourceKindAndOpacity) {
    PixelSource pixels(21);
    for (const SmoothCase& c : kCases) {
        for (uint8_t srcAlpha : {0, 1}) {
            // 255 and the lower values take different branches in SmoothPixel, and 1 is the
            // faintest opacity that still draws.
            for (uint32_t o : {255u, 200u, 1u}) {
                ref_ptr<GLibBg> dst = MakeImage(32, 24, 0);
                ref_ptr<GLibBg> src = MakeImage(c.srcW, c.srcH, srcAlpha);
                FillRandom(*dst, pixels);
                FillRandom(*src, pixels);
                // Has to run before Blt, since the blends read the destination's old pixels.
                const std::vector<uint32_t> expected =
                    ReferenceSmooth(*dst, *src, c.x, c.y, o, c.srcRect, c.size, c.clip);
                EXPECT_EQ(dst->Blt(src.Get(), c.x, c.y, o, &c.srcRect, &c.size, &c.clip, kBgBltSmooth), kGOk);
                ASSERT_EQ(Pixels(*dst), expected) << "source " << c.srcW << "x" << c.srcH << " to " << c.size.width
                                                  << "x" << c.size.height << " alpha " << int(srcAlpha) << " opacity " << o;
            }
        }
    }
}

TEST_P(SmoothTransferTest, DoublingSamplesHalfwayThenTheNextColumn) {
    ref_ptr<GLibBg> src = MakeImage(3, 1, 0);
    src->GetBits()[0] = 0x00000000u;
    src->GetBits()[1] = 0x00000080u;
    src->GetBits()[2] = 0x000000FFu;
    ref_ptr<GLibBg> dst = MakeImage(6, 1, 0);
    // Three columns over six pixels give a step of 32768. It is added before the first sample,
    // which therefore falls halfway between columns 0 and 1 and not on column 0.
    const GSize twice{6, 1};
    ASSERT_EQ(dst->Blt(src.Get(), 0, 0, 255, nullptr, &twice, nullptr, kBgBltSmooth), kGOk);
    const uint32_t* d = dst->GetBits();
    EXPECT_EQ(d[0], 0x40u);  // halfway between 0 and 0x80
    EXPECT_EQ(d[1], 0x80u);  // column 1 alone
    EXPECT_EQ(d[2], 0xBEu);  // halfway between 0x80 and 0xFF: 0x80 + 2 × (127 × 128 >> 9)
    EXPECT_EQ(d[5], 0xFFu);  // past the last column, which stands in for its neighbour
}

// Equal sizes have to bypass the smooth walk. At a step of exactly one row, the walk's hold would
// draw row 3 again in place of the last row, 4.
TEST_P(SmoothTransferTest, EqualSizeDrawsLikeTheNormalTransfer) {
    PixelSource pixels(4);
    for (uint8_t srcAlpha : {0, 1}) {
        ref_ptr<GLibBg> src = MakeImage(7, 5, srcAlpha);
        ref_ptr<GLibBg> smooth = MakeImage(12, 9, 0);
        FillRandom(*src, pixels);
        FillRandom(*smooth, pixels);
        ref_ptr<GLibBg> normal = MakeImage(12, 9, 0);
        // Both transfers need the same background, because opacity 180 lets it show through.
        ASSERT_EQ(normal->CopyFrom(smooth.Get()), kGOk);
        const GSize same{7, 5};
        const GRect clip{1, 1, 10, 8};
        ASSERT_EQ(smooth->Blt(src.Get(), 2, 3, 180, nullptr, &same, &clip, kBgBltSmooth), kGOk);
        ASSERT_EQ(normal->Blt(src.Get(), 2, 3, 180, nullptr, nullptr, &clip, kBgBltNormal), kGOk);
        EXPECT_EQ(Pixels(*smooth), Pixels(*normal));
    }
}

TEST_P(SmoothTransferTest, EmptyExtentsDrawNothing) {
    PixelSource pixels(8);
    ref_ptr<GLibBg> src = MakeImage(4, 4, 0);
    ref_ptr<GLibBg> dst = MakeImage(8, 8, 0);
    FillRandom(*src, pixels);
    FillRandom(*dst, pixels);
    const std::vector<uint32_t> before = Pixels(*dst);
    // A zero extent would be a division by zero in the step, so the transfer must return before
    // working it out.
    for (const GSize size : {GSize{0, 5}, GSize{5, 0}}) {
        EXPECT_EQ(dst->Blt(src.Get(), 0, 0, 255, nullptr, &size, nullptr, kBgBltSmooth), kGOk);
    }
    const GRect outside{8, 0, 12, 8};
    const GSize size{6, 6};
    ASSERT_EQ(dst->Blt(src.Get(), 0, 0, 255, nullptr, &size, &outside, kBgBltSmooth), kGOk);
    const GRect missesSource{10, 10, 14, 14};
    ASSERT_EQ(dst->Blt(src.Get(), 0, 0, 255, &missesSource, &size, nullptr, kBgBltSmooth), kGOk);
    // One comparison covers the calls above: zero extents, a clip beyond the last column, and a
    // source rectangle outside the source.
    EXPECT_EQ(Pixels(*dst), before);
}

// Without a size the destination extent is the destination image's own.
TEST_P(SmoothTransferTest, NoSizeStretchesToTheDestinationExtent) {
    ref_ptr<GLibBg> src = MakeImage(2, 2, 0);
    ASSERT_EQ(src->Fill(0x00336699u, nullptr), kGOk);
    ref_ptr<GLibBg> dst = MakeImage(5, 4, 0);
    // The 5 by 4 extent starts at (1, 1) and is cut at the image's edges. Had the source's own 2
    // by 2 size been used, pixel (4, 3) would stay 0.
    ASSERT_EQ(dst->Blt(src.Get(), 1, 1, 255, nullptr, nullptr, nullptr, kBgBltSmooth), kGOk);
    const std::vector<uint32_t> p = Pixels(*dst);
    EXPECT_EQ(p[0], 0u);
    EXPECT_EQ(p[1 * 5 + 1], 0x00336699u);
    EXPECT_EQ(p[3 * 5 + 4], 0x00336699u);
}

// A mirrored extent draws the mirrored source: the same as drawing a flipped copy forwards.
TEST_P(SmoothTransferTest, MirroredExtentDrawsTheFlippedSource) {
    PixelSource pixels(13);
    ref_ptr<GLibBg> src = MakeImage(6, 5, 0);
    FillRandom(*src, pixels);
    ref_ptr<GLibBg> flipped = MakeImage(6, 5, 0);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x) flipped->GetBits()[y * 6 + x] = src->GetBits()[(4 - y) * 6 + 5 - x];
    const GSize forward{15, 11};
    // A negative extent runs back from the given position, so drawing starts at the far corner
    // (15, 11) and covers the same pixels as the forward call at (0, 0).
    const GSize backward{-15, -11};
    ref_ptr<GLibBg> expected = MakeImage(15, 11, 0);
    ASSERT_EQ(expected->Blt(flipped.Get(), 0, 0, 255, nullptr, &forward, nullptr, kBgBltSmooth), kGOk);
    ref_ptr<GLibBg> mirrored = MakeImage(15, 11, 0);
    ASSERT_EQ(mirrored->Blt(src.Get(), 15, 11, 255, nullptr, &backward, nullptr, kBgBltSmooth), kGOk);
    EXPECT_EQ(Pixels(*mirrored), Pixels(*expected));
    // Mirroring the source rectangle as well cancels it.
    ref_ptr<GLibBg> plain = MakeImage(15, 11, 0);
    ASSERT_EQ(plain->Blt(src.Get(), 0, 0, 255, nullptr, &forward, nullptr, kBgBltSmooth), kGOk);
    ref_ptr<GLibBg> twice = MakeImage(15, 11, 0);
    // Left and right, and top and bottom, are swapped, which gives the source a negative width and
    // height.
    const GRect flippedSource{6, 5, 0, 0};
    ASSERT_EQ(twice->Blt(src.Get(), 15, 11, 255, &flippedSource, &backward, nullptr, kBgBltSmooth), kGOk);
    EXPECT_EQ(Pixels(*twice), Pixels(*plain));
}

INSTANTIATE_TEST_SUITE_P(Forms, SmoothTransferTest, ::testing::ValuesIn(imaging_test::kPlainForms),
                         [](const auto& info) { return std::string(imaging_test::FormName(info.param)); });

// Both forms of every smooth row agree on random samples, with canaries around the row.
TEST(SmoothSpansTest, VectorFormsGiveThePlainResults) {
    struct Forms {
        SmoothOverSpan plain, vector;
    };
    // The horizontal and vertical rows of sources without alpha, as four-corner spans.
    const auto direct = [](SmoothHorizontalRow horizontal, SmoothVerticalRow vertical) {
        // Gives a pair of row functions the signature of the four-corner spans, by passing both
        // source rows horizontally and then mixing them vertically. The capture is by value
        // because the returned function outlives the parameters of direct.
        return [=](uint32_t* dst, int32_t n, const uint32_t* upper, const uint32_t* lower, const SmoothColumn* columns,
                   uint32_t fy, uint32_t o) {
            std::vector<SmoothLanes> top(static_cast<size_t>(n)), bottom(static_cast<size_t>(n));
            horizontal(top.data(), n, upper, columns);
            horizontal(bottom.data(), n, lower, columns);
            vertical(dst, n, top.data(), bottom.data(), fy, o);
        };
    };
    const auto copy = direct(SmoothRowHorizontal, SmoothRowVertical);
    const auto copyMmx = direct(SmoothRowHorizontalMmx, SmoothRowVerticalMmx);
    const auto blend = direct(SmoothRowHorizontal, SmoothRowVerticalBlend);
    const auto blendMmx = direct(SmoothRowHorizontalMmx, SmoothRowVerticalBlendMmx);
    const std::function<void(uint32_t*, int32_t, const uint32_t*, const uint32_t*, const SmoothColumn*, uint32_t,
                             uint32_t)>
        forms[][2] = {{copy, copyMmx}, {blend, blendMmx}, {SmoothSpanOver, SmoothSpanOverMmx},
                      {SmoothSpanOverOpacity, SmoothSpanOverOpacityMmx}};
    SetupPixelKernels();
    PixelSource pixels(99);
    std::vector<uint32_t> upper(40), lower(40);
    for (const auto& f : forms) {
        // The range takes in the empty row and many lengths that leave a remainder after whole
        // vector steps.
        for (int32_t n = 0; n <= 70; ++n) {
            for (auto& p : upper) p = pixels.Next();
            for (auto& p : lower) p = pixels.Next();
            // Neighbouring columns side by side, as the transfer makes them, and arbitrary ones.
            std::vector<SmoothColumn> columns(static_cast<size_t>(n));
            for (auto& c : columns) {
                // The rows hold 40 pixels, so left stays below 39 and left + 1 is still a valid
                // index. About one column in four gets an unrelated right neighbour.
                const int32_t left = int32_t(pixels.Below(39));
                c = SmoothColumn{left, pixels.Below(4) ? left + 1 : int32_t(pixels.Below(40)), pixels.Below(256)};
            }
            imaging_test::GuardedRow a(n, n % 4), b(n, (n + 1) % 4);
            // Both rows start with the same pixels, since the blending forms read the destination.
            for (int32_t i = 0; i < n; ++i) a.data()[i] = b.data()[i] = pixels.Next();
            // Opacity runs from 1 to 254, as 255 belongs to the forms without opacity.
            const uint32_t fy = pixels.Below(256), o = 1 + pixels.Below(254);
            f[0](a.data(), n, upper.data(), lower.data(), columns.data(), fy, o);
            f[1](b.data(), n, upper.data(), lower.data(), columns.data(), fy, o);
            ASSERT_TRUE(std::equal(a.data(), a.data() + n, b.data())) << "length " << n;
            ASSERT_TRUE(b.CanariesIntact());
        }
    }
}

}  // namespace
