/*
 * Builds the world an application-level scenario test runs in and takes it down again. The
 * constructor registers the class factories, puts in a driven audio sink, makes a temporary game
 * folder the current one, writes a minimal story there and only then creates the player. Run
 * initialises that player inside the application's main routine, and the test body steps frames
 * from there. The current folder belongs to the whole process, so the destructor has to restore
 * it.
 */
#include "tests/scenario/app_scenario_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/buffer.h"
#include "foundation/cdb_data.h"
#include "foundation/glib_if_cash.h"
#include "foundation/glib_stream_mng.h"
#include "foundation/scope_exit.h"
#include "platform/audio_driven_sink.h"
#include "platform/audio_sink.h"
#include "runtime/sound/glib_music_mng.h"
#include "runtime/sound/glib_pcm_decorder.h"
#include "runtime/sound/glib_pcm_device.h"
#include "runtime/sound/glib_se_mng.h"
#include "tests/scenario/scenario_fixture.h"
#include "tests/support/input_live.h"

namespace fs = std::filesystem;

AppScenarioTest::AppScenarioTest() {
    IGInterfaceMng* mng = GetInterfaceMng();
    EXPECT_EQ(mng->RegisterFactory(kClassGLibBuffer, new GLibFactory<GLibBuffer>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibStreamMng, new GLibFactory<GLibStreamMng>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibIfCash, new GLibFactory<GLibIfCash>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibPcmDecorder, new GLibFactory<GLibPcmDecorder>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibPcmDevice, new GLibFactory<GLibPcmDevice>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibMusicMng, new GLibFactory<GLibMusicMng>), kGOk);
    EXPECT_EQ(mng->RegisterFactory(kClassGLibSeMng, new GLibFactory<GLibSeMng>), kGOk);
    h.platform.audioSinks = [] { return std::make_unique<platform::DrivenAudioSink>(); };

    std::string pattern = (fs::temp_directory_path() / "brovel-app-scenario-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in pattern, so the path is copied only after
    // it succeeds.
    if (mkdtemp(pattern.data())) gameFolder = pattern;
    fs::create_directories(gameFolder + "/scenario");
    previousFolder_ = fs::current_path().string();
    fs::current_path(gameFolder);
    // WriteTable does not create folders, so the scenario folder must exist by now.
    WriteTable("_project.csv", "%filename%,%macro%\nmain,\n");
    WriteTable("main.csv", "%line%,%seq%,%text%\n10,@start,\n20,,はじめ。\n");

    system = ref_ptr<IGCDBNode>(new GLibCDBNode());
    player = ref_ptr<GLibScenario>(new GLibScenario());
    director = ref_ptr<RecordingDirector>(new RecordingDirector());
}

AppScenarioTest::~AppScenarioTest() {
    player.Release();
    director.Release();
    system.Release();
    // The error_code overloads keep a failing file operation from throwing out of the destructor.
    // The current folder is changed back before the game folder under it is removed.
    std::error_code error;
    fs::current_path(previousFolder_, error);
    if (!gameFolder.empty()) fs::remove_all(gameFolder, error);
}

void AppScenarioTest::Run(const std::function<void(runtime_testing::ScriptedApp&)>& main) {
    h.Run([&](runtime_testing::ScriptedApp& app) {
        // Declared before Init, so Uninit also runs when the assertion below returns early from
        // this lambda; main is not called in that case.
        const ScopeExit done([&] { (void)player->Uninit(); });  // teardown
        ASSERT_EQ(player->Init(system.Get(), true), kGOk);
        main(app);
    });
}

void AppScenarioTest::Activate(runtime_testing::ScriptedApp& app) { brovel_test::MakeInputLive(h, app); }

void AppScenarioTest::Wait(runtime_testing::ScriptedApp& app, uint32_t ms) {
    // The signed difference lets the wait cross the wrap of the 32-bit clock: from 0xFFFFFFF0,
    // 0x20 ms ends at 0x10, and the difference is still 0x20. The time asked for must stay below
    // 2^31 ms.
    const uint32_t until = h.Now() + ms;
    while (static_cast<int32_t>(until - h.Now()) > 0) app.Step();
}

void AppScenarioTest::WriteTable(const std::string& name, const std::string& utf8) {
    std::ofstream out(gameFolder + "/scenario/" + name, std::ios::binary);
    const std::string bytes = ToSheetBytes(utf8);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}
