/*
 * Steps a layer through content changes on the fixture's clock and checks which sprites are its
 * children, how opaque they are and where they stand. SetContent with a time starts a cross-fade;
 * with 0 it changes the content at once. Frame moves the clock on, and a sprite that was dropped
 * is checked for its missing parent only after a further frame. The two contents have different
 * alphas, 200 and 240, so a fade must start and end at each sprite's own value and not at 255.
 */
#include "director/effects/glib_sc_layer.h"

#include "director_fixture.h"
#include "foundation/easing.h"

namespace {

using director_test::DirectorFixture;

class ScLayerTest : public DirectorFixture {
protected:
    ScLayerTest() {
        EXPECT_EQ(root->AddChild(layer.Get(), 0), kGOk);
        Frame();
    }

    // The height matters to the placement tests, since a sprite is placed by its bottom edge.
    static ref_ptr<GLibSprite> Content(int32_t height = 100, uint8_t alpha = 255) {
        ref_ptr<GLibSprite> sprite(new GLibSprite);
        sprite->SetSize(50, height);
        sprite->SetAlpha(alpha);
        return sprite;
    }
    // Starts a 100 ms fade from old (alpha 200) to new (alpha 240), the clock at its start.
    void StartFade() {
        // The old content goes in without a time and gets a frame of its own, so the next call
        // fades between two pictures.
        ASSERT_EQ(layer->SetContent(older.Get(), 0), kGOk);
        Frame();
        ASSERT_EQ(layer->SetContent(newer.Get(), 100), kGOk);
    }
    bool IsChild(GLibSprite* sprite) const { return sprite->GetParent() == layer.Get(); }

