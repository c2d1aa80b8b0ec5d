// The scene fader on the headless application: the capture, the phases of a transition
// frame by frame, and the fade helpers.
#include <gtest/gtest.h>

#include "fader_harness.h"
#include "foundation/easing.h"
#include "scene/transitions/scene_fades.h"
#include "scene/transitions/sf_cross_fade.h"
#include "scene/transitions/sf_panel_fade.h"
#include "scene/transitions/sf_rotate_fade.h"
#include "scene/transitions/sf_shading_off_fade.h"
#include "scene/transitions/sf_zoom_fade.h"
#include "tests/support/frame_limit.h"

namespace {

using runtime_testing::ScriptedApp;
using namespace scene_test;

class SceneFaderTest : public ::testing::Test {
protected:
    // Steps while the fader runs, logging what each frame showed.
    void StepWhileRunning(ScriptedApp& app) {
        brovel_test::StepUntil("the transition never ended", [&] { return !h.Fader(app)->IsRunning(); }, [&] {
            app.Step();
            log.push_back("shows " + h.Shown());
        });
    }

    FaderHarness h;
    std::vector<std::string> log;
};

TEST_F(SceneFaderTest, ATransitionRunsItsPhasesFrameByFrame) {
    h.Run([&](ScriptedApp& app) {
        ref_ptr<GLibSpriteBox> scene = h.Scene(app, kRedBox);
        PrepareFade();
        log.push_back("prepared " + h.Shown());
        EXPECT_TRUE(h.Fader(app)->IsPrepared());
        // Until a transition is set the layer is redrawn as a cross fade's.
        EXPECT_EQ(h.Fader(app)->GetEffectorPlugin()->GetFlags(), 0xE001);
        // The new scene is built underneath; the captured picture stays.
        ASSERT_EQ(scene->SetColor(kBlueBox), kGOk);
        app.Step();
        log.push_back("built " + h.Shown());
        h.Fader(app)->Start(new RecordingFade(&log), 60);
        EXPECT_FALSE(h.Fader(app)->IsPrepared());
        StepWhileRunning(app);
        app.Quit(0);
    });
    const std::vector<std::string> expected{
        "prepared red", "built red",
        // Phase 0: the captured picture goes to the transition; the scene unfreezes.
        "source 60 captured", "shows red",
        // Phase 1: the new scene is drawn below, time runs, the capture still shows.
        "progress 20", "shows red",
        // Phase 2: both pictures; the clock restarts and the transition paints.
        "images", "progress 0", "draw", "shows green",
        // Phase 3: the clock restarts once more.
        "progress 0", "draw", "shows green",
        "progress 20", "draw", "shows green",
        "progress 40", "draw", "shows green",
        // The duration has passed: the effector detaches itself after this frame.
        "progress 60", "draw", "shows green",
        "end", "shows blue"};
    EXPECT_EQ(log, expected);
}

TEST_F(SceneFaderTest, AZeroDurationShowsTheCaptureTwoFramesThenTheNewScene) {
    h.Run([&](ScriptedApp& app) {
        ref_ptr<GLibSpriteBox> scene = h.Scene(app, kRedBox);
        PrepareFade();
        ASSERT_EQ(scene->SetColor(kBlueBox), kGOk);
        h.Fader(app)->Start(new RecordingFade(&log), 0);
        StepWhileRunning(app);
        app.Quit(0);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"source 0 captured", "shows red", "progress 0", "shows red", "end",
                                             "shows blue"}));
}

TEST_F(SceneFaderTest, PrepareWhileRunningAndStartWithoutPrepareDoNothing) {
    h.Run([&](ScriptedApp& app) {
        ref_ptr<GLibSpriteBox> scene = h.Scene(app, kRedBox);
        GLibSceneFader* fader = h.Fader(app);
        // Never prepared: nothing to start.
        fader->Start(new RecordingFade(&log), 100);
        app.Step();
        EXPECT_FALSE(fader->IsRunning());

        PrepareFade();
        GLibSpriteEffector* effector = fader->GetEffector();
        fader->Start(new RecordingFade(&log), 100);
        app.Step();
        fader->Prepare();
        EXPECT_EQ(fader->GetEffector(), effector);
        app.Step();
        EXPECT_TRUE(fader->IsRunning());
        app.Quit(0);
    });
    EXPECT_EQ(log.front(), "source 100 captured");
}

