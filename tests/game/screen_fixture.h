#pragma once
// The game's screens run as its dialogs do (game_ui_fixture.h), with their own pictures,
// the screen transitions, a scenario player and frames of a chosen length: a screen that
// runs for minutes of game time takes few frames.
#include <gtest/gtest.h>

#include "foundation/cdb_node.h"
#include "scenario/glib_scenario.h"
#include "scene/transitions/glib_scene_fader.h"
#include "tests/game/game_ui_fixture.h"
#include "tests/scene/scene_fixture.h"

namespace screen_test {

class ScreenTest : public game_ui_test::GameUiTest, protected scene_test::ScenePictures {
protected:
    ScreenTest() {
        // Each test hands the image manager the pictures it needs.
        withPictures_ = false;
        RegisterSceneFaderFactory(GetInterfaceMng());
    }

    // Runs the body in the application with frames of that many milliseconds, once its
    // keys are live; the player lives for the run.
    void PlayScreen(uint32_t frameMs, const std::function<void()>& body) {
        Play([&] {
            app_->SetFramePeriods(frameMs, frameMs);
            ref_ptr<IGCDBNode> system(new GLibCDBNode());
            ASSERT_EQ(system->GetStringData("app/name")->SetString("brovel test"), kGOk);
            player = ref_ptr<GLibScenario>(new GLibScenario());
            EXPECT_EQ(player->Init(system.Get(), false), kGOk);
            body();
            ASSERT_EQ(player->Uninit(), kGOk);
            player.Release();
        });
    }

    ref_ptr<GLibScenario> player;
};

}  // namespace screen_test
