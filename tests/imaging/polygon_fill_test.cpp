/*
 * Fills polygons on small images and reads the pixels back, covering the choice of pixel
 * operation, the refusal of bad arguments and clipping. The operation depends on both the fill
 * type and whether the image was made with alpha.
 */
#include <gtest/gtest.h>

#include <climits>

#include "imaging/fill_pixel_ops.h"
#include "imaging/pixel_ops.h"
#include "imaging_test_support.h"

namespace {

using imaging_test::MakeImage;

// Corners run top left, top right, bottom left, bottom right. The right and bottom edges are
// exclusive, so pixels 1 and 2 on each axis are filled.
const GPoint kSquare[4] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}};

TEST(PolygonFillTest, FillsByTypeAndDestinationKind) {
    struct Case {
        uint8_t dstAlpha;
        int32_t type;
        uint32_t opacity;
        uint32_t before, colour, after;
    };
    uint32_t blended = 0x80102030u;
    pixel_ops::BlendColourArgb(blended, 0x00F0E0D0u, 100);
    uint32_t faded = 0x7F102030u;
    pixel_ops::FadeColourKeepAlpha(faded, 0x00F0E0D0u, 100);
    // In the additive row 0xF0 + 0x20 saturates to 0xFF, while 0x80 + 0x40 gives 0xC0. Type 9 in
    // the last row still blends, because the image has alpha.
    const Case cases[] = {
        {0, kBgBltAdditive, 255, 0x11F08010u, 0x00204080u, 0x11FFC090u},  // adds and saturates
        {0, kBgBltNormal, 255, 0x11F08010u, 0x00204080u, 0x11204080u},    // colour, fourth byte kept
        {0, kBgBltSmooth, 100, 0x7F102030u, 0x00F0E0D0u, faded},
        {1, 9, 100, 0x80102030u, 0x00F0E0D0u, blended},
    };
    for (const Case& c : cases) {
        ref_ptr<GLibBg> dst = MakeImage(4, 4, c.dstAlpha);
        ASSERT_EQ(dst->Fill(c.before, nullptr), kGOk);
        EXPECT_EQ(dst->FillPolygon(kSquare, c.colour, c.opacity, nullptr, c.type), kGOk);
        EXPECT_EQ(dst->GetBits()[1 * 4 + 1], c.after) << "type " << c.type;
        EXPECT_EQ(dst->GetBits()[0], c.before);
        EXPECT_EQ(dst->GetBits()[3 * 4 + 3], c.before);
    }
}

TEST(PolygonFillTest, RejectsUnknownTypesOnOpaqueImagesAndOpacityZero) {
    ref_ptr<GLibBg> dst = MakeImage(4, 4, 0);
    EXPECT_EQ(dst->FillPolygon(kSquare, 0xFFFFFF, 255, nullptr, 5), kGFail);
    // An opacity whose low byte is zero succeeds but draws nothing.
    EXPECT_EQ(dst->FillPolygon(kSquare, 0xFFFFFF, 0x100, nullptr, 0), kGOk);
    EXPECT_EQ(dst->GetBits()[5], 0u);
}

TEST(PolygonFillTest, HugeCornersFillTheImageInsideTheClip) {
    ref_ptr<GLibBg> dst = MakeImage(5, 4, 0);
    const GPoint everything[4] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX},
                                  {INT32_MAX, INT32_MAX}};
    // The clip sticks out at the left and bottom, so only columns 0 to 2 of rows 1 to 3 remain.
    const GRect clip{-50, 1, 3, 50};
    ASSERT_EQ(dst->FillPolygon(everything, 0x00123456u, 255, &clip, kBgBltNormal), kGOk);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(dst->GetBits()[y * 5 + x], (y >= 1 && x < 3) ? 0x00123456u : 0u) << x << "," << y;
}

}  // namespace