TEST_F(SceneFaderTest, StopShowsTheNewSceneFromTheNextFrameAndEndsTheTransition) {
    bool destroyed = false;
    h.Run([&](ScriptedApp& app) {
        ref_ptr<GLibSpriteBox> scene = h.Scene(app, kRedBox);
        PrepareFade();
        ASSERT_EQ(scene->SetColor(kBlueBox), kGOk);
        StartFader(new RecordingFade(&log, &destroyed), 1000);
        app.Step();
        app.Step();
        log.push_back("shows " + h.Shown());
        EndFade();
        log.push_back("shows " + h.Shown());
        EXPECT_FALSE(h.Fader(app)->IsRunning());
        app.Quit(0);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"source 1000 captured", "progress 20", "images", "progress 0", "draw",
                                             "shows green", "progress 0", "draw", "end", "shows blue"}));
    // The fader let go of the transition with its effector.
    EXPECT_TRUE(destroyed);
}

TEST_F(SceneFaderTest, RunFaderWaitsUntilTheTransitionHasEnded) {
    uint32_t took = 0;
    h.Run([&](ScriptedApp& app) {
        ref_ptr<GLibSpriteBox> scene = h.Scene(app, kRedBox);
        PrepareFade();
        ASSERT_EQ(scene->SetColor(kBlueBox), kGOk);
        const uint32_t before = h.Now();
        RunFader(new RecordingFade(&log), 100);
        took = h.Now() - before;
        log.push_back("shows " + h.Shown());
        // Without a prepared capture the start and one more frame step are all there is.
        const uint32_t again = h.Now();
        RunFader(new RecordingFade(&log), 100);
        EXPECT_EQ(h.Now() - again, 40u);
        app.Quit(0);
    });
    EXPECT_EQ(log.back(), "shows blue");
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 1);
    // 20 ms frames: the frame before the start, the frames of phases 0 to 3 (whose time
    // the clock restarts at phases 2 and 3 do not count), 100 ms, the removal.
    EXPECT_EQ(took, 20u + 20u * 4 + 100u + 20u);
}

TEST_F(SceneFaderTest, AFaderReplacedWithTheSurfaceTakesItsCaptureOffTheScreen) {
    h.Run([&](ScriptedApp& app) {
        ref_ptr<GLibSpriteBox> scene = h.Scene(app, kRedBox);
        PrepareFade();
        ASSERT_EQ(scene->SetColor(kBlueBox), kGOk);
        app.Step();
        log.push_back("frozen " + h.Shown());
        ASSERT_EQ(app.GetDisplay()->SetSurfaceSize(800, 600, 16), kGOk);
        app.Step();
        app.Step();
        log.push_back("replaced " + h.Shown());
        app.Quit(0);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"frozen red", "replaced blue"}));
}

TEST_F(SceneFaderTest, TheQuitExceptionThroughAFadeLetsGoOfTheEffectorAndItsPictures) {
    bool destroyed = false;
    bool runningAfterQuit = true;
    ref_ptr<EfSceneFaderPlugin> plugin;
    h.Run([&](ScriptedApp& app) {
        ref_ptr<GLibSpriteBox> scene = h.Scene(app, kRedBox);
        PrepareFade();
        GLibSceneFader* fader = h.Fader(app);
        plugin = ref_ptr<EfSceneFaderPlugin>(fader->GetEffectorPlugin());
        // The quit comes while the captured picture is still held (phase 1).
        h.Close(h.Now() + 40);
        try {
            RunFader(new RecordingFade(&log, &destroyed), 1000);
        } catch (...) {
            runningAfterQuit = fader->IsRunning();
            throw;
        }
    });
    EXPECT_FALSE(runningAfterQuit);
    // The application's exit took the effector off the tree: the captured picture went,
    // the transition ended and, held by nothing, was released.
    EXPECT_EQ(plugin->GetCapturedImage(), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 1);
    plugin.Release();
    EXPECT_TRUE(destroyed);
}

TEST(SceneTransitions, EachReportsTheLayerFlagsItIsDrawnWith) {
    GLibSpriteEffector effector;
    SfZoomFade::Placement none;
    const std::pair<IGFaderPlugin*, int32_t> transitions[] = {
        {new SfCrossFade(kEaseSineInOut), 0xE001}, {new SfShadingOffFade(0, false), 0x3001},
        {new SfPanelFade(0), 0x3001},               {new SfZoomFade(none, none, 0), 0x3001},
        {new SfRotateFade(0, 1.0f), 0x3001},
    };
    for (const auto& [transition, flags] : transitions) {
        const ref_ptr<IGFaderPlugin> held(transition);
        EXPECT_EQ(transition->GetFlags(), flags);
    }
    // The effector's own plug-in copies what changes below.
    EXPECT_EQ(effector.GetPlugin()->GetFlags(), 0xC001);
}

}  // namespace
