#pragma once
// The game's application run headless on the test platform inside a folder of its own
// that sees the demo game the build made: links to its archives and scenario folder and a
// copy of its settings file, so that each test may write saves and settings. Input is
// scripted on the game's clock: an action given for a time runs in the first frame at or
// after it, whatever loop of the game is stepping the frames then. Sound plays on the
// game's clock too: every frame the sink takes the samples of the time that passed, so
// voices last as long in game time on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "foundation/config_info.h"
#include "game/app_class.h"
#include "game/program_classes.h"
#include "kernels/kernel_library.h"
#include "platform/audio_driven_sink.h"
#include "platform/testing/temp_folder.h"
#include "platform/virtual_keys.h"
#include "runtime/testing/app_harness.h"
#include "tests/support/frame_limit.h"

namespace demo_app {

using Harness = runtime_testing::AppHarnessOf<AppClass>;
using App = Harness::Scripted;

class DemoAppTest : public ::testing::Test {
protected:
    DemoAppTest() {
        RegisterAdditionalKernels();
        const char* binary = std::getenv("BROVEL_BINARY_DIR");
        const std::filesystem::path game = std::filesystem::path(binary ? binary : ".") / "game";
        for (const char* name : {"pic.g2", "voice.g2", "music.g2", "se.g2", "arc2.g2", "arc3.g2", "scenario", "font"})
            std::filesystem::create_symlink(game / name, Path(name));
        std::filesystem::copy_file(game / "config.cfg", Path("config.cfg"));
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        RegisterBrovelClasses(GetInterfaceMng());
        h.platform.audioSinks = [this] {
            auto made = std::make_unique<platform::DrivenAudioSink>();
            sink_ = made.get();
            return made;
        };
    }
    ~DemoAppTest() override { std::filesystem::current_path(previous_); }

    std::filesystem::path Path(const char* name) const { return std::filesystem::path(folder_.Path()) / name; }
    // The demo's tables with a story of the test's own: the sheet "main" and, when given, the
    // macro sheet "macros".
    void UseOwnSheets(const char* mainSheet, const char* macroSheet = nullptr) {
        const std::filesystem::path demo = std::filesystem::read_symlink(Path("scenario"));
        std::filesystem::remove(Path("scenario"));
        std::filesystem::create_directory(Path("scenario"));
        for (const auto& entry : std::filesystem::directory_iterator(demo)) {
            const std::string name = entry.path().filename().string();
            if (name.front() == '_' && name != "_project.csv")
                std::filesystem::copy_file(entry.path(), Path("scenario") / name);
        }
        std::ofstream project(Path("scenario") / "_project.csv");
        project << "%filename%,%macro%\r\nmain,\r\n";
        if (macroSheet) project << "macros,TRUE\r\n";
        std::ofstream(Path("scenario") / "main.csv") << mainSheet;
        if (macroSheet) std::ofstream(Path("scenario") / "macros.csv") << macroSheet;
    }
    void SetSetting(const char* name, const char* value) { ASSERT_TRUE(ConfigInfo("config.cfg").SetString(name, value)) << name; }

    // Runs the body as the application's main routine once the window is active, at 50
    // frames a second of game time: what the tests look at is timed by the game's clock,
    // so fewer frames show the same and cost less.
    void Play(const std::function<void(App&)>& body) {
        h.Run([&](App& app) {
            app.SetFramePeriods(kFrameMs, kFrameMs);
            h.Focus(true, h.Now());
            brovel_test::StepUntil("the application never became active", [&] { return app.IsActive(); },
                                   [&] { app.Step(); });
            script_ = ref_ptr<ScriptJob>(new ScriptJob(*this));
            ASSERT_EQ(app.GetRootJob()->AddChild(script_.Get(), -1), kGOk);
            body(app);
            ASSERT_EQ(script_->Detach(), kGOk);
        });
    }

    // Actions at a time of the game's clock (h.Now()).
    void At(uint32_t ms, std::function<void()> action) { actions_.emplace(ms, std::move(action)); }
    void TapKeyAt(uint32_t ms, uint8_t vk) {
        At(ms, [this, vk] { h.Key(vk, true, h.Now()); });
        At(ms + 50, [this, vk] { h.Key(vk, false, h.Now()); });
    }
    // Moves the pointer to a client point, then clicks there.
    void ClickAt(uint32_t ms, int32_t x, int32_t y) {
        At(ms, [this, x, y] { h.MoveMouse(x, y); });
        At(ms + 50, [this] { h.Button(0, true, h.Now()); });
        At(ms + 100, [this] { h.Button(0, false, h.Now()); });
    }

    // The loudest sample the sound device gave out since the last call.
    int32_t TakeLoudest() { return std::exchange(loudest_, 0); }

    static constexpr uint32_t kFrameMs = 20;
    Harness h;

private:
    // Runs the actions that are due, every frame, before the game's jobs.
    class ScriptJob : public GLibJob {
    public:
        explicit ScriptJob(DemoAppTest& test) : test_(test) {}
        void Process() override {
            const uint32_t now = test_.h.Now();
            if (test_.sink_ && now > played_) {
                for (const int16_t sample : test_.sink_->Pull((now - played_) * platform::kAudioRate / 1000))
                    test_.loudest_ = std::max(test_.loudest_, std::abs(int32_t(sample)));
            }
            played_ = now;
            auto& actions = test_.actions_;
            while (!actions.empty() && actions.begin()->first <= test_.h.Now()) {
                const std::function<void()> action = std::move(actions.begin()->second);
                actions.erase(actions.begin());
                action();
            }
        }

    private:
        DemoAppTest& test_;
        uint32_t played_ = test_.h.Now();
    };

    platform::TempFolder folder_;
    std::filesystem::path previous_;
    std::multimap<uint32_t, std::function<void()>> actions_;
    ref_ptr<ScriptJob> script_;
    platform::DrivenAudioSink* sink_ = nullptr;
    int32_t loudest_ = 0;
};

}  // namespace demo_app
