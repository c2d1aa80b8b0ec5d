/*
 * Checks that CreateBg and NewBg give images of class GLibBg or empty ones under the fixture, and
 * nothing without it.
 */
#include "imaging/create_bg.h"

#include "picture_test_support.h"

namespace {

using namespace picture_test;

class CreateBgTest : public PictureFixture {};

TEST_F(CreateBgTest, MakesZeroedImagesThroughTheImageClass) {
    ref_ptr<IGBg> image = CreateBg(3, 2, 1, 0);
    ASSERT_TRUE(image);
    EXPECT_NE(dynamic_cast<GLibBg*>(image.Get()), nullptr);
    EXPECT_EQ(image->HasAlpha(), 1);
    EXPECT_EQ(PixelsOf(image.Get()), std::vector<uint32_t>(6, 0));
    // A refused size still gives an image, without pixels.
    ref_ptr<IGBg> refused = CreateBg(0, 5, 0, 0);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->GetBits(), nullptr);
    ref_ptr<IGBg> empty = NewBg();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetBits(), nullptr);
}

// A plain TEST, so PictureFixture's setup does not run and the image class is not provided for
// this case.
TEST(CreateBgWithoutManagerTest, GivesNothingWithoutTheImageClass) {
    EXPECT_FALSE(CreateBg(3, 2, 0, 0));
    EXPECT_FALSE(NewBg());
}

}  // namespace
