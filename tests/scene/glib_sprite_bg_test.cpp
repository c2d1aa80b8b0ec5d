/*
 * Checks which part of an image an image sprite shows and how that part reaches the screen. The
 * fixture prepares a picture with attached information, and the tests pick a part of it by cell
 * number, by layer entry or by an explicit rectangle, then read back the source rectangle and the
 * size. Tests that look at pixels must first add the sprite to the root and run a frame. The test
 * of change detection skips the root and composes the sprite directly, relying on the returned
 * flag.
 */
#include "scene/sprites/glib_sprite_bg.h"

#include <gtest/gtest.h>

#include "imaging/nine_slice_bg.h"
#include "scene_fixture.h"

namespace {

using namespace scene_test;

// Nothing lives at this address, so it may be handed to ComposeWorld but not to code that would
// draw through it.
IGDrawTarget* const kTarget = reinterpret_cast<IGDrawTarget*>(0x1000);

class GLibSpriteBgTest : public SceneFixture {
protected:
    // A 400 x 30 picture of four cells of 100 x 30, and a layer "frame" of entries.
    GLibSpriteBgTest() {
        // The information is filled before AttachInfo joins it to the picture. Tests that alter it
        // afterwards attach it again before they use the sprite.
        info = NewInfo();
        picture_test::SetPattern(info.Get(), 100, 30, 4);
        AddLayerEntry(info.Get(), "frame", 0, {10, 5, 60, 25}, nullptr);
        AddLayerEntry(info.Get(), "frame", 1, {350, 20, 500, 90}, nullptr);  // reaches past the picture
        AddLayerEntry(info.Get(), "frame", 2, {500, 0, 600, 10}, nullptr);   // wholly outside
        // Entries 3 and 4 are malformed on purpose: one holds a text instead of numbers, the other
        // three numbers where a rectangle needs four.
        EXPECT_EQ(info->GetOrCreateNode("LayerInfo/frame/3")->GetStringData("rect")->SetString("0 0 8 8"), kGOk);
        IGCDBDataLongArray* three = info->GetOrCreateNode("LayerInfo/frame/4")->GetLongArrayData("rect");
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(three->SetAt(8, i), kGOk);
        picture = Solid(400, 30, 0xFF102030);
        AttachInfo(picture.Get(), info.Get());
        sprite = NewSpriteBg();
    }

    GRect Source() {
        GRect r;
        EXPECT_EQ(sprite->GetSourceRect(&r), kGOk);
        return r;
    }

    ref_ptr<IGCDBNode> info;
    ref_ptr<IGBg> picture;
    ref_ptr<GLibSpriteBg> sprite;
};

// Before an image is set there is nothing to take a rectangle from, so the setters for the
// rectangle, the cell and the layer fail instead of storing a value for later.
TEST_F(GLibSpriteBgTest, NewSpriteBgMakesAnImageSpriteByItsClass) {
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetFlags(), uint32_t(kJobSprite | kJobDrawable));
    ref_ptr<IGBg> none;
    EXPECT_EQ(sprite->GetImage(&none, nullptr), kGFail);
    // The four calls run in order while the list is built, before the first result is checked.
    for (GResult r : {sprite->SetSourceRect(nullptr), sprite->SetPattern(0), sprite->SetLayer("frame", 0),
                      sprite->GetSourceRect(nullptr)}) {
        EXPECT_EQ(r, kGFail);
    }
}

