// Small sprite trees drawn by the root job into a 48 x 32 target, compared pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/sprites/glib_sprite_bg.h"
#include "scene/sprites/glib_sprite_box.h"
#include "scene_fixture.h"

namespace {

using scene_test::SceneFixture;
using Rows = std::vector<std::string>;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Rows y0 to y1 (exclusive), columns x0 to x1 of a picture.
Rows Cut(const Rows& picture, int x0, int y0, int x1, int y1) {
    Rows cut;
    for (int y = y0; y < y1; ++y) cut.push_back(picture[size_t(y)].substr(size_t(x0), size_t(x1 - x0)));
    return cut;
}

class SpriteDrawingTest : public SceneFixture {
protected:
    // A 4 x 2 image of four colours: row 0 "RRGG", row 1 "BBWW".
    static ref_ptr<IGBg> Quarters() {
        ref_ptr<IGBg> image = Solid(4, 2, 0xFF000000 | kRed);
        for (int x = 2; x < 4; ++x) image->GetLines()[0][x] = 0xFF000000 | kGreen;
        for (int x = 0; x < 2; ++x) image->GetLines()[1][x] = 0xFF000000 | kBlue;
        for (int x = 2; x < 4; ++x) image->GetLines()[1][x] = 0xFF000000 | kWhite;
        return image;
    }
    Rows Picture4() { return Picture({{kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}, {kWhite, 'W'}}); }
    // What the target should hold: a clear image of its size with the transfers the
    // sprites are expected to make, straight through the image's own operations.
    template <class Paint>
    void ExpectTargetAsDrawnBy(Paint paint) {
        ref_ptr<IGBg> expected = Solid(kWidth, kHeight, 0);
        paint(expected.Get());
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                ASSERT_EQ(At(x, y), expected->GetLines()[y][x] & 0xFFFFFF) << "at " << x << ", " << y;
    }
};

TEST_F(SpriteDrawingTest, AnImageSpriteIsDrawnAtItsPlaceLessItsOrigin) {
    ref_ptr<GLibSpriteBg> s = Attach(new GLibSpriteBg);
    ASSERT_EQ(s->SetImage(Quarters().Get()), kGOk);
    s->SetPos(6.9f, 4);
    s->SetOrigin(2, 1);
    Frame();
    EXPECT_EQ(Cut(Picture4(), 3, 2, 9, 6), (Rows{"......", ".RRGG.", ".BBWW.", "......"}));
}

TEST_F(SpriteDrawingTest, ARotatedImageIsDrawnThroughItsQuad) {
    ref_ptr<GLibSpriteBg> s = Attach(new GLibSpriteBg);
    ASSERT_EQ(s->SetImage(Quarters().Get()), kGOk);
    s->SetPos(10, 10);
    // A quarter turn clockwise on the screen: x' = -y, y' = x.
    const float quarter[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    s->SetMatrix(quarter);
    Frame();
    EXPECT_EQ(Cut(Picture4(), 7, 9, 11, 15), (Rows{"....", ".BR.", ".BR.", ".WG.", ".WG.", "...."}));
    // The dirty area was the bounding box of the quad.
    EXPECT_EQ(s->GetWorld()->transformed, true);
}

TEST_F(SpriteDrawingTest, AChildIsClippedByItsParentsClipRectangle) {
    ref_ptr<GLibSprite> parent = Attach(new GLibSprite);
    parent->SetPos(4, 2);
    const GRect clip{0, 0, 5, 3};  // relative to the parent's parent: (0, 0) to (5, 3) on the screen
    parent->SetClipRect(&clip);
    ref_ptr<GLibSpriteBox> box = Attach(new GLibSpriteBox, 0, parent.Get());
    box->SetSize(6, 6);
    ASSERT_EQ(box->SetColor(0xFF0000FF), kGOk);  // red
    Frame();
    EXPECT_EQ(Cut(Picture({{kRed, 'R'}}), 0, 0, 12, 6),
              (Rows{"............", "............", "....R.......", "............", "............", "............"}));
}

TEST_F(SpriteDrawingTest, AlphaIsTheProductOfTheSpritesAndItsParents) {
    ref_ptr<GLibSprite> parent = Attach(new GLibSprite);
    parent->SetAlpha(128);
    ref_ptr<GLibSpriteBg> s = Attach(new GLibSpriteBg, 0, parent.Get());
    ref_ptr<IGBg> white = Solid(2, 2, 0xFFFFFFFF);
    ASSERT_EQ(s->SetImage(white.Get()), kGOk);
    s->SetAlpha(255);
    ref_ptr<GLibSpriteBox> box = Attach(new GLibSpriteBox, 1, parent.Get());
    box->SetPos(4, 0);
    box->SetSize(2, 2);
    ASSERT_EQ(box->SetColor(0x80FFFFFF), kGOk);  // white at 128, under the parent's 128
    Frame();
    ExpectTargetAsDrawnBy([&](IGBg* image) {
        ASSERT_EQ(image->Blt(white.Get(), 0, 0, 128, nullptr, nullptr, nullptr, kBgBltNormal), kGOk);
        const GRect boxArea{4, 0, 6, 2};
        ASSERT_EQ(image->FillRect(kWhite, 64, &boxArea, nullptr, 0), kGOk);
    });
    // An image with its own alpha is blended by it as well.
    ref_ptr<IGBg> halfAlpha = Solid(2, 2, 0x80FFFFFF, 1);
    ASSERT_EQ(s->SetImage(halfAlpha.Get()), kGOk);
    parent->SetAlpha(255);
    box->SetVisible(false);
    Frame();
    ExpectTargetAsDrawnBy([&](IGBg* image) {
        ASSERT_EQ(image->Blt(halfAlpha.Get(), 0, 0, 255, nullptr, nullptr, nullptr, 0), kGOk);
    });
    EXPECT_NE(At(1, 1), kClear);
    EXPECT_NE(At(1, 1), kWhite);
}

TEST_F(SpriteDrawingTest, ABoxFillsWithItsColourBytesAndItsAlphaByte) {
    ref_ptr<GLibSpriteBox> box = Attach(new GLibSpriteBox);
    box->SetSize(3, 3);
    ASSERT_EQ(box->SetColor(0x80FF0000), kGOk);  // blue at 128
    Frame();
    EXPECT_EQ(At(1, 1), 0x000080u);
    // Rotated by 45 degrees it is filled as a polygon: the diamond's corners stay clear.
    const float c = std::sqrt(0.5f);
    const float turn[16] = {c, c, 0, 0, -c, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ASSERT_EQ(box->SetColor(0xFFFFFFFF), kGOk);
    box->SetSize(10, 10);
    box->SetPos(20, 10);
    box->SetMatrix(turn);
    Frame();
    EXPECT_EQ(At(1, 1), kClear);  // the old place was redrawn
    EXPECT_EQ(At(20, 17), kWhite);
    EXPECT_EQ(At(15, 12), kClear);
    EXPECT_EQ(At(25, 12), kClear);
}

TEST_F(SpriteDrawingTest, AScaledParentDrawsItsChildAsAScaledRectangleOverExactlyItsDirtyArea) {
    ref_ptr<GLibSprite> parent = Attach(new GLibSprite);
    parent->SetSize(4, 2);
    parent->SetCenterMode(0x11);
    parent->GetSpriteMatrix()->SetScale(2, 2);
    ASSERT_EQ(parent->GetSpriteMatrix()->Apply(parent.Get()), kGOk);
    parent->SetPos(2, 2);
    ref_ptr<GLibSpriteBg> s = Attach(new GLibSpriteBg, 0, parent.Get());
    ref_ptr<IGBg> quarters = Quarters();
    ASSERT_EQ(s->SetImage(quarters.Get()), kGOk);
    Frame();
    ExpectTargetAsDrawnBy([&](IGBg* image) {
        const GSize twice{8, 4};
        ASSERT_EQ(image->Blt(quarters.Get(), 2, 2, 255, nullptr, &twice, nullptr, kBgBltNormal), kGOk);
    });
    Frame();  // nothing changed: the first frame's whole-target area is presented once more
    s->SetVisible(false);
    Frame();
    // Hiding dirties the old area once: the bounding box of the quad, one past its corners.
    EXPECT_EQ(Presented(), (std::vector<GRect>{{2, 2, 11, 7}}));
    EXPECT_EQ(Cut(Picture4(), 2, 2, 10, 6), (Rows{"........", "........", "........", "........"}));
    Frame();
    Frame();
    EXPECT_TRUE(Presented().empty());
}

TEST_F(SpriteDrawingTest, SpritesZoomedToNothingPaintNothing) {
    ref_ptr<GLibSpriteBox> box = Attach(new GLibSpriteBox);
    ref_ptr<GLibSpriteBg> image = Attach(new GLibSpriteBg, 1);
    ASSERT_EQ(image->SetImage(Quarters().Get()), kGOk);
    box->SetSize(8, 8);
    for (GLibSprite* s : {static_cast<GLibSprite*>(box.Get()), static_cast<GLibSprite*>(image.Get())}) {
        s->SetPos(20, 10);
        s->GetSpriteMatrix()->SetScale(0, 0);
        ASSERT_EQ(s->GetSpriteMatrix()->Apply(s), kGOk);
    }
    Frame();
    EXPECT_EQ(Picture({}), Rows(kHeight, std::string(kWidth, '.')));
}

TEST_F(SpriteDrawingTest, MovingASpriteRedrawsWhereItWasAndWhereItIs) {
    ref_ptr<GLibSpriteBox> box = Attach(new GLibSpriteBox);
    box->SetSize(2, 2);
    Frame();
    box->SetPos(10, 0);
    Frame();
    EXPECT_EQ(At(0, 0), kClear);
    EXPECT_EQ(At(10, 0), kWhite);
    Frame();
    EXPECT_TRUE(Presented().size() <= 2u);  // only what the previous frame drew is presented again
    ASSERT_EQ(box->Detach(), kGOk);
    Frame();
    EXPECT_EQ(At(10, 0), kClear);
}

// The first image of the screen spares the clear only where it sets every pixel whatever
// lay there: a full redraw over stale pixels shows the clear colour around an opaque plain
// copy, and under a translucent, scaled or alpha image the clear colour mixed with it.
TEST_F(SpriteDrawingTest, AFullRedrawLeavesNoStalePixelUnderOrBesideTheFirstImage) {
    struct Case {
        const char* name;
        uint8_t alpha;      // the sprite's
        bool scaled;        // drawn at twice its size
        uint8_t imageAlpha; // the image's alpha flag
    };
    const Case cases[] = {{"opaque copy", 255, false, 0},
                          {"translucent", 128, false, 0},
                          {"scaled", 255, true, 0},
                          {"image with alpha", 255, false, 1}};
    for (const Case& c : cases) {
        ref_ptr<IGBg> image = Solid(6, 4, 0x80336699, c.imageAlpha);
        ref_ptr<GLibSpriteBg> s = Attach(new GLibSpriteBg);
        ASSERT_EQ(s->SetImage(image.Get()), kGOk);
        s->SetPos(5, 3);
        s->SetAlpha(c.alpha);
        if (c.scaled) s->SetSize(12, 8);
        Frame();
        // Stale pixels everywhere, then the whole screen redrawn.
        ASSERT_EQ(Target()->Fill(0x00ABCDEF, nullptr), kGOk);
        root->GetDrawTarget()->GetDirtyRects()->Add(nullptr);
        Frame();
        SCOPED_TRACE(c.name);
        const GSize size = c.scaled ? GSize{12, 8} : GSize{6, 4};
        ExpectTargetAsDrawnBy([&](IGBg* expected) {
            ASSERT_EQ(expected->Blt(image.Get(), 5, 3, c.alpha, nullptr, &size, nullptr, kBgBltNormal), kGOk);
        });
        ASSERT_EQ(s->Detach(), kGOk);
        Frame();
    }
}

}  // namespace
