#pragma once
// The game director on a small story, headless: the test platform's application and
// clock, a player on a story written by the test, the message and choice windows' pictures
// in the image cache, and a job that lets a test act in every frame while the story runs.
#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <string>

#include "foundation/mem_stream.h"
#include "foundation/scope_exit.h"
#include "foundation/sjis.h"
#include "game/director/avg_director.h"
#include "game/program_classes.h"
#include "kernels/kernel_library.h"
#include "tests/game/game_ui_fixture.h"
#include "tests/game/windows/windows_fixture.h"
#include "tests/scenario/app_scenario_fixture.h"
#include "tests/scenario/scenario_fixture.h"

namespace avg_director_test {

using game_ui_test::TextOf;

class AvgDirectorTest : public AppScenarioTest {
protected:
    using FrameLimit = brovel_test::FrameLimit;

    AvgDirectorTest() {
        RegisterAdditionalKernels();
        RegisterBrovelClasses(GetInterfaceMng());
    }
    ~AvgDirectorTest() override {
        if (probe_) (void)probe_->Detach();  // teardown
        avg.Release();
    }

    // Runs main in the application with the game director started (and stopped after).
    void RunGame(const std::function<void(runtime_testing::ScriptedApp&)>& main) {
        Run([&](runtime_testing::ScriptedApp& app) {
            player->SetErrorLog(log_.Get(), false);
            windows_test::CacheWindowPictures();
            // Made in the run, where its timers have the game's clock.
            avg = makeDirector ? makeDirector() : ref_ptr<AvgDirector>(new AvgDirector(player.Get()));
            ASSERT_EQ(avg->Start(), kGOk);
            const ScopeExit stop([&] {
                if (probe_) (void)probe_->Detach();  // teardown
                ASSERT_EQ(avg->Stop(), kGOk);
            });
            Activate(app);
            main(app);
        });
    }
    // Plays the story from the label with the game director.
    [[nodiscard]] GResult Play(const char* label = "start") {
        if (const GResult restarted = player->Restart(label); GFailed(restarted)) return restarted;
        return player->Run(avg.Get());
    }
    // The step runs in every frame from now on, also inside the director's waits, within the
    // limit's frames (see FrameProbe).
    void EveryFrame(FrameLimit limit, std::function<void()> step) {
        if (probe_) {
            ASSERT_EQ(probe_->Detach(), kGOk);
        }
        probe_ = ref_ptr<game_ui_test::FrameProbe>(new game_ui_test::FrameProbe(std::move(limit), std::move(step)));
        ASSERT_EQ(h.app->GetRootJob()->AddChild(probe_.Get(), std::numeric_limits<int32_t>::max()), kGOk);
    }
    void EveryFrame(std::function<void()> step, std::source_location where = std::source_location::current()) {
        EveryFrame(game_ui_test::FrameProbe::Unnamed(where), std::move(step));
    }
    // The script error log so far, in UTF-8.
    std::string ErrorLog() {
        std::string text(log_->GetSize(), '\0');
        log_->Seek(0);
        log_->Read(text.data(), uint32_t(text.size()));
        return ::Utf8(text);
    }
    static std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value(); }

    // The director that RunGame starts: a plain AvgDirector unless set.
    std::function<ref_ptr<AvgDirector>()> makeDirector;
    ref_ptr<AvgDirector> avg;

private:
    ref_ptr<GLibMemStream> log_{new GLibMemStream};
    ref_ptr<game_ui_test::FrameProbe> probe_;
};

}  // namespace avg_director_test
