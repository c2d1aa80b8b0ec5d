/*
 * Checks that a sprite's transform object yields the right matrix and that the sprite's composed
 * corners follow from it. Position, size and centre mode are set first, since Apply works out the
 * centre from them; Apply then stores the matrix in the sprite, and composing turns it into four
 * corners.
 */
#include "scene/sprites/glib_sprite_matrix.h"

#include <gtest/gtest.h>

#include "scene/sprites/glib_sprite.h"

namespace {

IGDrawTarget* const kTarget = reinterpret_cast<IGDrawTarget*>(0x1000);

struct Corners {
    GPointF tl, tr, bl, br;
};

Corners ComposedCorners(GLibSprite* s) {
    s->ComposeWorld(nullptr, kTarget);
    const GPointF* c = s->GetWorld()->corners;
    return {c[0], c[1], c[2], c[3]};
}

void ExpectCorners(const Corners& got, const Corners& want) {
    const GPointF g[4] = {got.tl, got.tr, got.bl, got.br}, w[4] = {want.tl, want.tr, want.bl, want.br};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g[i].x, w[i].x) << "corner " << i;
        EXPECT_FLOAT_EQ(g[i].y, w[i].y) << "corner " << i;
    }
}

// Applying an untouched transform still gives the sprite a matrix, so the corners come from the
// matrix path but must equal the plain rectangle.
TEST(GLibSpriteMatrix, AFreshTransformGivesTheIdentityAsAMatrix) {
    ref_ptr<GLibSprite> s(new GLibSprite);
    s->SetPos(10, 10);
    s->SetSize(100, 50);
    EXPECT_EQ(s->GetSpriteMatrix()->Apply(s.Get()), kGOk);
    ASSERT_NE(s->GetMatrix(), nullptr);
    // Every fifth element, 0, 5, 10 and 15, lies on the diagonal.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s->GetMatrix()[i], i % 5 == 0 ? 1.0f : 0.0f);
    ExpectCorners(ComposedCorners(s.Get()), {{10, 10}, {110, 10}, {10, 60}, {110, 60}});
    EXPECT_TRUE(s->HitTest({10, 10}));
    EXPECT_FALSE(s->HitTest({9, 10}));
}

TEST(GLibSpriteMatrix, ScalesAboutTheCentreTheModeChooses) {
    // The centre keeps its place on screen while the corners move. For mode 0x22 it is (60, 35),
    // so doubling 100 x 50 reaches from 60 - 100 = -40 to 160 across and from 35 - 50 = -15 to 85
    // down.
    const struct {
        float sx, sy;
        int32_t mode;
        Corners corners;
    } cases[] = {
        {2, 2, 0x22, {{-40, -15}, {160, -15}, {-40, 85}, {160, 85}}},  // about the middle
        {0.5f, 1, 0x11, {{10, 10}, {60, 10}, {10, 60}, {60, 60}}},     // towards the left edge
        {1, 0.5f, 0x44, {{10, 35}, {110, 35}, {10, 60}, {110, 60}}},   // towards the bottom edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ref_ptr<GLibSprite> s(new GLibSprite);
        s->SetPos(10, 10);
        s->SetSize(100, 50);
        s->SetCenterMode(c.mode);
        s->GetSpriteMatrix()->SetScale(c.sx, c.sy);
        ASSERT_EQ(s->GetSpriteMatrix()->Apply(s.Get()), kGOk);
        EXPECT_EQ(std::vector<float>(s->GetMatrix(), s->GetMatrix() + 16),
                  std::vector<float>(s->GetSpriteMatrix()->GetMatrix(), s->GetSpriteMatrix()->GetMatrix() + 16));
        ExpectCorners(ComposedCorners(s.Get()), c.corners);
    }
}

}  // namespace
