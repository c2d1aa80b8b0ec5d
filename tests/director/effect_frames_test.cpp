// The effects on the headless application, frame by frame: the distortion, the shake of
// the screen and of a layer, compared as golden frames at chosen times.
#include "director/effects/effect_shake_layer.h"
#include "director/effects/effect_yugami.h"
#include "effect_fixture.h"
#include "golden_frame.h"
#include "scene/sprites/glib_sprite_bg.h"
#include "tests/scene/fader_harness.h"

namespace {

using director_test::EffectNode;
using director_test::ExpectFrame;
using director_test::FakeHost;
using runtime_testing::ScriptedApp;

constexpr int32_t kFrameMs = 20;

// A picture whose every part shows where it moved: squares of 50 pixels in two shades
// that fade from left to right, with a thin frame.
ref_ptr<IGBg> TestCard() {
    // EXPECT is used here and in Start because ASSERT macros return without a value, which a
    // function returning a ref_ptr can't do.
    ref_ptr<IGBg> card(new GLibBg);
    EXPECT_EQ(card->Create(800, 600, 0, 0), kGOk);
    uint32_t* pixels = card->GetBits();
    for (int32_t y = 0; y < 600; ++y) {
        for (int32_t x = 0; x < 800; ++x) {
            // The parity of the column plus row index picks the square's shade: at (60, 10) that
            // is 1 + 0, odd, so dark.
            const bool dark = ((x / 50) + (y / 50)) % 2 != 0;
            const uint32_t shade = uint32_t(x * 255 / 799);
            // The shade goes into the green byte of dark squares and the blue byte of light ones.
            // At x = 400 it is 400 * 255 / 799 = 127, so a sideways shift changes the colour even
            // inside a square.
            uint32_t colour = dark ? 0xFF202060u + (shade << 8) : 0xFFE0C040u + shade;
            if (x < 4 || y < 4 || x >= 796 || y >= 596) colour = 0xFFFFFFFFu;
            pixels[y * 800 + x] = colour;
        }
    }
    return card;
}

class EffectFramesTest : public ::testing::Test {
protected:
    // The test card as the scene under the host's sprite, which the root job holds.
    void BuildScene(ScriptedApp& app) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(app.GetRootJob()->AddChild(host.sprite.Get(), 0), kGOk);
        scene = ref_ptr<GLibSpriteBg>(new GLibSpriteBg);
        ASSERT_EQ(scene->SetImage(TestCard().Get()), kGOk);
        ASSERT_EQ(host.sprite->AddChild(scene.Get(), 0), kGOk);
        // The name under which LayerShake asks for this sprite as its target.
        host.layers["bg"] = scene;
    }
    void Steps(ScriptedApp& app, int count) {
        for (int i = 0; i < count; ++i) app.Step();
    }
    template <class Effect>
    ref_ptr<Effect> Start(const char* command, const std::map<std::string, std::string>& params) {
        // Kept in the fixture, so the parameter node outlives this call while the effect runs; a
        // second Start replaces it.
        node = EffectNode(command, params);
        ref_ptr<Effect> effect(new Effect);
        // The effect is bound to the host and set up before it joins the sprite, so its first
        // frame already has its parameters.
        EXPECT_EQ(effect->Bind(command, &host), kGOk);
        EXPECT_EQ(effect->Setup(node.Get(), nullptr), kGOk);
        EXPECT_EQ(host.sprite->AddChild(effect.Get(), 0), kGOk);
        return effect;
    }
    const platform::CapturePresenter& Shown() { return *h.platform.windows.lastPresenter; }

    // Members are destroyed in reverse order: the node, the scene and the host let go of their
    // objects before the harness goes.
    scene_test::FaderHarness h;
    FakeHost host;
    ref_ptr<GLibSpriteBg> scene;
    ref_ptr<IGCDBNode> node;
};

