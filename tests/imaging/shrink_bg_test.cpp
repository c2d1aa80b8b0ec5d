/*
 * Checks ShrinkBg, which makes a new image of a requested size from a source image. Each result
 * pixel is the truncated mean, per channel, of a block of source pixels whose bounds come from
 * integer division. The cases cover even and uneven blocks, enlarging, and sizes or sources that
 * are refused.
 */
#include "imaging/shrink_bg.h"

#include "picture_test_support.h"

namespace {

using namespace picture_test;

class ShrinkBgTest : public PictureFixture {
protected:
    // Copies the whole list, so it must not hold more than width * height values. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    static ref_ptr<IGBg> ImageOf(int32_t width, int32_t height, uint8_t alpha, const std::vector<uint32_t>& pixels) {
        ref_ptr<IGBg> image(new GLibBg);
        EXPECT_EQ(image->Create(width, height, alpha, 0), kGOk);
        std::copy(pixels.begin(), pixels.end(), image->GetBits());
        return image;
    }
};

TEST_F(ShrinkBgTest, HalvingAveragesTwoByTwoBlocks) {
    // Each 2 × 2 block holds four different values per channel; the means truncate.
    const std::vector<uint32_t> pixels = {
        0x10203040, 0x11213141, 0x80808080, 0x80808080,  //
        0x12223242, 0x13233343, 0x80808080, 0x81818181,  //
        0x00000000, 0x00000000, 0xFFFFFFFF, 0x00000000,  //
        0x00000000, 0x00000003, 0x00000000, 0x00000000,
    };
    // The first block's top bytes 0x10 to 0x13 sum to 70, and 70 / 4 truncates to 0x11. Without
    // alpha the result's fourth byte is 0 instead.
    const struct {
        uint8_t alpha;
        std::vector<uint32_t> expected;
    } cases[] = {
        {1, {0x11213141, 0x80808080, 0x00000000, 0x3F3F3F3F}},
        {0, {0x00213141, 0x00808080, 0x00000000, 0x003F3F3F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.alpha));
        ref_ptr<IGBg> source = ImageOf(4, 4, c.alpha, pixels);
        const GSize size{2, 2};
        ref_ptr<IGBg> made;
        ASSERT_EQ(ShrinkBg(source.Get(), &size, &made), kGOk);
        EXPECT_EQ(made->HasAlpha(), c.alpha);
        EXPECT_EQ(PixelsOf(made.Get()), c.expected);
    }
}

TEST_F(ShrinkBgTest, EnlargingCopiesPixels) {
    // With alpha, so that the blocks of one pixel (every second one) keep all four bytes too.
    ref_ptr<IGBg> source = ImageOf(2, 2, 1, {0xFF000001, 0x00000002, 0x7F000003, 0x00000004});
    // The four block starts i * 2 / 4 are 0, 0, 1, 1, so each source pixel appears twice along
    // each axis.
    const GSize size{4, 4};
    ref_ptr<IGBg> made;
    ASSERT_EQ(ShrinkBg(source.Get(), &size, &made), kGOk);
    const std::vector<uint32_t> expected = {
        0xFF000001, 0xFF000001, 0x00000002, 0x00000002,  //
        0xFF000001, 0xFF000001, 0x00000002, 0x00000002,  //
        0x7F000003, 0x7F000003, 0x00000004, 0x00000004,  //
        0x7F000003, 0x7F000003, 0x00000004, 0x00000004,
    };
    EXPECT_EQ(PixelsOf(made.Get()), expected);
}

TEST_F(ShrinkBgTest, UnevenBlocksFollowIntegerDivision) {
    // 5 columns into 2: blocks [0, 2) and [2, 5).
    ref_ptr<IGBg> source = ImageOf(5, 1, 0, {0x000000, 0x000002, 0x000003, 0x000006, 0x000009});
    const GSize size{2, 1};
    ref_ptr<IGBg> made;
    ASSERT_EQ(ShrinkBg(source.Get(), &size, &made), kGOk);
    // Each block divides by its own pixel count: (0 + 2) / 2 = 1 and (3 + 6 + 9) / 3 = 6.
    EXPECT_EQ(PixelsOf(made.Get()), (std::vector<uint32_t>{0x000001, 0x000006}));
}

TEST_F(ShrinkBgTest, ZeroTargetSizesAreRefused) {
    ref_ptr<IGBg> source = PositionImage(8, 8, 0);
    ref_ptr<IGBg> made;
    for (const GSize size : {GSize{0, 4}, GSize{4, 0}, GSize{-1, 4}}) {
        EXPECT_EQ(ShrinkBg(source.Get(), &size, &made), kGFail);
        // A refused call leaves the result pointer null.
        EXPECT_FALSE(made);
    }
    // This image was never given a size by Create, so even a valid target size is refused.
    ref_ptr<IGBg> empty(new GLibBg);
    const GSize size{2, 2};
    EXPECT_EQ(ShrinkBg(empty.Get(), &size, &made), kGFail);
}

}  // namespace
