#include <gtest/gtest.h>

#include <vector>

#include "imaging/box_blur.h"
#include "imaging_test_support.h"

namespace {

using imaging_test::MakeImage;
using imaging_test::Pixels;
using imaging_test::PixelSource;

// GLibBg::Blur hands its reaches to the box blur as the box (−left, −top, right, bottom), over
// the rectangle or the whole image, with the image's alpha flag.
TEST(BlurTest, ReachesBecomeTheBlurBox) {
    PixelSource pixels(71);
    struct Case {
        uint8_t alpha;
        int32_t left, top, right, bottom;
        const GRect* rect;
    };
    const GRect region{2, 1, 9, 6};
    const Case cases[] = {{0, 1, 1, 1, 1, nullptr}, {1, 2, 0, 3, 1, &region}, {0, 0, 0, 0, 0, nullptr},
                          {1, 7, 7, 7, 7, nullptr}, {0, -2, 1, 4, -1, &region}};
    for (const Case& c : cases) {
        ref_ptr<GLibBg> image = MakeImage(12, 8, c.alpha);
        for (int i = 0; i < 96; ++i) image->GetBits()[i] = pixels.Next();
        std::vector<uint32_t> copy = Pixels(*image);
        const KernelSurface surface{copy.data(), 48, 12, 8};
        BoxBlur(surface, c.rect ? *c.rect : GRect{0, 0, 12, 8}, BlurBox{-c.left, -c.top, c.right, c.bottom}, c.alpha != 0);
        EXPECT_EQ(image->Blur(c.left, c.top, c.right, c.bottom, c.rect), kGOk);
        EXPECT_EQ(Pixels(*image), copy);
    }
}

TEST(BlurTest, ImageWithoutPixelsIsLeftAlone) {
    ref_ptr<GLibBg> image(new GLibBg);
    EXPECT_EQ(image->Blur(1, 1, 1, 1, nullptr), kGOk);
}

}  // namespace
