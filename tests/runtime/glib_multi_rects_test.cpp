/*
 * Checks a set of dirty rectangles that is kept on a grid of cells laid over fixed bounds.
 * Rectangles, quads, sprites or whole other sets are added, and the test compares the merged
 * rectangles that the set hands out, or their union. Bounds have to be set before anything is
 * added, and the set accumulates until it is cleared.
 */
#include "runtime/glib_multi_rects.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/ref_ptr.h"

namespace {

class MultiRectsTest : public ::testing::Test {
protected:
    // The member initializer has already created the set when this body runs. EXPECT is used
    // because googletest's fatal assertions cannot be used in a constructor.
    MultiRectsTest() { EXPECT_EQ(rects->SetBounds(GRect{0, 0, 800, 600}, GSize{16, 32}), kGOk); }

    std::vector<GRect> Rects() {
        const int32_t count = rects->GetCount();
        const GRect* first = rects->GetRects();
        return std::vector<GRect>(first, first + count);
    }

    ref_ptr<GLibMultiRects> rects{new GLibMultiRects};
};

// 800 / 16 gives 50 columns. 600 / 32 is 18.75, rounded up to 19 rows, the last of which starts at
// 576.
TEST_F(MultiRectsTest, TheFrameGridHasFiftyColumnsAndNineteenRows) {
    EXPECT_EQ(rects->GetColumns(), 50);
    EXPECT_EQ(rects->GetRows(), 19);
    // The last row is cut to the bounds: 24 pixels high.
    const GRect tail{0, 590, 16, 600};
    rects->Add(&tail);
    EXPECT_EQ(Rects(), (std::vector<GRect>{tail}));
}

TEST_F(MultiRectsTest, AddedRectanglesAreMergedAsTheGridSays) {
    struct Case {
        const char* name;
        std::vector<GRect> added;
        std::vector<GRect> handedOut;
    };
    // A cell keeps one rectangle, the union of what fell into it. Neighbours in a row join when
    // their parts touch and share top and bottom: 10 to 40 spans three cells and comes out whole,
    // while bottoms of 10 and 12 stay apart. The 20 x 40 rectangle splits at y 32, where the next
    // row starts. Right and bottom edges are exclusive, so x 800 is already outside.
    const Case cases[] = {
        {"one pixel", {{5, 5, 6, 6}}, {{5, 5, 6, 6}}},
        {"three cells joined", {{10, 10, 40, 20}}, {{10, 10, 40, 20}}},
        {"two in one cell give their union", {{1, 1, 3, 3}, {10, 20, 12, 25}}, {{1, 1, 12, 25}}},
        {"rows are never merged", {{0, 0, 20, 40}}, {{0, 0, 20, 32}, {0, 32, 20, 40}}},
        {"runs break where the parts do not line up", {{0, 0, 16, 10}, {16, 0, 32, 12}}, {{0, 0, 16, 10}, {16, 0, 32, 12}}},
        {"clean cells break runs", {{0, 0, 10, 10}, {40, 0, 50, 10}}, {{0, 0, 10, 10}, {40, 0, 50, 10}}},
        {"cut to the bounds", {{-50, -50, 3, 3}, {790, 590, 900, 700}}, {{0, 0, 3, 3}, {790, 590, 800, 600}}},
        {"wholly outside", {{800, 0, 900, 10}, {-10, -10, 0, 0}}, {}},
        {"empty", {{10, 10, 10, 20}, {30, 30, 20, 40}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rects->Clear();
        for (const GRect& r : c.added) rects->Add(&r);
        EXPECT_EQ(Rects(), c.handedOut);
    }
}

TEST_F(MultiRectsTest, TheWholeBoundsAreOneRectangleWithoutTouchingTheCells) {
    const GRect all{0, 0, 800, 600};
    // Cell by cell this would come out as one rectangle per row, 19 in all; covering the bounds
    // exactly yields a single one.
    rects->Add(&all);
    EXPECT_EQ(rects->GetCount(), 1);
    EXPECT_EQ(*rects->GetRects(), all);
    EXPECT_EQ(*rects->GetUnion(), all);
    rects->Clear();
    // A null rectangle stands for the whole bounds.
    rects->Add(nullptr);
    EXPECT_EQ(Rects(), (std::vector<GRect>{all}));
    // Clearing after an all-dirty frame leaves nothing behind in the cells either.
    rects->Clear();
    EXPECT_EQ(rects->GetCount(), 0);
}

TEST_F(MultiRectsTest, ClearEmptiesTheSetAndTheUnionIsNullThen) {
    const GRect r{100, 100, 200, 200};
    rects->Add(&r);
    ASSERT_NE(rects->GetUnion(), nullptr);
    EXPECT_EQ(*rects->GetUnion(), r);
    rects->Clear();
    EXPECT_EQ(rects->GetCount(), 0);
    EXPECT_EQ(rects->GetUnion(), nullptr);
    // With an empty set the union is a null pointer, but the rectangle pointer can still be read
    // and shows an empty rectangle.
    EXPECT_EQ(*rects->GetRects(), GRect{});
}

TEST_F(MultiRectsTest, AddAllCopiesAnotherSetAndQuadsAddTheirBoundingBox) {
    ref_ptr<GLibMultiRects> other(new GLibMultiRects);
    ASSERT_EQ(other->SetBounds(GRect{0, 0, 800, 600}, GSize{16, 32}), kGOk);
    const GRect a{0, 0, 10, 10}, b{300, 300, 310, 305};
    other->Add(&a);
    other->Add(&b);
    rects->AddAll(other.Get());
    EXPECT_EQ(Rects(), (std::vector<GRect>{a, b}));
    rects->Clear();
    // The box is widened to whole pixels: x from 10.7 to 20.1 becomes 10 to 21, and y from 3.9 to
    // 9.99 becomes 3 to 10.
    const GPointF quad[4] = {{10.7f, 5.2f}, {20.1f, 3.9f}, {12.0f, 9.99f}, {19.5f, 8.0f}};
    rects->AddQuad(quad);
    EXPECT_EQ(Rects(), (std::vector<GRect>{{10, 3, 21, 10}}));
}

TEST_F(MultiRectsTest, SpritesAddTheirAreaCutToTheirClip) {
    GLibDrawState world;
    world.visible = true;
    // The origin is subtracted from the position: 50.9 - 10 is cut to 40 and 40 - 5 gives 35, then
    // width 20 and height 10 lead to 60 and 45.
    world.x = 50.9f;
    world.y = 40.0f;
    world.originX = 10;
    world.originY = 5;
    world.width = 20;
    world.height = 10;
    rects->AddDrawState(&world);
    EXPECT_EQ(Rects(), (std::vector<GRect>{{40, 35, 60, 45}}));

    rects->Clear();
    world.clipped = true;
    world.clip = {45, 0, 800, 600};
    rects->AddDrawState(&world);
    EXPECT_EQ(Rects(), (std::vector<GRect>{{45, 35, 60, 45}}));

    rects->Clear();
    world.clip = {0, 0, 10, 10};  // does not meet the sprite
    rects->AddDrawState(&world);
    EXPECT_EQ(rects->GetCount(), 0);

    world.clipped = false;
    world.visible = false;
    rects->AddDrawState(&world);
    EXPECT_EQ(rects->GetCount(), 0);

    world.visible = true;
    // A transformed sprite is measured by its corners and not by position and size. The largest
    // corner, 120 and 130, counts as a covered pixel, so the exclusive edges are 121 and 131.
    world.transformed = true;
    world.corners[0] = {100, 100};
    world.corners[1] = {120, 90};
    world.corners[2] = {95, 130};
    world.corners[3] = {115, 125};
    rects->AddDrawState(&world);
    EXPECT_EQ(*rects->GetUnion(), (GRect{95, 90, 121, 131}));
}

TEST(MultiRects, BoundsOfAnySizeAreKeptAndACellOfZeroIsRefused) {
    ref_ptr<GLibMultiRects> rects(new GLibMultiRects);
    EXPECT_EQ(rects->SetBounds(GRect{0, 0, 1280, 720}, GSize{0, 32}), kGFail);
    EXPECT_EQ(rects->SetBounds(GRect{0, 0, 1280, 720}, GSize{16, 0}), kGFail);
    EXPECT_EQ(rects->SetBounds(GRect{0, 0, 0, 720}, GSize{16, 32}), kGFail);
    // The refused calls leave the set usable; the same object takes valid bounds afterwards.
    ASSERT_EQ(rects->SetBounds(GRect{0, 0, 1280, 720}, GSize{16, 32}), kGOk);
    const GRect far{1200, 700, 1280, 720};
    rects->Add(&far);
    EXPECT_EQ(*rects->GetUnion(), far);
    // Without bounds nothing is stored at all.
    ref_ptr<GLibMultiRects> unset(new GLibMultiRects);
    unset->Add(&far);
    EXPECT_EQ(unset->GetCount(), 0);
}

}  // namespace