// A cell's rectangle is its index times the cell width, after the index is held between 0 and the
// count less one. With four cells of width 100, index 9 becomes 3 and gives 300 to 400, and -5
// becomes 0.
TEST_F(GLibSpriteBgTest, PatternCellsAreHeldToTheCellCountGiven) {
    const struct {
        int32_t index;
        GRect rect;
    } cases[] = {{0, {0, 0, 100, 30}}, {2, {200, 0, 300, 30}}, {9, {300, 0, 400, 30}}, {-5, {0, 0, 100, 30}}};
    ASSERT_EQ(sprite->SetImage(picture.Get()), kGOk);
    // Setting the image alone already selects cell 0, not the whole picture.
    EXPECT_EQ(Source(), (GRect{0, 0, 100, 30}));
    for (const auto& c : cases) {
        EXPECT_EQ(sprite->SetPattern(c.index), kGOk);
        EXPECT_EQ(Source(), c.rect) << c.index;
        EXPECT_EQ(sprite->GetSize(), (GSize{100, 30}));
    }
    // The count is taken as given, also where the picture holds fewer cells.
    ASSERT_EQ(info->GetLongData("PgxInfo/num")->SetValue(6), kGOk);
    // With a count of 6, index 9 is held to 5, which gives 500 to 600. That lies beyond the 400
    // pixels of the picture, yet rectangle and size are still those of a full cell.
    AttachInfo(picture.Get(), info.Get());
    ASSERT_EQ(sprite->SetPattern(9), kGOk);
    EXPECT_EQ(Source(), (GRect{500, 0, 600, 30}));
    EXPECT_EQ(sprite->GetSize(), (GSize{100, 30}));
    // One cell, or no information at all: the whole picture.
    ASSERT_EQ(info->GetLongData("PgxInfo/num")->SetValue(1), kGOk);
    AttachInfo(picture.Get(), info.Get());
    // With a count of 1 the index has no effect, and the cell size of 100 is ignored in favour of
    // the picture's 400.
    ASSERT_EQ(sprite->SetPattern(3), kGOk);
    EXPECT_EQ(Source(), (GRect{0, 0, 400, 30}));
    ref_ptr<IGBg> plain = Solid(7, 5, 0);
    ASSERT_EQ(sprite->SetImage(plain.Get()), kGOk);
    EXPECT_EQ(Source(), (GRect{0, 0, 7, 5}));
}

// Selecting a layer entry succeeds even when the entry is absent or unreadable; the sprite then
// has an empty rectangle and a size of 0 x 0. A readable entry is not cut to the picture, so entry
// 1 gives 150 x 70 although the picture is only 30 high.
TEST_F(GLibSpriteBgTest, LayerRectanglesFromThePictureAreKeptAsGiven) {
    const struct {
        const char* layer;
        int32_t index;
        GRect rect;
    } cases[] = {
        {"frame", 0, {10, 5, 60, 25}},
        {"frame", 1, {350, 20, 500, 90}},  // reaching past the picture
        {"frame", 2, {500, 0, 600, 10}},   // wholly outside it
        {"frame", 3, {}},                  // a text, not numbers
        {"frame", 4, {}},                  // three numbers
        {"frame", 5, {}},                  // no such entry
        {"none", 0, {}},                   // no such layer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_EQ(sprite->SetImageLayer(picture.Get(), c.layer, c.index), kGOk);
        EXPECT_EQ(Source(), c.rect);
        EXPECT_EQ(sprite->GetSize(), (GSize{c.rect.Width(), c.rect.Height()}));
    }
}

