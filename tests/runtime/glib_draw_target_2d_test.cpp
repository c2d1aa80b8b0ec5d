/*
 * Checks a draw target through its image and its dirty-rectangle grid: the size Init gives both,
 * what Clear writes, and how Init fails. The tests that draw hold a RuntimeEnvironment for as long
 * as the target lives, while the failing one has only a bare interface manager.
 */
#include "runtime/glib_draw_target_2d.h"

#include <gtest/gtest.h>

#include "imaging/ig_bg.h"
#include "runtime_fixture.h"

namespace {

// The row comes first in the line table, and x and y must lie inside the image.
uint32_t Pixel(IGBg* image, int x, int y) { return image->GetLines()[y][x]; }

TEST(DrawTarget2D, InitMakesAnImageOfTheSizeWithAGridOverIt) {
    runtime_test::RuntimeEnvironment env;
    ref_ptr<GLibDrawTarget2D> target(new GLibDrawTarget2D);
    EXPECT_EQ(target->GetType(), 1);
    ASSERT_EQ(target->Init(GSize{1024, 768}), kGOk);
    EXPECT_EQ(*target->GetSize(), (GSize{1024, 768}));
    EXPECT_EQ(*target->GetBg()->GetRect(), (GRect{0, 0, 1024, 768}));
    auto* rects = static_cast<GLibMultiRects*>(target->GetDirtyRects());
    // Over 1024 x 768 this gives cells of 16 x 32 pixels.
    EXPECT_EQ(rects->GetColumns(), 64);
    EXPECT_EQ(rects->GetRows(), 24);
    // Areas beyond 800 x 600 are the target's own and are kept.
    const GRect far{1000, 700, 1024, 768};
    rects->Add(&far);
    EXPECT_EQ(*rects->GetUnion(), far);
}

TEST(DrawTarget2D, ClearFillsWithTheClearColourUnlessItIsTransparent) {
    runtime_test::RuntimeEnvironment env;
    ref_ptr<GLibDrawTarget2D> target(new GLibDrawTarget2D);
    ASSERT_EQ(target->Init(GSize{64, 64}), kGOk);
    IGBg* image = target->GetBg();
    const GRect area{8, 8, 16, 16};
    target->Clear(area);  // the default: opaque black
    EXPECT_EQ(Pixel(image, 8, 8) & 0xFFFFFF, 0u);
    // Red, green, blue, alpha in memory order: this is opaque 0x102030 as 0xRRGGBB.
    EXPECT_EQ(target->SetClearColor(0xFF302010), kGOk);
    target->Clear(area);
    EXPECT_EQ(Pixel(image, 8, 8) & 0xFFFFFF, 0x102030u);
    // Right and bottom edges are exclusive: (15, 15) is filled, (16, 16) keeps its initial zero.
    EXPECT_EQ(Pixel(image, 15, 15) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(Pixel(image, 16, 16) & 0xFFFFFF, 0u);
    // With alpha 0, Clear leaves the earlier colour instead of writing white.
    ASSERT_EQ(target->SetClearColor(0x00FFFFFF), kGOk);
    target->Clear(area);
    EXPECT_EQ(Pixel(image, 8, 8) & 0xFFFFFF, 0x102030u);
}

TEST(DrawTarget2D, InitFailsWithoutAnImageClass) {
    GLibInterfaceMng manager;  // no image factory registered
    ref_ptr<GLibDrawTarget2D> target(new GLibDrawTarget2D);
    EXPECT_EQ(target->Init(GSize{64, 64}), kGFail);
    EXPECT_EQ(target->GetBg(), nullptr);
}

}  // namespace
