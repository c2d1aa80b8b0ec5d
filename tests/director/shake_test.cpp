/*
 * Checks the shake effect from the formula up: first the wave offset and the field parser as plain
 * functions, then the effect itself, run frame by frame on a scene. The scene tests create the
 * effect through Start, which binds it to the host, sets it up from a parameter node and normally
 * attaches it to the host's sprite. Frames then move the clock, and the layer positions show the
 * result. A second Setup carries the effect on to a later page, and Setup with a null node ends
 * it.
 */
#include <cmath>

#include "director/effects/effect_shake_layer.h"
#include "director/effects/shake_wave.h"
#include "effect_fixture.h"

namespace {

using director_test::EffectFixture;
using director_test::EffectNode;

// With edge 0 the offset is amplitude * envelope * sin(2π * (t + phase) / period). For {10, 3, 0}
// at t 1 that is 10 * sin(120°) = 8.660254, and a period of -400 at t 100 gives 10 * sin(-90°) =
// -10.
TEST(ShakeWaveTest, OffsetsOfBothWaves) {
    struct Case {
        ShakeAxis axis;
        int32_t edge;
        float envelope;
        int32_t t;
        float expected;
    };
    const Case cases[] = {
        {{10, 400, 0}, 0, 1.0f, 100, 10.0f},      // a quarter period: the full swing
        {{10, 400, 100}, 0, 1.0f, 0, 10.0f},      // the phase moves the wave on
        {{10, 400, 0}, 0, 0.5f, 300, -5.0f},      // the envelope scales it
        {{10, 400, 0}, 3, 1.0f, 100, 10.0f},      // an arc that ends exactly on the amplitude
        {{10, 400, 0}, 3, 1.0f, 300, -10.0f},
        {{10, 400, 0}, 3, 1.0f, 200, 0.0f},
        {{10, 400, -500}, 3, 1.0f, 0, 0.0f},      // before the edged wave starts
        {{10, 0, 0}, 0, 1.0f, 100, 0.0f},         // no period: a still axis in both forms
        {{10, 0, 0}, 2, 1.0f, 100, 0.0f},
        {{10, 3, 0}, 2, 1.0f, 100, 0.0f},         // an edged wave needs a quarter period of 1 ms
        {{10, -3, 0}, 2, 1.0f, 100, 0.0f},
        {{10, 3, 0}, 0, 1.0f, 1, 8.660254f},      // a sine wave takes any period: short,
        {{10, -400, 0}, 0, 1.0f, 100, -10.0f},    // or negative, which runs it backwards
        {{10, -8, 0}, 2, 1.0f, 100, 0.0f},        // a negative period puts the arcs before the start
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ShakeOffset(c.axis, c.edge, c.envelope, c.t), c.expected, 1e-3f)
            << c.axis.amplitude << "," << c.axis.period << "," << c.axis.phase << " edge " << c.edge << " t " << c.t;
    }
}