TEST_F(GLibSpriteBgTest, ARectanglePastTheImageKeepsItsSizeAndDrawsOnlyTheImage) {
    // 20 x 30 of a 10 x 10 image, placed at (1, 1): the image's pixels where they map,
    // nothing around them, straight and turned.
    ref_ptr<IGBg> small = Solid(10, 10, 0xFF204060);
    const GRect part{0, 0, 20, 30};
    ASSERT_EQ(sprite->SetImageRect(small.Get(), &part), kGOk);
    EXPECT_EQ(Source(), part);
    EXPECT_EQ(sprite->GetSize(), (GSize{20, 30}));
    sprite->SetPos(1, 1);
    ASSERT_EQ(root->AddChild(sprite.Get(), 0), kGOk);
    Frame();
    // Image pixels 0 to 9 land on screen pixels 1 to 10, so 10 is the last one painted and 11
    // stays clear.
    EXPECT_EQ(At(1, 1), 0x204060u);
    EXPECT_EQ(At(10, 10), 0x204060u);
    EXPECT_EQ(At(11, 5), kClear);
    EXPECT_EQ(At(5, 11), kClear);
    EXPECT_EQ(At(18, 28), kClear);
    // A negative start moves the image inwards: source -5 lies at screen 1, so image pixel 0
    // appears at 6 and pixel 9 at 15.
    const GRect shifted{-5, -5, 15, 15};
    ASSERT_EQ(sprite->SetSourceRect(&shifted), kGOk);
    Frame();
    EXPECT_EQ(At(5, 5), kClear);
    EXPECT_EQ(At(6, 6), 0x204060u);
    EXPECT_EQ(At(15, 15), 0x204060u);
    EXPECT_EQ(At(16, 16), kClear);
    // As 0.64 + 0.36 = 1, these serve as cosine and sine of a pure rotation that does not scale.
    const float c = 0.8f, s = 0.6f;
    const float turned[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    sprite->SetPos(30, 5);
    sprite->SetMatrix(turned);
    Frame();
    // The turned image covers roughly 10 x 10 = 100 pixels. The bounds are wide so that the test
    // does not depend on which edge pixels are hit.
    int painted = 0;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) painted += At(x, y) == 0x204060u;
    EXPECT_GT(painted, 50);
    EXPECT_LT(painted, 20 * 20);
}

TEST_F(GLibSpriteBgTest, ANullImageLetsGoButKeepsTheRectangleAndDrawsNothing) {
    const GRect part{10, 0, 30, 20};
    ASSERT_EQ(sprite->SetImageRect(picture.Get(), &part), kGOk);
    sprite->SetPos(1, 1);
    ASSERT_EQ(root->AddChild(sprite.Get(), 0), kGOk);
    // This frame proves that the sprite was visible, so the clear pixel after the second frame
    // really comes from letting the image go.
    Frame();
    EXPECT_NE(At(5, 5), kClear);
    EXPECT_EQ(sprite->SetImage(nullptr), kGOk);
    ref_ptr<IGBg> held;
    EXPECT_EQ(sprite->GetImage(&held, nullptr), kGFail);
    EXPECT_EQ(sprite->GetSize(), (GSize{20, 20}));
    Frame();
    EXPECT_EQ(At(5, 5), kClear);
}

TEST_F(GLibSpriteBgTest, TheImageItsRectangleAndTheTransferTypeEachCountAsAChange) {
    ASSERT_EQ(sprite->SetImage(picture.Get()), kGOk);
    // The first composition settles the world state and its result is not checked. From here on,
    // true means that something painted differs from the composition before.
    sprite->ComposeWorld(nullptr, kTarget);
    EXPECT_FALSE(sprite->ComposeWorld(nullptr, kTarget));
    sprite->SetBltType(kBgBltAdditive);
    EXPECT_TRUE(sprite->ComposeWorld(nullptr, kTarget));
    EXPECT_FALSE(sprite->ComposeWorld(nullptr, kTarget));
    ASSERT_EQ(sprite->SetPattern(1), kGOk);  // same size, another place in the picture
    EXPECT_TRUE(sprite->ComposeWorld(nullptr, kTarget));
    EXPECT_FALSE(sprite->ComposeWorld(nullptr, kTarget));
    // This image has the size of the cell shown before, so the change cannot be noticed by size
    // alone.
    ref_ptr<IGBg> other = Solid(100, 30, 0);
    ASSERT_EQ(sprite->SetImage(other.Get()), kGOk);
    EXPECT_TRUE(sprite->ComposeWorld(nullptr, kTarget));
    EXPECT_FALSE(sprite->ComposeWorld(nullptr, kTarget));
    ASSERT_EQ(sprite->SetImage(other.Get()), kGOk);  // the same image again
    EXPECT_FALSE(sprite->ComposeWorld(nullptr, kTarget));
}