TEST_F(EffectFramesTest, Distortion) {
    h.Run([&](ScriptedApp& app) {
        BuildScene(app);
        ref_ptr<Effect_Yugami> wave =
            Start<Effect_Yugami>("yugami", {{"lx", "100"}, {"ly", "100"}, {"rad_rate", "100"}, {"spd_rate", "300"},
                                            {"fadein_time", "400"}, {"fadeout_time", "400"}});
        // Two frames lie well inside the fade-in of 400 ms, so this picture is of a distortion
        // still growing.
        Steps(app, 2);
        ExpectFrame(Shown(), "distortion-fading-in", 0x4c1b0b3f2a328efeull);
        Steps(app, 48);  // one second in
        ExpectFrame(Shown(), "distortion-1000ms", 0x64b9d0c5b510c2d2ull);
        Steps(app, 50);
        ExpectFrame(Shown(), "distortion-2000ms", 0x8dafb4b01d70fb91ull);
        // This reference keeps the layer alive after the effect has gone, so its parent can still
        // be asked for below.
        const ref_ptr<GLibEffectDistortion> layer(wave->GetEffector());
        // Setup without a node begins the fade-out. The 30 frames that follow last about 600 ms,
        // longer than the fade-out time of 400.
        ASSERT_EQ(wave->Setup(nullptr, nullptr), kGOk);
        wave.Release();
        Steps(app, 30);
        EXPECT_FALSE(layer->HasParent()) << "the faded-out distortion left with its layer";
        // The same hash as shake-screen-done: both effects must leave the untouched scene behind,
        // pixel for pixel.
        ExpectFrame(Shown(), "distortion-gone", 0x463f6a1c861628e5ull);
        app.Quit(0);
    });
}

TEST_F(EffectFramesTest, ScreenShake) {
    h.Run([&](ScriptedApp& app) {
        BuildScene(app);
        ref_ptr<Effect_ShakeLayer> shake =
            Start<Effect_ShakeLayer>("shake", {{"target", "sc"}, {"time", "600,600,1"}, {"x", "24,200"}, {"y", "12,160,40"}, {"edge", "2"}});
        // The first frame counts as time zero, so four frames show 60 ms and ten more show 260 ms.
        Steps(app, 4);
        ExpectFrame(Shown(), "shake-screen-60ms", 0x766a058015db34f7ull);
        Steps(app, 10);
        ExpectFrame(Shown(), "shake-screen-260ms", 0xde9511ded5e129b4ull);
        // Now about 860 ms in, past the 600 ms of the shake, which must have taken itself out of
        // the sprite.
        Steps(app, 30);
        EXPECT_FALSE(shake->HasParent());
        // The view must be the whole screen at the origin again; an offset left by the last shake
        // frame would show here.
        GRect view;
        ASSERT_EQ(app.GetDisplay()->GetViewRect(&view), kGOk);
        EXPECT_EQ(view, (GRect{0, 0, 800, 600}));
        ExpectFrame(Shown(), "shake-screen-done", 0x463f6a1c861628e5ull);
        app.Quit(0);
    });
}

TEST_F(EffectFramesTest, LayerShake) {
    h.Run([&](ScriptedApp& app) {
        BuildScene(app);
        ref_ptr<Effect_ShakeLayer> shake = Start<Effect_ShakeLayer>("shake", {{"target", "bg"}, {"time", "500"}, {"x", "30,240"}});
        Steps(app, 4);
        // The offset is read from the scene sprite itself, since a shake of a layer moves that
        // sprite. The comparison is exact, so a change of the curve or of the frame timing shows
        // here before the picture is compared.
        EXPECT_EQ(scene->GetPos().x, 27.0f);
        ExpectFrame(Shown(), "shake-layer-60ms", 0x1f94948dd46c7195ull);
        Steps(app, 30);
        EXPECT_FALSE(shake->HasParent());
        EXPECT_EQ(scene->GetPos().x, 0.0f);
        app.Quit(0);
    });
}

}  // namespace
