#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "runtime/testing/app_harness.h"
#include "scenario/glib_scenario.h"
#include "scenario/recording_director.h"

// A scenario player inside a running headless application: the test platform and the
// runtime's services, sound on a sink nobody hears, and a game folder of the test's own
// (the current folder) with a one-sheet story. The player is started as the game starts
// it, inside the application's main routine.
class AppScenarioTest : public ::testing::Test {
protected:
    AppScenarioTest();
    ~AppScenarioTest() override;

    // Runs the application: the player is initialised on the story, then main runs, then
    // the player is let go while the application's services still live.
    void Run(const std::function<void(runtime_testing::ScriptedApp&)>& main);
    // Frames until the application is in the foreground long enough for keys to count.
    void Activate(runtime_testing::ScriptedApp& app);
    // Frames for that much game time.
    void Wait(runtime_testing::ScriptedApp& app, uint32_t ms);
    // Writes scenario/<name> from inline UTF-8 text, as authors' tools save it.
    void WriteTable(const std::string& name, const std::string& utf8);
    IGCDBNode* Config() { return player->GetGlobalCDB()->GetOrCreateNode("config"); }

    runtime_testing::AppHarness h;
    std::string gameFolder;
    ref_ptr<IGCDBNode> system;
    ref_ptr<GLibScenario> player;
    ref_ptr<RecordingDirector> director;

private:
    std::string previousFolder_;
};