    ref_ptr<GLibScLayer> layer{new GLibScLayer};
    ref_ptr<GLibSprite> older = Content(100, 200);
    ref_ptr<GLibSprite> newer = Content(100, 240);
};

TEST_F(ScLayerTest, FreshLayerIsIdle) {
    EXPECT_FALSE(layer->IsFading());
    EXPECT_EQ(layer->GetFlags(), 1u);
    EXPECT_EQ(layer->GetContent(), nullptr);
}

TEST_F(ScLayerTest, CrossFadeFollowsItsCurves) {
    StartFade();
    EXPECT_TRUE(layer->IsFading());
    EXPECT_TRUE(IsChild(older.Get()));
    EXPECT_TRUE(IsChild(newer.Get()));
    int32_t now = 0;
    // The times sit on both sides of each bend in the curves: 30 and 80 for the old picture, 54
    // and 90 for the new one.
    for (int32_t t : {0, 10, 29, 30, 45, 53, 54, 60, 79, 80, 89, 90, 99}) {
        // Frame takes a step, not a time, so going from 10 to 29 passes 19.
        Frame(uint32_t(t - now));
        now = t;
        SCOPED_TRACE(t);
        // Of the fade's 100 ms the new picture uses the first 90, at 1.2 times the eased value and
        // capped at its own alpha. At 45 ms that is 180 times 1.2, or 216; at 54 ms about 201
        // times 1.2, or 241, which the cap brings to 240.
        const int32_t eased = std::min(240, int32_t(1.2 * EaseInt(kEaseQuadOut, 90, t, 0, 240)));
        EXPECT_EQ(newer->GetAlpha(), t < 90 ? eased : 240);
        // The old picture keeps its 200 for 30 ms, falls to 0 over the next 50 and stays there.
        const int32_t old = t < 30 ? 200 : t < 80 ? std::min(200, EaseInt(kEaseSineIn, 50, t - 30, 200, 0)) : 0;
        EXPECT_EQ(older->GetAlpha(), old);
    }
    // The new content reaches its alpha a little after half the time.
    EXPECT_EQ(std::min(240, int32_t(1.2 * EaseInt(kEaseQuadOut, 90, 54, 0, 240))), 240);
    EXPECT_LT(int32_t(1.2 * EaseInt(kEaseQuadOut, 90, 53, 0, 240)), 240);
    // The loop stopped at 99 ms, so this step reaches 100 and completes the fade: the incoming
    // picture becomes the content.
    Frame(1);
    EXPECT_FALSE(layer->IsFading());
    EXPECT_EQ(layer->GetContent(), newer.Get());
    EXPECT_EQ(layer->GetIncoming(), nullptr);
    Frame();
    EXPECT_FALSE(older->HasParent());
    EXPECT_EQ(newer->GetAlpha(), 240);
}

TEST_F(ScLayerTest, SetContentFinishesARunningFadeFirst) {
    StartFade();
    Frame(40);
    // The same sprite again: the fade ends, nothing else changes.
    ASSERT_EQ(layer->SetContent(newer.Get(), 0), kGOk);
    EXPECT_FALSE(layer->IsFading());
    EXPECT_EQ(layer->GetContent(), newer.Get());
    // At 40 ms the curve is still below 240, so this value shows that the fade was completed and
    // not just stopped.
    EXPECT_EQ(newer->GetAlpha(), 240);

    StartFade();
    Frame(40);
    ref_ptr<GLibSprite> third = Content();
    ASSERT_EQ(layer->SetContent(third.Get(), 0), kGOk);
    Frame();
    // Finishing the fade first makes newer the content, and third then replaces it. Had the fade
    // only been dropped, one of the two earlier sprites could stay behind as a child.
    EXPECT_EQ(layer->GetContent(), third.Get());
    EXPECT_FALSE(older->HasParent());
    EXPECT_FALSE(newer->HasParent());
    EXPECT_TRUE(IsChild(third.Get()));
}

TEST_F(ScLayerTest, FadingToNothingLeavesNoContent) {
    ASSERT_EQ(layer->SetContent(older.Get(), 0), kGOk);
    ASSERT_EQ(layer->SetContent(nullptr, 100), kGOk);
    Frame(50);
    // While a picture fades to nothing it still counts as the content; null is reported only once
    // the full 100 ms have passed.
    EXPECT_EQ(layer->GetContent(), older.Get());
    Frame(50);
    Frame();
    EXPECT_EQ(layer->GetContent(), nullptr);
    EXPECT_FALSE(older->HasParent());
}

TEST_F(ScLayerTest, ClearedContentStaysGoneAndCanComeBack) {
    ASSERT_EQ(layer->SetContent(older.Get(), 0), kGOk);
    ASSERT_EQ(layer->SetContent(nullptr, 0), kGOk);
    Frame();
    EXPECT_EQ(layer->GetContent(), nullptr);
    EXPECT_FALSE(older->HasParent());
    // Attached again, the layer brings no stale content back.
    ASSERT_EQ(layer->Detach(), kGOk);
    ASSERT_EQ(root->AddChild(layer.Get(), 0), kGOk);
    Frame();
    EXPECT_FALSE(older->HasParent());
    // And the earlier content can be shown once more.
    ASSERT_EQ(layer->SetContent(older.Get(), 0), kGOk);
    Frame();
    EXPECT_TRUE(IsChild(older.Get()));
}

TEST_F(ScLayerTest, PlacementBottomAlignsAndZooms) {
    ASSERT_EQ(layer->SetContent(older.Get(), 0), kGOk);
    struct Case {
        PlaneInfo placement;
        float x, y;
    };
    // x is taken as it is, while y moves the sprite up or down from the bottom of a screen 600
    // high. The sprite is 100 high, so y 0 puts its top at 500 and y -100 puts it at 400.
    for (const Case& c : {Case{{10, 0, 128, 4096, 4096}, 10, 500}, Case{{-5, -100, 255, 4096, 4096}, -5, 400}}) {
        ASSERT_EQ(layer->SetPlacement(&c.placement), kGOk);
        EXPECT_EQ(older->GetPos().x, c.x);
        EXPECT_EQ(older->GetPos().y, c.y);
        EXPECT_EQ(older->GetAlpha(), c.placement.alpha);
        // A zoom of 4096 is 100 percent, and a sprite that was never zoomed gets no matrix for it.
        EXPECT_EQ(older->GetMatrix(), nullptr);
    }
    // Zooms are in units of 1/4096: 8192 gives 2.0 across and 2048 gives 0.5 down.
    const PlaneInfo zoomed{0, 0, 255, 8192, 2048};
    ASSERT_EQ(layer->SetPlacement(&zoomed), kGOk);
    ASSERT_NE(older->GetMatrix(), nullptr);
    const float m0 = older->GetMatrix()[0], m5 = older->GetMatrix()[5];
    EXPECT_FLOAT_EQ(m0, 2.0f);
    EXPECT_FLOAT_EQ(m5, 0.5f);
    // Back to 100 percent: the earlier zoom stays.
    const PlaneInfo plain;
    ASSERT_EQ(layer->SetPlacement(&plain), kGOk);
    ASSERT_NE(older->GetMatrix(), nullptr);
    EXPECT_FLOAT_EQ(older->GetMatrix()[0], m0);
}

// The picture fading in stands where the old one stands, and ends at the placement's alpha.
TEST_F(ScLayerTest, APlacementDuringAFadePlacesThePictureFadingInToo) {
    StartFade();
    const PlaneInfo placed{10, -100, 128, 8192, 4096};
    ASSERT_EQ(layer->SetPlacement(&placed), kGOk);
    Frame(50);
    for (GLibSprite* sprite : {older.Get(), newer.Get()}) {
        EXPECT_EQ(sprite->GetPos().x, 10);
        EXPECT_EQ(sprite->GetPos().y, 400);
        ASSERT_NE(sprite->GetMatrix(), nullptr);
        EXPECT_FLOAT_EQ(sprite->GetMatrix()[0], 2.0f);
    }
    // Only a bound is checked in mid-fade: the incoming picture must not pass the placement's 128,
    // though its own alpha was 240.
    EXPECT_LE(newer->GetAlpha(), 128);
    Frame(50);
    Frame();
    EXPECT_EQ(layer->GetContent(), newer.Get());
    EXPECT_EQ(newer->GetPos().y, 400);
    EXPECT_EQ(newer->GetAlpha(), 128);
}

TEST_F(ScLayerTest, DetachingTheLayerEndsTheFadeAndDetachesTheContent) {
    StartFade();
    ASSERT_EQ(layer->Detach(), kGOk);
    Frame();
    EXPECT_FALSE(layer->IsFading());
    // The fade counts as finished, so newer is the content even though it has left the tree
    // together with the layer.
    EXPECT_EQ(layer->GetContent(), newer.Get());
    EXPECT_FALSE(newer->HasParent());
}

}  // namespace
