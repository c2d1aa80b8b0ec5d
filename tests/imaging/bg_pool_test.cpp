/*
 * Checks that BgPool recycles images: Take returns a kept image of the same size and alpha once no
 * reference outside the pool is left, and makes a new one otherwise. The number given to the
 * constructor limits how many images are kept. The tests tell images apart by bare pointers, which
 * serve for comparison only.
 */
#include "imaging/bg_pool.h"

#include "picture_test_support.h"

namespace {

using namespace picture_test;

class BgPoolTest : public PictureFixture {};

TEST_F(BgPoolTest, GivesAnImageBackOnlyOnceNothingElseHoldsIt) {
    BgPool pool(2);
    ref_ptr<IGBg> first = pool.Take(4, 3, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->HasAlpha(), 1);
    EXPECT_EQ(PixelsOf(first.Get()), std::vector<uint32_t>(12, 0));
    first->GetBits()[5] = 0x12345678u;
    IGBg* const firstImage = first.Get();
    // Held, by the first holder or a copy of it: a second image.
    ref_ptr<IGBg> copy = first;
    first.Release();
    ref_ptr<IGBg> second = pool.Take(4, 3, 1);
    ASSERT_TRUE(second);
    EXPECT_NE(second.Get(), firstImage);
    // Let go: the same image again, its pixels as they were left.
    copy.Release();
    ref_ptr<IGBg> again = pool.Take(4, 3, 1);
    EXPECT_EQ(again.Get(), firstImage);
    EXPECT_EQ(again->GetBits()[5], 0x12345678u);
}

TEST_F(BgPoolTest, HandsOutOnlyImagesOfTheSizeAndAlphaAsked) {
    BgPool pool(4);
    // The temporary reference dies with this statement, so the image is free again at once; the
    // requests below must pass over it for its size or alpha, not because it is in use.
    IGBg* const kept = pool.Take(4, 3, 0).Get();
    const struct {
        const char* name;
        int32_t width, height;
        uint8_t alpha;
    } others[] = {{"wider", 5, 3, 0}, {"taller", 4, 4, 0}, {"with alpha", 4, 3, 1}};
    for (const auto& other : others) {
        ref_ptr<IGBg> image = pool.Take(other.width, other.height, other.alpha);
        ASSERT_TRUE(image) << other.name;
        EXPECT_NE(image.Get(), kept) << other.name;
        int32_t w = 0, h = 0;
        ASSERT_EQ(image->GetSize(&w, &h), kGOk) << other.name;
        EXPECT_EQ(w, other.width) << other.name;
        EXPECT_EQ(h, other.height) << other.name;
        EXPECT_EQ(image->HasAlpha(), other.alpha) << other.name;
    }
    EXPECT_EQ(pool.Take(4, 3, 0).Get(), kept);
    EXPECT_FALSE(pool.Take(0, 3, 0));
}

TEST_F(BgPoolTest, AFullPoolStillMakesImagesButKeepsNoneOfThem) {
    BgPool pool(1);
    ref_ptr<IGBg> pooled = pool.Take(4, 3, 0);
    // The single place is taken by pooled, so this image is not kept; after both are released, the
    // next Take can only give back pooled.
    ref_ptr<IGBg> extra = pool.Take(4, 3, 0);
    ASSERT_TRUE(extra);
    EXPECT_NE(extra.Get(), pooled.Get());
    IGBg* const pooledImage = pooled.Get();
    extra->GetBits()[0] = 7;
    extra.Release();
    pooled.Release();
    EXPECT_EQ(pool.Take(4, 3, 0).Get(), pooledImage);
}

}  // namespace
