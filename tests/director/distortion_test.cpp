/*
 * Checks the grid that warps a picture and the effect that fades this warping in and out. The grid
 * is driven directly: each Update with a picture lays out its points or moves them by the game
 * clock, and the test reads them back. The effect runs in the job tree instead, where Setup with a
 * node starts it, Setup with null begins the fade-out, and frames carry it through its states
 * until it detaches itself and its layer. Time passes only when a test moves the fixture's clock,
 * so alphas can be checked to the exact value.
 */
#include "director/effects/effect_yugami.h"
#include "director/effects/glib_effect_distortion.h"
#include "effect_fixture.h"
#include "foundation/create_instance.h"

namespace {

using director_test::EffectFixture;
using Distortion = GLibEffectDistortion::DistortionPulugin;

// The pixels are never set: the grid tests depend only on the picture's size.
ref_ptr<IGBg> Picture(int32_t width, int32_t height) {
    ref_ptr<IGBg> picture(new GLibBg);
    EXPECT_EQ(picture->Create(width, height, 0, 0), kGOk);
    return picture;
}

class DistortionTest : public EffectFixture {};

TEST_F(DistortionTest, GridCoversThePictureWithClampedCells) {
    struct Case {
        int32_t cell;
        int32_t columns, rows;
        int32_t lastX, lastY;
    };
    // Points stand at both ends, so 800 / 100 + 1 = 9 columns and 600 / 100 + 1 = 7 rows. With
    // cells of 300 the columns are at 0, 300, 600 and 800, the last cell being narrower, while 600
    // divides evenly into 3 rows. A size of zero or less acts as 4, giving 201 by 151 points.
    const Case cases[] = {
        {100, 9, 7, 800, 600},
        {300, 4, 3, 800, 600},  // the last point is clamped to the edge, not at 900
        {0, 801 / 4 + 1, 600 / 4 + 1, 800, 600},    // no cell size: the smallest that moves
        {-20, 801 / 4 + 1, 600 / 4 + 1, 800, 600},
    };
    ref_ptr<IGBg> source = Picture(800, 600);
    for (const Case& c : cases) {
        ref_ptr<Distortion> grid(new Distortion(c.cell, c.cell, 1.0f, 1.0f));
        // The points exist only after an Update, which takes their extent from the picture.
        EXPECT_TRUE(grid->Update(source.Get()));
        EXPECT_EQ(grid->GetColumns(), c.columns) << c.cell;
        EXPECT_EQ(grid->GetRows(), c.rows) << c.cell;
        // The last point of the list is the bottom right corner, so it shows whether the grid
        // reaches both far edges.
        EXPECT_EQ(grid->GetPoints().back().baseX, c.lastX) << c.cell;
        EXPECT_EQ(grid->GetPoints().back().baseY, c.lastY) << c.cell;
    }
}

TEST_F(DistortionTest, CornersStayAndEdgePointsSlideAlongTheirEdge) {
    ref_ptr<Distortion> grid(new Distortion(100, 100, 3.0f, 3.0f));
    ref_ptr<GLibSpriteEffector> effector(new GLibSpriteEffector);
    // Attached by hand, since no sprite tree runs the grid in this test.
    grid->OnAttach(effector.Get());
    ref_ptr<IGBg> source = Picture(800, 600);
    bool innerMoved = false;
    // Twenty updates 700 ms apart sample the motion at many phases, so a limit broken only at some
    // moments is likely to show.
    for (int step = 0; step < 20; ++step) {
        grid->Update(source.Get());
        for (const Distortion::GridPoint& p : grid->GetPoints()) {
            if (p.fixedX) {
                EXPECT_EQ(p.x, p.baseX);
            }
            if (p.fixedY) {
                EXPECT_EQ(p.y, p.baseY);
            }
            // Within half a cell of its place.
            EXPECT_LE(std::abs(p.x - p.baseX), 50);
            EXPECT_LE(std::abs(p.y - p.baseY), 50);
            // Remembers whether a point free in both directions ever moved; without this a grid
            // that stands still would pass every check above.
            innerMoved = innerMoved || (!p.fixedX && !p.fixedY && (p.x != p.baseX || p.y != p.baseY));
        }
        counter->Advance(700);
    }
    EXPECT_TRUE(innerMoved);
    // The first row holds nine points, 0 to 8, so index 8 is the top right corner. With both flags
    // set, the checks in the loop have already held it in place at each step.
    const Distortion::GridPoint& corner = grid->GetPoints()[8];
    EXPECT_TRUE(corner.fixedX && corner.fixedY);
}

class YugamiTest : public EffectFixture {
protected:
    // The fade times are strings, as effect parameters are in the scenario node. The effect is
    // bound to its host and set up before it joins the sprite tree, so its first frame finds it
    // ready.
    ref_ptr<Effect_Yugami> Start(const char* fadeIn, const char* fadeOut) {
        node = AddContinual("wave", "yugami",
                            {{"lx", "100"}, {"ly", "100"}, {"rad_rate", "100"}, {"spd_rate", "100"},
                             {"fadein_time", fadeIn}, {"fadeout_time", fadeOut}},
                            0);
        ref_ptr<Effect_Yugami> effect(new Effect_Yugami);
        EXPECT_EQ(effect->Bind("yugami", &host), kGOk);
        EXPECT_EQ(effect->Setup(node, Page()), kGOk);
        EXPECT_EQ(host.sprite->AddChild(effect.Get(), 0), kGOk);
        return effect;
    }
    // The node kept in the page, not owned here; tests change it to play a later page.
    IGCDBNode* node = nullptr;
};

TEST_F(YugamiTest, ZeroFadesSwitchAtOnceAndTheEffectLeavesWithItsLayerAfterTheFadeOut) {
    ref_ptr<Effect_Yugami> effect = Start("0", "0");
    GLibEffectDistortion* layer = effect->GetEffector();
    ASSERT_TRUE(layer);
    // No time passes in this frame, so an alpha of 255 cannot come from a ramp.
    Frame();
    EXPECT_TRUE(layer->HasParent());
    EXPECT_EQ(layer->GetKey(), Effect_Yugami::kLayerKey);
    EXPECT_EQ(layer->GetAlpha(), 255) << "on in the first frame";
    Frame(16);
    EXPECT_EQ(effect->GetState(), Effect_Yugami::kRunning);

    // A later page lists it again: nothing restarts.
    ASSERT_EQ(node->GetLongData("sys/lifetime")->SetValue(1), kGOk);
    // A different cell size makes a restart visible: an effect that set itself up again would
    // replace its effector, and the pointer check below would fail.
    ASSERT_EQ(node->GetStringData("param/lx")->SetString("20"), kGOk);
    ASSERT_EQ(effect->Setup(node, Page()), kGOk);
    EXPECT_EQ(effect->GetEffector(), layer);
    EXPECT_EQ(effect->GetState(), Effect_Yugami::kRunning);

    ASSERT_EQ(effect->Setup(nullptr, Page()), kGOk);
    Frame(16);
    EXPECT_EQ(layer->GetAlpha(), 0) << "off in the first frame after the stop";
    // Leaving the tree is not expected in the same frame as alpha 0; these frames give the effect
    // time to finish and detach.
    Frame(16);
    Frame(16);
    Frame(16);
    EXPECT_FALSE(effect->HasParent());
    EXPECT_FALSE(layer->HasParent()) << "its grid no longer runs";
    EXPECT_FALSE(layer->IsActive());
}

TEST_F(YugamiTest, FadesInAndOutLinearly) {
    ref_ptr<Effect_Yugami> effect = Start("1000", "400");
    Frame();
    Frame(500);
    // 255 * 500 / 1000 = 127.5, cut to 127.
    EXPECT_EQ(effect->GetEffector()->GetAlpha(), 127);
    // Brings the fade to 1001 ms, just past its end; the next frame gives the state time to
    // follow.
    Frame(501);
    Frame(16);
    EXPECT_EQ(effect->GetState(), Effect_Yugami::kRunning);
    ASSERT_EQ(effect->Setup(nullptr, Page()), kGOk);
    Frame(100);
    // A quarter of the 400 ms fade-out is over: 255 * 300 / 400 = 191.25, cut to 191. After 200 ms
    // it is 127.5, cut to 127.
    EXPECT_EQ(effect->GetEffector()->GetAlpha(), 191);
    Frame(100);
    EXPECT_EQ(effect->GetEffector()->GetAlpha(), 127);
}

}  // namespace
