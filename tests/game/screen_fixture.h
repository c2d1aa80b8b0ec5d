#pragma once
// The game's screens run in the headless application as the widgets do, with the screen
// transitions, a scenario player, pictures handed to the image manager under the paths
// the screens load, and a script job that acts from inside the screens' modal loops.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/glib_if_singleton.h"
#include "imaging/ig_bg_mng.h"
#include "platform/testing/temp_folder.h"
#include "runtime/scene_fader_maker.h"
#include "scenario/glib_scenario.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene/transitions/glib_scene_fader.h"
#include "tests/scene/widget_fixture.h"

namespace screen_test {

// A job that calls its function in every frame's update.
class FrameScript : public GLibJob {
public:
    explicit FrameScript(std::function<void()> step) : step_(std::move(step)) {}
    void Process() override {
        if (step_) step_();
    }
    // No more calls: the function's captures may be gone.
    void Stop() { step_ = nullptr; }

private:
    std::function<void()> step_;
};

class ScreenTest : public widget_test::WidgetTest {
protected:
    ScreenTest() {
        // The screens' logs go to the test's own folder.
        std::filesystem::current_path(folder_.Path());
        GetInterfaceMng()->RegisterFactory(kClassGLibSpriteEffector, new GLibFactory<GLibSpriteEffector>);
        SetSceneFaderMaker(&NewSceneFader);
    }
    ~ScreenTest() override {
        SetSceneFaderMaker(nullptr);
        std::filesystem::current_path(previous_);
    }

    // Runs the body in the application with frames of that many milliseconds, once its
    // keys are live; the player lives for the run.
    void PlayScreen(uint32_t frameMs, const std::function<void()>& body) {
        Play([&] {
            app_->SetFramePeriods(frameMs, frameMs);
            ref_ptr<IGCDBNode> system(new GLibCDBNode());
            system->GetStringData("app/name")->SetString("brovel test");
            player = ref_ptr<GLibScenario>(new GLibScenario());
            EXPECT_EQ(player->Init(system.Get(), false), kGOk);
            // Also when the body is left by the quit exception.
            const struct Cleanup {
                ScreenTest& test;
                ~Cleanup() {
                    if (test.script) test.script->Stop();
                    test.script.Release();
                    test.player->Uninit();
                    test.player.Release();
                }
            } cleanup{*this};
            body();
        });
    }
    // What the image manager hands out for the path from now on.
    static void Picture(const char* path, IGBg* image) {
        IGBgMng* pictures = GLibIfSingleton<IGBgMng>::GetInstance(kInstanceBgMng);
        ASSERT_NE(pictures, nullptr);
        ASSERT_EQ(pictures->AddToCache(path, image, 1), kGOk);
    }
    // Calls step in every frame from the top of the root job, in place of the step before.
    void EachFrame(std::function<void()> step) {
        if (script) {
            script->Stop();
            script->Detach();
        }
        script = ref_ptr<FrameScript>(new FrameScript(std::move(step)));
        Root()->AddChild(script.Get(), INT_MAX);
    }
    // The root job's children of a type, in key order.
    template <class T>
    std::vector<T*> RootChildren() {
        std::vector<T*> found;
        GLibJob::ChildEnum* children = Root()->BeginChildren();
        while (GLibJob* child = Root()->NextChild(children))
            if (T* match = dynamic_cast<T*>(child)) found.push_back(match);
        Root()->EndChildren(children);
        return found;
    }
public:
    // Input scripted for the next frame.
    void ClickAt(int32_t x, int32_t y) {
        h.MoveMouse(x, y);
        h.Button(platform::InputEvent::kLeft, true, h.Now());
        h.Button(platform::InputEvent::kLeft, false, h.Now());
    }
    void PressKey(uint8_t vk) {
        h.Key(vk, true, h.Now());
        h.Key(vk, false, h.Now() + 1);
    }

protected:
    ref_ptr<GLibScenario> player;
    ref_ptr<FrameScript> script;

private:
    platform::TempFolder folder_{"brovel-screen"};
    std::filesystem::path previous_ = std::filesystem::current_path();
};

}  // namespace screen_test