// Each matrix gives the quad another shape, and the frame must match, pixel for pixel, a direct
// call of the transfer meant for that shape: Blt for an upright rectangle, BltQuadEx for a turned
// one and BltQuad for a perspective one.
TEST_F(GLibSpriteBgTest, TheTransferFollowsTheShapeOfTheQuad) {
    ref_ptr<IGBg> image = Solid(8, 6, 0xFF204060);
    for (int32_t y = 0; y < 6; ++y) image->GetLines()[y][y] = 0xFFFFFFFF;  // something to see turned
    const float c = 0.8f, s = 0.6f;
    const struct {
        std::string name;
        float matrix[16];
    } cases[] = {
        {"scaled", {2, 0, 0, 0, 0, 1.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"turned", {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"projected", {1, 0, 0, 0, 0, 1, 0, 0.05f, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    ASSERT_EQ(sprite->SetImage(image.Get()), kGOk);
    sprite->SetPos(20, 8);
    ASSERT_EQ(root->AddChild(sprite.Get(), 0), kGOk);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        sprite->SetMatrix(k.matrix);
        Frame();
        const GLibDrawState& w = *sprite->GetWorld();
        GPoint p[4];
        // The corners are read after the frame, which composes them, and cut to whole pixels
        // because the direct transfers take integer points. Their order is top left, top right,
        // bottom left, bottom right.
        for (int i = 0; i < 4; ++i) p[i] = {TruncateCoordinate(w.corners[i].x), TruncateCoordinate(w.corners[i].y)};
        ref_ptr<IGBg> expected = Solid(kWidth, kHeight, 0);
        if (k.name == "scaled") {
            // Corners 0 and 3 are opposite, so their difference is the target size: (20, 8) and
            // (36, 17) give 16 x 9 for the 8 x 6 image.
            const GSize size{p[3].x - p[0].x, p[3].y - p[0].y};
            ASSERT_EQ(expected->Blt(image.Get(), p[0].x, p[0].y, 255, nullptr, &size, nullptr, kBgBltNormal), kGOk);
        } else if (k.name == "turned") {
            ASSERT_EQ(expected->BltQuadEx(image.Get(), nullptr, p, 255, nullptr, kBgBltNormal), kGOk);
        } else {
            // The entry 0.05 makes w 1 at the top and 1 + 6 x 0.05 = 1.3 at the bottom, so the
            // lower edge shrinks from 8 to about 6.15 pixels. The source corners must stand in the
            // same order as those in p.
            const GPoint source[4] = {{0, 0}, {8, 0}, {0, 6}, {8, 6}};
            ASSERT_EQ(expected->BltQuad(image.Get(), source, p, 255, nullptr, 0, kBgBltNormal), kGOk);
        }
        int painted = 0;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                ASSERT_EQ(At(x, y), expected->GetLines()[y][x] & 0xFFFFFF) << x << ", " << y;
                painted += At(x, y) != kClear;
            }
        }
        // Guards against a match of two empty pictures.
        EXPECT_GT(painted, 20);
    }
}

TEST_F(GLibSpriteBgTest, CreateBgFromInfoStretchesByTheZoomLayerOrGivesNothing) {
    // The entry is added after the fixture attached the information, hence the second AttachInfo
    // before the image is made.
    AddLayerEntry(info.Get(), "%zoom", 0, {10, 10, 90, 20}, "false;true");
    AttachInfo(picture.Get(), info.Get());
    ref_ptr<IGBg> made = CreateBgFromInfo(picture.Get(), nullptr, 250, 40);
    ASSERT_TRUE(made);
    EXPECT_EQ(*made->GetRect(), (GRect{0, 0, 250, 40}));
    ref_ptr<IGBg> bare = Solid(10, 10, 0);
    EXPECT_FALSE(CreateBgFromInfo(bare.Get(), nullptr, 20, 20));
}

}  // namespace