TEST(ShakeWaveTest, IntFieldsReadUntilTheFirstBadField) {
    struct Case {
        const char* text;
        std::array<int32_t, 3> expected;
    };
    const Case cases[] = {
        {"1000,500,1", {1000, 500, 1}}, {" 5, -6,+7", {5, -6, 7}}, {"", {9, 9, 9}},
        {"5", {5, 9, 9}},               {"5;6,7", {5, 9, 9}},      {"x,6", {9, 9, 9}},
        {"5,,7", {5, 9, 9}},            {"1,2,3,4", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // The 9s play the caller's defaults: a slot that is not reached keeps its value. In "5,,7"
        // the empty second field ends the reading, so the valid 7 is not stored either, and the
        // count of 3 keeps the fourth number of "1,2,3,4" out of the array.
        std::array<int32_t, 3> fields = {9, 9, 9};
        ReadIntFields(c.text, fields.data(), 3);
        EXPECT_EQ(fields, c.expected) << c.text;
    }
}

class ShakeTest : public EffectFixture {
protected:
    ref_ptr<Effect_ShakeLayer> Start(const std::map<std::string, std::string>& params, bool attach = true) {
        // Kept in the fixture so that a test can age the node through sys/lifetime and hand it to
        // Setup again.
        node = EffectNode("shake", params);
        ref_ptr<Effect_ShakeLayer> shake(new Effect_ShakeLayer);
        EXPECT_EQ(shake->Bind("shake", &host), kGOk);
        EXPECT_EQ(shake->Setup(node.Get(), Page()), kGOk);
        if (attach) {
            EXPECT_EQ(host.sprite->AddChild(shake.Get(), 0), kGOk);
        }
        return shake;
    }
    ref_ptr<IGCDBNode> node;
};

TEST_F(ShakeTest, DurationFromTheTimeParameter) {
    struct Case {
        const char* time;
        const char* id;
        int32_t duration;
    };
    const Case cases[] = {
        {"", "", Effect_ShakeLayer::kDefaultBlockingMs},  // blocking shakes must end
        {"", "quake", 0},
        {"0,500,1", "quake", 0},  // decays to rest and stays until stopped
        {"2000,500,1", "quake", 500},
        {"300", "", 300},
    };
    for (const Case& c : cases) {
        // Setup alone settles the duration, so the effect is neither attached nor run here.
        ref_ptr<Effect_ShakeLayer> shake = Start({{"time", c.time}, {"id", c.id}, {"target", "sc"}}, false);
        EXPECT_EQ(shake->GetDuration(), c.duration) << c.time << " id " << c.id;
    }
}

TEST_F(ShakeTest, LayersSwingAroundTheirRestAndComeBackAtTheEnd) {
    GLibSprite* first = host.AddLayer("st0", 100.0f, 40.0f);
    GLibSprite* third = host.AddLayer("st2", 300.0f, 0.0f);
    ref_ptr<Effect_ShakeLayer> shake =
        Start({{"target", "st"}, {"time", "1000"}, {"x", "10,400"}, {"y", "4,400,100"}});
    Frame();  // the first frame moves nothing
    // A quarter of the x period, so x stands at 100 + 10. On y the phase of 100 brings the wave to
    // 200 of 400, a zero crossing, so the value read is the rest alone.
    Frame(100);
    EXPECT_EQ(first->GetPos().x, 110.0f);
    EXPECT_EQ(first->GetPos().y, 0.0f) << "rests on y 0";
    EXPECT_EQ(third->GetPos().x, 310.0f);

    player->requestRunning = true;
    Frame(100);
    EXPECT_EQ(first->GetPos().x, 100.0f) << "still while a request runs";
    player->requestRunning = false;

    // This step is as long as the whole shake, so the end is reached whether or not the frame with
    // the request counted.
    Frame(1000);
    Frame();
    Frame();
    EXPECT_FALSE(shake->HasParent());
    EXPECT_EQ(first->GetPos().x, 100.0f);
    EXPECT_EQ(first->GetPos().y, 0.0f);
    EXPECT_EQ(third->GetPos().x, 300.0f);
}

TEST_F(ShakeTest, ALaterPageAsksForLayerFadesAndALateLayerRestsWhereItFirstShows) {
    ref_ptr<Effect_ShakeLayer> shake = Start({{"target", "ov"}, {"id", "quake"}, {"x", "8,400"}});
    EXPECT_EQ(Page()->FindData("page_setting/scene_fade/dynamic"), nullptr) << "not yet attached";
    Frame();
    GLibSprite* late = host.AddLayer("ov", 50.0f, 0.0f);
    Frame(100);
    // The wave was already running when the layer came: 100 ms after the effect's first frame it
    // stands at 8 * sin(90°), added to the layer's own 50.
    EXPECT_EQ(late->GetPos().x, 58.0f);
    ASSERT_EQ(node->GetLongData("sys/lifetime")->SetValue(1), kGOk);
    ASSERT_EQ(shake->Setup(node.Get(), Page()), kGOk);
    EXPECT_EQ(Page()->GetLongData("page_setting/scene_fade/dynamic")->GetValue(), 1);
    ASSERT_EQ(shake->Setup(nullptr, Page()), kGOk);
    Frame();
    Frame();
    EXPECT_EQ(late->GetPos().x, 50.0f);
}

}  // namespace
