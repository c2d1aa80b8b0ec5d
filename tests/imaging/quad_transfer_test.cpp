/*
 * Checks four-corner transfers: BltQuad maps a source quadrilateral onto a destination one, and
 * BltQuadEx takes a source rectangle and three destination corners. Many sources hold numbered
 * pixels, so a destination value tells which source pixel was sampled. Other expectations come
 * from running the pixel_ops functions over a copy of the destination. Source corners are listed
 * top left, top right, bottom left, bottom right, and each lands on the destination corner at the
 * same place in its list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "imaging/fill_pixel_ops.h"
#include "imaging/pixel_ops.h"
#include "imaging_test_support.h"

namespace {

using imaging_test::FillRandom;
using imaging_test::MakeImage;
using imaging_test::Pixels;
using imaging_test::PixelSource;

// A source whose pixels name their own position.
ref_ptr<GLibBg> NumberedImage(int32_t w, int32_t h) {
    ref_ptr<GLibBg> image = MakeImage(w, h, 0);
    // Numbering starts at 1, so a 0 in a destination means that nothing was drawn there. In an
    // image 10 wide, pixel (3, 2) holds 24.
    for (int32_t i = 0; i < w * h; ++i) image->GetBits()[i] = uint32_t(i + 1);
    return image;
}

// One transfer of the whole source, with a formula giving the source pixel index that each
// destination pixel should take.
struct Mapping {
    const char* name;
    int32_t dstW, dstH;
    GPoint dst[4];
    std::function<int32_t(int32_t x, int32_t y)> sourceIndex;  // −1: outside the source
};

TEST(QuadTransferTest, MapsRectanglesAtPixelCentres) {
    constexpr int32_t w = 10, h = 8;
    const GPoint srcCorners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    // In the quarter turn the source's top left goes to the destination's top right. Destination
    // (0, 0) then takes index (8 - 1 - 0) * 10 + 0 = 70, the bottom left source pixel, whose value
    // is 71.
    const Mapping mappings[] = {
        {"identity", w, h, {{0, 0}, {w, 0}, {0, h}, {w, h}}, [](int32_t x, int32_t y) { return y * w + x; }},
        {"quarter turn", h, w, {{h, 0}, {h, w}, {0, 0}, {0, w}}, [](int32_t x, int32_t y) { return (h - 1 - x) * w + y; }},
        {"half turn", w, h, {{w, h}, {0, h}, {w, 0}, {0, 0}},
         [](int32_t x, int32_t y) { return (h - 1 - y) * w + (w - 1 - x); }},
        {"doubled", 2 * w, 2 * h, {{0, 0}, {2 * w, 0}, {0, 2 * h}, {2 * w, 2 * h}},
         [](int32_t x, int32_t y) { return (y / 2) * w + x / 2; }},
    };
    ref_ptr<GLibBg> src = NumberedImage(w, h);
    for (const Mapping& m : mappings) {
        ref_ptr<GLibBg> dst = MakeImage(m.dstW, m.dstH, 0);
        EXPECT_EQ(dst->BltQuad(src.Get(), srcCorners, m.dst, 255, nullptr, 0, kBgBltNormal), kGOk);
        for (int32_t y = 0; y < m.dstH; ++y)
            for (int32_t x = 0; x < m.dstW; ++x)
                ASSERT_EQ(dst->GetBits()[y * m.dstW + x], uint32_t(m.sourceIndex(x, y) + 1)) << m.name << " " << x << "," << y;
    }
}

TEST(QuadTransferTest, SamplesOutsideTheSourceLeaveTheDestination) {
    ref_ptr<GLibBg> src = NumberedImage(10, 10);
    ref_ptr<GLibBg> dst = MakeImage(14, 14, 0);
    ASSERT_EQ(dst->Fill(0xABCDEFu, nullptr), kGOk);
    // The source corners reach 2 pixels past the image on each side. Both quadrilaterals are 14 by
    // 14, so the scale stays 1 and destination (x, y) samples source (x - 2, y - 2).
    const GPoint srcCorners[4] = {{-2, -2}, {12, -2}, {-2, 12}, {12, 12}};
    const GPoint dstCorners[4] = {{0, 0}, {14, 0}, {0, 14}, {14, 14}};
    ASSERT_EQ(dst->BltQuad(src.Get(), srcCorners, dstCorners, 255, nullptr, 0, kBgBltNormal), kGOk);
    for (int32_t y = 0; y < 14; ++y)
        for (int32_t x = 0; x < 14; ++x) {
            // Destination (2, 2) takes the first source pixel, value 1, and (11, 11) the last,
            // value 100. The border around them keeps its fill.
            const bool inside = x >= 2 && x < 12 && y >= 2 && y < 12;
            EXPECT_EQ(dst->GetBits()[y * 14 + x], inside ? uint32_t((y - 2) * 10 + x - 2 + 1) : 0xABCDEFu);
        }
}

// The model changes d in place, as the transfer should change one destination pixel.
struct OpCase {
    uint8_t dstAlpha;
    int32_t type;
    uint8_t srcAlpha;
    uint32_t opacity;
    std::function<void(uint32_t& d, uint32_t s, uint32_t o)> model;
};

TEST(QuadTransferTest, AppliesThePixelOperationOfEachDispatch) {
    using namespace pixel_ops;
    // For a destination with alpha the model follows source alpha and opacity, whatever the type.
    // Without alpha the type matters too: 1 adds, while 0 and 2 replace or blend.
    const OpCase cases[] = {
        {1, 0, 1, 255, [](uint32_t& d, uint32_t s, uint32_t) { BlendPixelArgb(d, s); }},
        {1, 7, 1, 90, [](uint32_t& d, uint32_t s, uint32_t o) { BlendPixelArgbOpacity(d, s, o); }},
        {1, 1, 0, 255, [](uint32_t& d, uint32_t s, uint32_t) { CopyColourOpaque(d, s); }},
        {1, 2, 0, 90, [](uint32_t& d, uint32_t s, uint32_t o) { BlendColourArgb(d, s, o); }},
        {0, 0, 1, 255, [](uint32_t& d, uint32_t s, uint32_t) { d = Lerp(d, s, Alpha(s)); }},
        {0, 2, 1, 90, [](uint32_t& d, uint32_t s, uint32_t o) { BlendPixelKeepAlpha(d, s, o); }},
        {0, 0, 0, 255, [](uint32_t& d, uint32_t s, uint32_t) { d = s; }},
        {0, 2, 0, 90, [](uint32_t& d, uint32_t s, uint32_t o) { FadeColourKeepAlpha(d, s, o); }},
        {0, 1, 1, 255, [](uint32_t& d, uint32_t s, uint32_t o) { AddPixelKeepAlpha(d, s, o); }},
        {0, 1, 1, 90, [](uint32_t& d, uint32_t s, uint32_t o) { AddPixelKeepAlpha(d, s, o); }},
        {0, 1, 0, 255, [](uint32_t& d, uint32_t s, uint32_t o) { AddColourKeepAlpha(d, s, o); }},
        {0, 1, 0, 90, [](uint32_t& d, uint32_t s, uint32_t o) { AddColourKeepAlpha(d, s, o); }},
    };
    PixelSource pixels(17);
    // Equal source and destination corners map each pixel onto itself, so the model can pair both
    // images index by index.
    const GPoint corners[4] = {{0, 0}, {6, 0}, {0, 5}, {6, 5}};
    for (const OpCase& c : cases) {
        ref_ptr<GLibBg> src = MakeImage(6, 5, c.srcAlpha);
        ref_ptr<GLibBg> dst = MakeImage(6, 5, c.dstAlpha);
        FillRandom(*src, pixels);
        FillRandom(*dst, pixels);
        // The copy has to be taken before the transfer, because the models read the old
        // destination pixel.
        std::vector<uint32_t> expected = Pixels(*dst);
        for (size_t i = 0; i < expected.size(); ++i) c.model(expected[i], src->GetBits()[i], c.opacity);
        EXPECT_EQ(dst->BltQuad(src.Get(), corners, corners, c.opacity, nullptr, 0, c.type), kGOk);
        EXPECT_EQ(Pixels(*dst), expected) << "destination alpha " << int(c.dstAlpha) << " type " << c.type
                                          << " source alpha " << int(c.srcAlpha) << " opacity " << c.opacity;
    }
}

TEST(QuadTransferTest, OpacityZeroAndUnknownTypes) {
    ref_ptr<GLibBg> src = NumberedImage(4, 4);
    ref_ptr<GLibBg> dst = MakeImage(4, 4, 0);
    const GPoint corners[4] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
    // 256 counts as opacity zero, its low eight bits being 0: the call succeeds and draws nothing.
    EXPECT_EQ(dst->BltQuad(src.Get(), corners, corners, 256, nullptr, 0, kBgBltNormal), kGOk);
    EXPECT_EQ(dst->BltQuad(src.Get(), corners, corners, 255, nullptr, 0, 3), kGFail);
    EXPECT_EQ(dst->BltQuad(src.Get(), corners, corners, 255, nullptr, 0, kBgBltOverlay), kGFail);
    // This one check covers the three calls above. A drawn pixel 5 would hold 6.
    EXPECT_EQ(dst->GetBits()[5], 0u);
    ref_ptr<GLibBg> withAlpha = MakeImage(4, 4, 1);
    // Type 3, refused above, is accepted once the destination has alpha. The source has none, so
    // its colour arrives with alpha 255.
    EXPECT_EQ(withAlpha->BltQuad(src.Get(), corners, corners, 255, nullptr, 0, 3), kGOk);
    EXPECT_EQ(withAlpha->GetBits()[5], 0xFF000006u);
}

TEST(QuadTransferTest, ParallelogramCompletesItsFourthCorner) {
    ref_ptr<GLibBg> src = MakeImage(3, 3, 0);
    ASSERT_EQ(src->Fill(0x00FF00u, nullptr), kGOk);
    ref_ptr<GLibBg> dst = MakeImage(130, 80, 0);
    // The fourth corner follows as (110, 10) + (10, 60) - (10, 10) = (110, 60). The single source
    // colour leaves only coverage to check: column 109 is drawn and column 110 is not.
    const GPoint corners[3] = {{10, 10}, {110, 10}, {10, 60}};
    EXPECT_EQ(dst->BltQuadEx(src.Get(), nullptr, corners, 255, nullptr, kBgBltNormal), kGOk);
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 130; ++x)
            ASSERT_EQ(dst->GetBits()[y * 130 + x], (x >= 10 && x < 110 && y >= 10 && y < 60) ? 0x00FF00u : 0u)
                << x << "," << y;
}

TEST(QuadTransferTest, ParallelogramTakesItsSourceRectangle) {
    ref_ptr<GLibBg> src = NumberedImage(8, 8);
    ref_ptr<GLibBg> dst = MakeImage(4, 2, 0);
    // The region is 4 by 2, the size of the destination, so pixels are copied one to one. The
    // first is source (2, 3), value 3 * 8 + 2 + 1 = 27, and the second row starts at 35.
    const GRect region{2, 3, 6, 5};
    const GPoint corners[3] = {{0, 0}, {4, 0}, {0, 2}};
    ASSERT_EQ(dst->BltQuadEx(src.Get(), &region, corners, 255, nullptr, kBgBltNormal), kGOk);
    EXPECT_EQ(Pixels(*dst), (std::vector<uint32_t>{27, 28, 29, 30, 35, 36, 37, 38}));
}

TEST(QuadTransferTest, ClipIsCutToTheDestination) {
    ref_ptr<GLibBg> src = NumberedImage(6, 6);
    ref_ptr<GLibBg> dst = MakeImage(6, 6, 0);
    const GPoint corners[4] = {{-3, -3}, {9, -3}, {-3, 9}, {9, 9}};
    const GPoint srcCorners[4] = {{0, 0}, {6, 0}, {0, 6}, {6, 6}};
    // Cut to the image, this clip leaves columns 0 to 5 of rows 2 to 5.
    const GRect clip{-100, 2, 100, 100};
    ASSERT_EQ(dst->BltQuad(src.Get(), srcCorners, corners, 255, &clip, 0, kBgBltNormal), kGOk);
    // Destination x samples source (x + 3.5) / 2: (0, 2) takes (1, 2), (5, 5) takes (4, 4).
    EXPECT_EQ(dst->GetBits()[0], 0u);
    // The quadrilateral covers row 1 as well, so only the clip keeps this pixel at 0.
    EXPECT_EQ(dst->GetBits()[6 + 5], 0u);
    EXPECT_EQ(dst->GetBits()[2 * 6], 14u);
    EXPECT_EQ(dst->GetBits()[5 * 6 + 5], 29u);
}

}  // namespace
