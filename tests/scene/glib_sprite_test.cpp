/*
 * Checks how a sprite combines its own state with that of its parent into a world state, and what
 * is then read from that state: corners, clips, hit tests and the way back from screen to local
 * points. The parent must be composed before the child, because ComposeWorld reads the parent's
 * finished world. It returns whether anything painted differs from the composition before. Setters
 * take effect in the world state at the next composition, so the tests compose again after
 * changing a sprite.
 */
#include "scene/sprites/glib_sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "scene_fixture.h"

namespace {

// A stand-in draw target: composition only compares its address.
IGDrawTarget* const kTarget = reinterpret_cast<IGDrawTarget*>(0x1000);

// Builds a parent's world by hand, marked as composed just as ComposeWorld leaves it, so that a
// test can choose its fields without a parent sprite.
GLibDrawState ParentAt(float x, float y) {
    GLibDrawState parent;
    parent.x = x;
    parent.y = y;
    parent.composed = true;
    return parent;
}

// The layout is for row vectors: the x axis stands in elements 0 and 1 and the translation in 12
// and 13. As y grows downwards, positive angles turn clockwise on the screen.
void Rotation(float degrees, float x, float y, float m[16]) {
    const float r = degrees * 3.14159265f / 180.0f;
    // The translation comes first, since callers pass an uninitialised array and the rotation
    // fills just four of its elements.
    MatrixSetTranslation(m, x, y, 0);
    m[0] = std::cos(r);
    m[1] = std::sin(r);
    m[4] = -std::sin(r);
    m[5] = std::cos(r);
}

// 255 stands for fully opaque and must leave the other factor unchanged. Multiplying and dividing
// by 256 would fail here, as 255 x 255 / 256 gives 254.
TEST(Mul8, ScalesOneOpacityByAnother) {
    const struct {
        uint32_t a, b, product;
    } cases[] = {{255, 255, 255}, {128, 255, 128}, {255, 200, 200}, {200, 255, 200}, {0, 255, 0}, {255, 0, 0}, {128, 128, 64}};
    for (const auto& c : cases) EXPECT_EQ(Mul8(c.a, c.b), c.product) << c.a << " x " << c.b;
}

TEST(GLibSprite, UnderANonSpriteParentTheWorldIsTheLocalStateForTheTarget) {
    ref_ptr<GLibSprite> s(new GLibSprite);
    s->SetPos(3.5f, 4, 1);
    s->SetAlpha(100);
    s->SetSize(10, 6);
    const GRect clip{1, 2, 3, 4};
    s->SetClipRect(&clip);
    EXPECT_TRUE(s->ComposeWorld(nullptr, kTarget));
    const GLibDrawState& w = *s->GetWorld();
    EXPECT_EQ(w.target, kTarget);
    EXPECT_TRUE(w.composed);
    EXPECT_EQ(w.x, 3.5f);
    EXPECT_EQ(w.alpha, 100);
    EXPECT_EQ(w.clip, clip);  // not moved: there is no parent
    EXPECT_FALSE(w.transformed);
    EXPECT_FALSE(s->ComposeWorld(nullptr, kTarget));  // nothing changed since

    // With a matrix of its own it is moved by its position: local matrix x translation.
    float twice[16];
    MatrixIdentity(twice);
    twice[0] = twice[5] = 2;
    s->SetMatrix(twice);
    EXPECT_TRUE(s->ComposeWorld(nullptr, kTarget));
    EXPECT_EQ(w.matrix[0], 2);
    EXPECT_EQ(w.matrix[12], 3.5f);
    // Corner 3 is the far one: 10 x 2 + 3.5 = 23.5 across and 6 x 2 + 4 = 16 down.
    EXPECT_EQ(w.corners[3].x, 23.5f);
    EXPECT_EQ(w.corners[3].y, 16.0f);
}

TEST(GLibSprite, InheritFlagsSayWhatComesFromTheParent) {
    GLibDrawState parent = ParentAt(10, 20);
    parent.alpha = 128;
    parent.visible = false;
    parent.interfaceState = 2;
    // The parent differs from a fresh sprite in position, alpha and visibility, so each flag shows
    // in its own column. An inherited position gives 5 + 10 = 15; without the flag x stays 5.
    const struct {
        int32_t flags;
        float x;
        uint8_t alpha;
        bool visible;
    } cases[] = {
        {kInheritAll, 15, 128, false},
        {kInheritPosition, 15, 255, true},
        {kInheritMatrix, 5, 255, true},  // no matrix on either side: the position is not added
        {kInheritAlpha, 5, 128, true},
        {kInheritVisible, 5, 255, false},
        {0, 5, 255, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        ref_ptr<GLibSprite> s(new GLibSprite);
        s->SetPos(5, 0);
        s->SetInheritFlags(c.flags);
        s->ComposeWorld(&parent, kTarget);
        const GLibDrawState& w = *s->GetWorld();
        EXPECT_EQ(w.x, c.x);
        EXPECT_EQ(w.alpha, c.alpha);
        EXPECT_EQ(w.visible, c.visible);
        EXPECT_FALSE(w.transformed);
        EXPECT_EQ(w.interfaceState, 2);  // whatever the flags say
    }
}

TEST(GLibSprite, AParentWithAMatrixPassesItsTransformDown) {
    GLibDrawState parent = ParentAt(0, 0);
    MatrixIdentity(parent.matrix);
    parent.matrix[0] = parent.matrix[5] = 2;  // zoom 2, then move by (100, 50)
    parent.matrix[12] = 100;
    parent.matrix[13] = 50;
    parent.transformed = true;

    ref_ptr<GLibSprite> child(new GLibSprite);
    child->SetPos(10, 5);
    child->SetSize(4, 3);
    child->ComposeWorld(&parent, kTarget);
    // The reference is read again after the second composition below, so it must go on naming the
    // child's current world.
    const GLibDrawState& w = *child->GetWorld();
    ASSERT_TRUE(w.transformed);
    EXPECT_EQ(w.corners[0].x, 120);  // (10, 5) zoomed and moved
    EXPECT_EQ(w.corners[0].y, 60);
    // The far corner is (14, 8) in the parent's space: 14 x 2 + 100 = 128 and 8 x 2 + 50 = 66.
    EXPECT_EQ(w.corners[3].x, 128);
    EXPECT_EQ(w.corners[3].y, 66);
    EXPECT_EQ(w.x, 10);  // the position went into the matrix
    // With a transform the hit test uses the quad and counts its edges, unlike the plain
    // rectangle, whose right and lower edges are outside.
    EXPECT_TRUE(child->HitTest({127, 65}));
    EXPECT_TRUE(child->HitTest({128, 66}));  // on an edge of the quad
    EXPECT_FALSE(child->HitTest({129, 65}));

    // A matrix of its own comes first: local matrix x own translation x parent.
    float half[16];
    MatrixIdentity(half);
    half[0] = half[5] = 0.5f;
    child->SetMatrix(half);
    child->ComposeWorld(&parent, kTarget);
    // The child's own zoom applies before its position: 4 x 0.5 + 10 = 12, then 12 x 2 + 100 =
    // 124.
    EXPECT_EQ(w.corners[3].x, 124);
    EXPECT_EQ(w.corners[3].y, 63);
}

// For a hidden sprite the parent's alpha and clip are not worked in: alpha stays 200 instead of
// being scaled by 100, and the clip is neither moved nor cut.
TEST(GLibSprite, AnInvisibleSpriteKeepsItsOwnAlphaAndClipAndTwoInvisibleStatesAreEqual) {
    GLibDrawState parent = ParentAt(10, 10);
    parent.alpha = 100;
    parent.clipped = true;
    parent.clip = {0, 0, 5, 5};
    ref_ptr<GLibSprite> s(new GLibSprite);
    s->SetAlpha(200);
    const GRect clip{1, 1, 3, 3};
    s->SetClipRect(&clip);
    s->SetVisible(false);
    EXPECT_TRUE(s->ComposeWorld(&parent, kTarget));  // it was visible before
    EXPECT_EQ(s->GetWorld()->alpha, 200);
    EXPECT_EQ(s->GetWorld()->clip, clip);
    EXPECT_FALSE(s->ComposeWorld(&parent, kTarget));
    // Moving a hidden sprite changes nothing on the screen, so it must not be reported as a
    // change.
    s->SetPos(99, 99);
    EXPECT_FALSE(s->ComposeWorld(&parent, kTarget));
    GRect area;
    EXPECT_FALSE(s->GetWorld()->GetScreenArea(&area));
}

TEST(GLibSprite, InvalidateChangesExactlyTheNextComposition) {
    ref_ptr<GLibSprite> s(new GLibSprite);
    s->ComposeWorld(nullptr, kTarget);
    EXPECT_FALSE(s->ComposeWorld(nullptr, kTarget));
    s->Invalidate();
    EXPECT_TRUE(s->ComposeWorld(nullptr, kTarget));
    EXPECT_FALSE(s->ComposeWorld(nullptr, kTarget));
    // What is compared: painted fields only.
    s->SetPos(0, 0, 7);
    s->SetCenter(1, 2, 3);
    EXPECT_FALSE(s->ComposeWorld(nullptr, kTarget));
    s->SetAlpha(9);
    EXPECT_TRUE(s->ComposeWorld(nullptr, kTarget));
    EXPECT_TRUE(s->ComposeWorld(nullptr, reinterpret_cast<IGDrawTarget*>(0x2000)));
}

// A child composed from a sprite parent's world, frame after frame: whatever changed
// between two frames, in the child or in the parent, reaches the child's world state, and
// a frame in which nothing changed changes nothing.
TEST(GLibSprite, AChildFollowsEveryChangeOfItselfOrItsParentBetweenFrames) {
    IGDrawTarget* const otherTarget = reinterpret_cast<IGDrawTarget*>(0x2000);
    const struct {
        const char* name;
        // The target is passed by reference so that a case can exchange it for the last
        // composition.
        std::function<void(GLibSprite& parent, GLibSprite& child, IGDrawTarget*& target)> change;
        bool changed;
        float x;
        uint8_t alpha;
        bool visible;
    } cases[] = {
        {"nothing", [](GLibSprite&, GLibSprite&, IGDrawTarget*&) {}, false, 15, 255, true},
        {"the same position again", [](GLibSprite&, GLibSprite& c, IGDrawTarget*&) { c.SetPos(5, 0); }, false, 15, 255, true},
        {"the parent moved", [](GLibSprite& p, GLibSprite&, IGDrawTarget*&) { p.SetPos(20, 0); }, true, 25, 255, true},
        {"the parent faded", [](GLibSprite& p, GLibSprite&, IGDrawTarget*&) { p.SetAlpha(128); }, true, 15, 128, true},
        {"the parent hidden", [](GLibSprite& p, GLibSprite&, IGDrawTarget*&) { p.SetVisible(false); }, true, 15, 255, false},
        {"the child moved", [](GLibSprite&, GLibSprite& c, IGDrawTarget*&) { c.SetPos(6, 0); }, true, 16, 255, true},
        {"the child invalidated", [](GLibSprite&, GLibSprite& c, IGDrawTarget*&) { c.Invalidate(); }, true, 15, 255, true},
        {"the child takes nothing", [](GLibSprite&, GLibSprite& c, IGDrawTarget*&) { c.SetInheritFlags(0); }, true, 5, 255, true},
        {"another target", [=](GLibSprite&, GLibSprite&, IGDrawTarget*& t) { t = otherTarget; }, true, 15, 255, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ref_ptr<GLibSprite> parent(new GLibSprite), child(new GLibSprite);
        parent->SetPos(10, 0);
        parent->SetSize(50, 50);
        child->SetPos(5, 0);
        child->SetSize(4, 4);
        IGDrawTarget* target = kTarget;
        // Two rounds let the child's current and previous world both settle at 10 + 5 = 15, the
        // starting point for the single change made next.
        for (int frame = 0; frame < 2; ++frame) {
            parent->ComposeWorld(nullptr, target);
            child->ComposeWorld(parent->GetWorld(), target);
        }
        c.change(*parent, *child, target);
        // The parent goes first here too; otherwise the child would still see the parent's old
        // world and miss the change by one frame.
        parent->ComposeWorld(nullptr, target);
        EXPECT_EQ(child->ComposeWorld(parent->GetWorld(), target), c.changed);
        const GLibDrawState& w = *child->GetWorld();
        EXPECT_EQ(w.x, c.x);
        EXPECT_EQ(w.alpha, c.alpha);
        EXPECT_EQ(w.visible, c.visible);
        EXPECT_EQ(w.target, target);
        // The previous state is the world state of the frame before, changed or not.
        EXPECT_EQ(child->GetPrevWorld()->x, 15);
    }
}

// A sprite's own clip is given relative to its parent, while the parent's clip is already in
// screen coordinates. The own clip is therefore moved before the two are intersected: {20, 30, 30,
// 40} cut by {22, 32, 26, 60} leaves {22, 32, 26, 40}.
TEST(GLibSprite, ClipsAreMovedByTheParentAndCutByItsClip) {
    const GRect own{0, 0, 10, 10};
    const struct {
        std::string name;
        bool parentClipped;
        bool parentMatrix;
        bool ownClip;
        int32_t flags;
        bool clipped;
        GRect clip;
    } cases[] = {
        {"own clip moved by the parent", false, false, true, kInheritAll, true, {20, 30, 30, 40}},
        {"own clip moved by the parent's first corner", false, true, true, kInheritAll, true, {15, 25, 25, 35}},
        {"the parent's clip inherited", true, false, false, kInheritAll, true, {22, 32, 26, 60}},
        {"both intersected", true, false, true, kInheritAll, true, {22, 32, 26, 40}},
        {"the parent's clip ignored", true, false, true, kInheritAll & ~kInheritClip, true, {20, 30, 30, 40}},
        {"no clip at all", false, false, false, kInheritAll, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fractions show that the offset is truncated, not rounded: 20.9 moves the clip by 20,
        // and the corner at 15.7 in the matrix case moves it by 15.
        GLibDrawState parent = ParentAt(20.9f, 30.2f);
        parent.clipped = c.parentClipped;
        parent.clip = {22, 32, 26, 60};
        if (c.parentMatrix) {
            MatrixSetTranslation(parent.matrix, 15, 25, 0);
            parent.transformed = true;
            // The corner is filled in by hand because this parent is never composed; with a matrix
            // the clip is moved by the corner and not by x and y.
            parent.corners[0] = {15.7f, 25.5f};
        }
        ref_ptr<GLibSprite> s(new GLibSprite);
        s->SetInheritFlags(c.flags);
        if (c.ownClip) s->SetClipRect(&own);
        s->ComposeWorld(&parent, kTarget);
        EXPECT_EQ(s->GetWorld()->clipped, c.clipped);
        if (c.clipped) {
            EXPECT_EQ(s->GetWorld()->clip, c.clip);
        }
    }
}

TEST(GLibSprite, AClipThatMissesTheParentsLeavesAnEmptyClipThatIsNeitherDrawnNorHit) {
    GLibDrawState parent = ParentAt(0, 0);
    parent.clipped = true;
    parent.clip = {0, 0, 10, 10};
    ref_ptr<GLibSprite> s(new GLibSprite);
    const GRect away{20, 20, 30, 30};
    s->SetClipRect(&away);
    s->SetSize(40, 40);
    s->ComposeWorld(&parent, kTarget);
    // The flag must stay set although the clip is empty, because an unset flag would mean no
    // clipping and the sprite would be drawn in full.
    EXPECT_TRUE(s->GetWorld()->clipped);
    EXPECT_EQ(s->GetWorld()->clip, (GRect{0, 0, 0, 0}));
    // The first point lies in the sprite's own clip but outside the parent's, the second the other
    // way round, so neither clip may decide alone.
    EXPECT_FALSE(s->HitTest({25, 25}));
    EXPECT_FALSE(s->HitTest({5, 5}));
    GRect area;
    EXPECT_FALSE(s->GetWorld()->GetScreenArea(&area));
}

TEST(GLibSprite, TheCentreFollowsTheCentreMode) {
    // The low hex digit sets x and the high one y: 1 is the near edge, 2 the middle, 4 the far
    // edge, and 0 keeps the value given to SetCenter. Mode 0x14 thus gives x = 100 and y = 0. The
    // depth is kept whatever the mode.
    const struct {
        int32_t mode;
        float x, y;
    } cases[] = {
        {0x22, 50, 25}, {0x11, 0, 0}, {0x44, 100, 50}, {0x14, 100, 0}, {0x00, 7, 8}, {0x02, 50, 8}, {0x40, 7, 50},
    };
    for (const auto& c : cases) {
        ref_ptr<GLibSprite> s(new GLibSprite);
        s->SetSize(100, 50);
        s->SetCenter(7, 8, 9);
        s->SetCenterMode(c.mode);
        const GVector3 centre = s->UpdateCenter();
        EXPECT_EQ(centre.x, c.x) << c.mode;
        EXPECT_EQ(centre.y, c.y) << c.mode;
        EXPECT_EQ(centre.z, 9) << c.mode;
    }
}

TEST(GLibSprite, HitTestsUseThePlacedRectangleOrTheQuad) {
    ref_ptr<GLibSprite> s(new GLibSprite);
    s->SetPos(20.7f, 10);
    s->SetOrigin(5, 5);
    s->SetSize(10, 4);
    s->ComposeWorld(nullptr, kTarget);
    // Placed where it is drawn: (20 - 5, 10 - 5) to (25, 9).
    EXPECT_TRUE(s->HitTest({15, 5}));
    EXPECT_TRUE(s->HitTest({24, 8}));
    EXPECT_FALSE(s->HitTest({25, 8}));
    EXPECT_FALSE(s->HitTest({14, 5}));

    // Rotated by 45 degrees about its origin at (20, 20): a diamond.
    float m[16];
    Rotation(45, 0, 0, m);
    s->SetOrigin(0, 0);
    s->SetPos(20, 20);
    s->SetSize(10, 10);
    s->SetMatrix(m);
    s->ComposeWorld(nullptr, kTarget);
    EXPECT_TRUE(s->HitTest({20, 27}));
    // The diamond reaches from about 12.9 to 27.1 across, but one pixel below its upper tip, at y
    // = 21, it only spans 19 to 21.
    EXPECT_FALSE(s->HitTest({26, 21}));  // inside the bounding box, outside the diamond
    EXPECT_FALSE(s->HitTest({20, 35}));

    // Mirrored: the quad winds the other way round and is hit all the same.
    float mirror[16];
    MatrixIdentity(mirror);
    // The sprite now extends to the left of its position, from 10 to 20, so 15 is hit and 25 is
    // not.
    mirror[0] = -1;
    s->SetMatrix(mirror);
    s->ComposeWorld(nullptr, kTarget);
    EXPECT_TRUE(s->HitTest({15, 25}));
    EXPECT_FALSE(s->HitTest({25, 25}));
}

TEST(GLibSprite, AZoomOfZeroOrAPointAtInfinityIsNeverHitAndEveryCoordinateStaysFinite) {
    // Shared by the zoom cases; each of them sets both factors again before applying it.
    GLibSpriteMatrix zoom;
    float projection[16];
    MatrixIdentity(projection);
    // At the right-hand corners w is 1 - 0.1 x 10 = 0, and a plain division by it would not give a
    // finite number.
    projection[3] = -0.1f;  // w is 0 where x is 10: the right-hand corners go to infinity
    float broken[16];
    MatrixIdentity(broken);
    broken[0] = NAN;
    const struct {
        std::string name;
        float sx, sy;
        const float* matrix;
    } cases[] = {{"zoom 0", 0, 0, nullptr},
                 {"zoom 0 across", 0, 1, nullptr},
                 {"projection", 1, 1, projection},
                 {"not a number", 1, 1, broken}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ref_ptr<GLibSprite> s(new GLibSprite);
        s->SetPos(100, 100);
        s->SetSize(10, 10);
        if (c.matrix) {
            s->SetMatrix(c.matrix);
        } else {
            zoom.SetScale(c.sx, c.sy);
            ASSERT_EQ(zoom.Apply(s.Get()), kGOk);
        }
        s->ComposeWorld(nullptr, kTarget);
        const GLibDrawState& w = *s->GetWorld();
        // Infinity or NaN must not reach the corners, since drawing later converts them to
        // integers, which is undefined for such values in C++.
        for (const GPointF& corner : w.corners) {
            EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
        }
        for (const GPoint p : {GPoint{105, 105}, GPoint{100, 100}, GPoint{0, 0}}) EXPECT_FALSE(s->HitTest(p));
        const GVector3 local = s->ScreenToLocal({105, 105, 0});
        EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
        if (!c.matrix) {
            // A zoom of 0 maps many local points onto one, so there is no way back and a fixed
            // marker is returned instead.
            EXPECT_EQ(local.x, GLibSprite::kUnmapped);  // the zoom has no inverse
        }
    }
}

TEST(GLibSprite, ScreenPointsMapBackIntoTheSprite) {
    ref_ptr<GLibSprite> s(new GLibSprite);
    s->SetPos(10, 20, 0);
    s->ComposeWorld(nullptr, kTarget);
    GVector3 p = s->ScreenToLocal({15, 27, 0});
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 7);

    float m[16];
    Rotation(90, 0, 0, m);
    s->SetMatrix(m);
    // The origin is set to something other than zero to show that the result is measured from the
    // origin and does not shift with it.
    s->SetOrigin(2, 0);
    s->SetSize(10, 10);
    s->ComposeWorld(nullptr, kTarget);
    // Relative to the origin: the local point (3, 4) lies at (10 - 4, 20 + 3).
    p = s->ScreenToLocal({6, 23, 0});
    // The cosine of 90 degrees is not exactly 0 in float arithmetic, hence the tolerance.
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 4, 1e-4f);
}

}  // namespace
