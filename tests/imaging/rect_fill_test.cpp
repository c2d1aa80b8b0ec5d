/*
 * Checks FillRect, which draws one colour over the image, or over the part left by an optional
 * rectangle and clip. The first test fixes the value of a drawn pixel, the second the area, and
 * the third the calls that must leave the image alone.
 */
#include <gtest/gtest.h>

#include "imaging/fill_pixel_ops.h"
#include "imaging/pixel_ops.h"
#include "imaging_test_support.h"

namespace {

using imaging_test::MakeImage;

TEST(RectFillTest, PerPixelResultByDestinationTypeAndOpacity) {
    struct Case {
        uint8_t dstAlpha;
        int32_t type;
        uint32_t opacity;
        uint32_t before, colour;
        uint32_t after;
    };
    // Partial opacity is compared with the pixel operations themselves, run here on the same
    // starting pixel.
    uint32_t blended = 0x80102030u;
    pixel_ops::BlendColourArgb(blended, 0x44F0E0D0u, 77);
    uint32_t faded = 0x7F102030u;
    pixel_ops::FadeColourKeepAlpha(faded, 0x44F0E0D0u, 77);
    uint32_t added = 0x7F102030u;
    pixel_ops::AddColourKeepAlpha(added, 0x44F0E0D0u, 77);
    // Additive fills clamp each channel and keep the fourth byte: 0x10 + 0xF0 passes 0xFF and
    // stays there, while 0x10 + 0x01 gives 0x11.
    const Case cases[] = {
        {1, 13, 255, 0x00102030u, 0x44F0E0D0u, 0xFFF0E0D0u},  // colour with alpha 255, any type
        {1, 0, 77, 0x80102030u, 0x44F0E0D0u, blended},
        {0, kBgBltNormal, 255, 0x7F102030u, 0x44F0E0D0u, 0x00F0E0D0u},  // colour with fourth byte 0
        {0, kBgBltSmooth, 77, 0x7F102030u, 0x44F0E0D0u, faded},
        {0, kBgBltAdditive, 255, 0x7F102030u, 0x44F0E0D0u, 0x7FFFFFFFu},
        {0, kBgBltAdditive, 255, 0x7F102030u, 0x44010203u, 0x7F112233u},
        {0, kBgBltAdditive, 77, 0x7F102030u, 0x44F0E0D0u, added},
    };
    for (const Case& c : cases) {
        ref_ptr<GLibBg> dst = MakeImage(3, 2, c.dstAlpha);
        ASSERT_EQ(dst->Fill(c.before, nullptr), kGOk);
        EXPECT_EQ(dst->FillRect(c.colour, c.opacity, nullptr, nullptr, c.type), kGOk);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(dst->GetBits()[i], c.after) << "type " << c.type << " opacity " << c.opacity;
    }
}

TEST(RectFillTest, AreaIsTheImageCutByClipAndRectangle) {
    ref_ptr<GLibBg> dst = MakeImage(6, 5, 0);
    // The left edge comes from the clip (1), the top from the rectangle (1), the right from the
    // rectangle (4) and the bottom from the clip (4), leaving 3 by 3 pixels.
    const GRect rect{-3, 1, 4, 99};
    const GRect clip{1, 0, 10, 4};
    EXPECT_EQ(dst->FillRect(0x00ABCDEFu, 255, &rect, &clip, kBgBltNormal), kGOk);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(dst->GetBits()[y * 6 + x], (x >= 1 && x < 4 && y >= 1 && y < 4) ? 0x00ABCDEFu : 0u) << x << "," << y;
}

TEST(RectFillTest, NothingDrawnForOpacityZeroEmptyAreasAndUnknownTypes) {
    ref_ptr<GLibBg> dst = MakeImage(4, 4, 0);
    // Right edges are exclusive, so a rectangle starting at column 4 misses an image whose last
    // column is 3.
    const GRect outside{4, 0, 8, 4};
    // The low eight bits of 0x300 are 0, which counts as opacity zero.
    EXPECT_EQ(dst->FillRect(0xFFFFFF, 0x300, nullptr, nullptr, kBgBltNormal), kGOk);
    EXPECT_EQ(dst->FillRect(0xFFFFFF, 255, &outside, nullptr, kBgBltNormal), kGOk);
    EXPECT_EQ(dst->FillRect(0xFFFFFF, 255, nullptr, nullptr, kBgBltOverlay), kGFail);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dst->GetBits()[i], 0u);
}

}  // namespace
