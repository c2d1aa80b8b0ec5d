#pragma once
// A scenario player without sheets, initialised and restarted, for the game's interface
// tests: its databases, flags and requests are all that the menus and the toolbar use.
#include <gtest/gtest.h>

#include "foundation/cdb_node.h"
#include "scenario/glib_scenario.h"

namespace game_ui_test {

inline ref_ptr<GLibScenario> NewPlayer() {
    ref_ptr<IGCDBNode> system(new GLibCDBNode());
    EXPECT_EQ(system->GetStringData("app/name")->SetString("brovel test"), kGOk);
    ref_ptr<GLibScenario> player(new GLibScenario());
    EXPECT_EQ(player->Init(system.Get(), false), kGOk);
    EXPECT_EQ(player->Restart(nullptr), kGOk);
    return player;
}

}  // namespace game_ui_test
