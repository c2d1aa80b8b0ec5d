// Frame steps of the real player, director and all: the bot's run of the demo game from a
// first start through ミオ's ending (tests/bot/scripts/ending_mio.bot), each step timed.
// The steps are sorted by what the screen shows: the scene fader (a transition, a rule
// cross fade among them), a shake (chapter 3's continual shake of the background), and the
// ripple (which runs together with that shake). Counters: the median, 99th percentile and
// worst step of each kind in microseconds, and of every step after the first page. Aims:
// each effect step under 1 ms, the 99th percentile under 2 ms, no step over 8 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game_run.h"
#include "director/effects/effect_shake_layer.h"
#include "director/effects/effect_yugami.h"
#include "foundation/random_seed.h"
#include "game/app_class.h"
#include "game/program_run.h"
#include "runtime/glib_root_job.h"
#include "scene/sprites/glib_sprite_effector.h"
#include "scene/transitions/ef_scene_fader_plugin.h"
#include "tools/bot/bot_driver.h"
#include "tools/bot/bot_platform.h"

namespace {

namespace fs = std::filesystem;

enum Shown : uint32_t { kFader = 1, kShake = 2, kRipple = 4 };

uint32_t EffectsUnder(GLibJob* job) {
    uint32_t shown = 0;
    if (dynamic_cast<Effect_ShakeLayer*>(job)) shown |= kShake;
    if (dynamic_cast<Effect_Yugami*>(job)) shown |= kRipple;
    if (auto* effector = dynamic_cast<GLibSpriteEffector*>(job))
        if (dynamic_cast<EfSceneFaderPlugin*>(effector->GetPlugin())) shown |= kFader;
    GLibJob::ChildEnum* children = job->BeginChildren();
    while (GLibJob* child = job->NextChild(children)) shown |= EffectsUnder(child);
    job->EndChildren(children);
    return shown;
}

struct TimedStep {
    double us;
    uint32_t shown;
};

// The game's application with the script driver after each step, as the bot runs it, and
// a stopwatch around each step. The tree is looked at outside the timed part.
class TimedBotApp final : public AppClass {
public:
    TimedBotApp(BotDriver& driver, std::vector<TimedStep>& steps) : driver_(driver), steps_(steps) {}

    [[nodiscard]] GResult Init() override {
        const GResult result = AppClass::Init();
        driver_.OnWindowMade();
        return result;
    }
    void Step() override {
        const auto start = std::chrono::steady_clock::now();
        AppClass::Step();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        steps_.push_back({took.count(), EffectsUnder(GetRootJob())});
        driver_.AfterStep(*this);
    }

private:
    BotDriver& driver_;
    std::vector<TimedStep>& steps_;
};

std::vector<BotCommand> EndingScript() {
    std::ifstream file(fs::path(BROVEL_SOURCE_DIR) / "tests/bot/scripts/ending_mio.bot");
    std::stringstream text;
    text << file.rdbuf();
    return bench_game::ScriptCommands(text.str());
}

void Report(benchmark::State& state, const std::string& name, std::vector<double> times) {
    state.counters[name + "_steps"] = double(times.size());
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters[name + "_median_us"] = times[times.size() / 2];
    state.counters[name + "_p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters[name + "_max_us"] = times.back();
}

void BM_EndingRunSteps(benchmark::State& state) {
    char pattern[] = "/tmp/brovel-frames.XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    const fs::path game = bench_game::CopyGame(folder);
    const fs::path before = fs::current_path();
    std::vector<TimedStep> steps;
    for (auto _ : state) {
        fs::current_path(game);
        SetFixedRandomSeeds(1);
        platform::BotPlatform platform;
        BotDriver driver(platform, EndingScript(), folder.string());
        RunProgram([&] { return ref_ptr<AppClass>(new TimedBotApp(driver, steps)); }, std::string());
        fs::current_path(before);
    }
    fs::remove_all(folder);

    // The first page's steps load the game's pictures and fonts for the first time.
    constexpr size_t kFirstPageSteps = 60;
    std::vector<double> all, fader, shake, ripple;
    for (size_t i = kFirstPageSteps; i < steps.size(); ++i) {
        const TimedStep& step = steps[i];
        all.push_back(step.us);
        if (step.shown & kRipple) ripple.push_back(step.us);
        else if (step.shown & kShake) shake.push_back(step.us);
        if (step.shown & kFader) fader.push_back(step.us);
    }
    Report(state, "all", all);
    Report(state, "fader", fader);
    Report(state, "shake", shake);
    Report(state, "ripple_shake", ripple);
}
BENCHMARK(BM_EndingRunSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
