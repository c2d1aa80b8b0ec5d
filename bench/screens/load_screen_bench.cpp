// The load screen over a save folder whose 40 numbered slots are all full, each save of an
// event picture, opened in the real player. Once it has settled: one frame step of the
// still screen (aim: under 100 µs whatever the screen shows), and the reading of one save
// for its slot.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "bench/game_run.h"
#include "foundation/cdb_node.h"
#include "foundation/random_seed.h"
#include "foundation/error_report.h"
#include "game/app_class.h"
#include "game/program_run.h"
#include "scenario/save_data_format.h"
#include "screens/save/read_save_entry.h"
#include "tools/bot/bot_driver.h"
#include "tools/bot/bot_platform.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kFullSlots = 40;
// Past the opening, the first page of a new game, then the load screen; the last wait
// runs while the frames are timed.
constexpr char kOpenLoadScreen[] = "wait 20000\nclick 640 305\nwait 4000\nkey F6\nwait 3000\nwait 1\n";

// A save as a numbered slot holds it, of a page showing the event picture 10.
void WriteFullSlot(const fs::path& path) {
    ref_ptr<IGCDBNode> info(new GLibCDBNode());
    (void)info->GetStringData("/chaptor/title")->SetString("Chapter one");  // infallible
    (void)info->GetStringData("page/text/text")->SetString("The lamp was lit long before the ship came in.");  // infallible
    (void)info->GetLongData("/page/plane/cg/no")->SetValue(10);  // infallible
    ref_ptr<IGCDBNode> state(new GLibCDBNode());
    (void)state->GetStringData("page/text/text")->SetString("The lamp was lit long before the ship came in.");  // infallible
    SaveThumbnail thumbnail;
    thumbnail.width = 128;
    thumbnail.height = 96;
    thumbnail.pixels.assign(size_t(thumbnail.width) * thumbnail.height * 4, 0x80);
    std::vector<uint8_t> bytes;
    if (GFailed(EncodeSaveData("Brovel", kSaveDefaultTitle, info.Get(), thumbnail, state.Get(), bytes))) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The game's application with full slots and the script driver after each step; once the
// script has opened the screen and let it settle, the timed part runs once.
class LoadScreenApp final : public AppClass {
public:
    using Timed = std::function<void(LoadScreenApp&)>;
    LoadScreenApp(BotDriver& driver, Timed timed) : driver_(driver), timed_(std::move(timed)) {}

    void StepOnly() { AppClass::Step(); }

    [[nodiscard]] GResult Init() override {
        const GResult result = AppClass::Init();
        // The saves are made with the engine's own streams, which exist from here on.
        fs::create_directories("save");
        for (int32_t slot = 1; slot <= kFullSlots; ++slot) WriteFullSlot(FormatToString("save/data%03d.sav", slot));
        driver_.OnWindowMade();
        return result;
    }
    void Step() override {
        if (timed_ && driver_.GetFirstLineNotRun() == 0) {
            timed_(*this);
            timed_ = nullptr;
        }
        AppClass::Step();
        driver_.AfterStep(*this);
    }

private:
    BotDriver& driver_;
    Timed timed_;
};

void RunOnLoadScreen(const LoadScreenApp::Timed& timed) {
    char pattern[] = "/tmp/brovel-load-screen.XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    const fs::path game = bench_game::CopyGame(folder);
    const fs::path before = fs::current_path();
    fs::current_path(game);
    SetFixedRandomSeeds(1);
    {
        platform::BotPlatform platform;
        BotDriver driver(platform, bench_game::ScriptCommands(kOpenLoadScreen), folder.string());
        RunProgram([&] { return ref_ptr<AppClass>(new LoadScreenApp(driver, timed)); }, std::string());
    }
    fs::current_path(before);
    fs::remove_all(folder);
}

void BM_LoadScreenStillFrame(benchmark::State& state) {
    RunOnLoadScreen([&](LoadScreenApp& app) {
        for (auto _ : state) app.StepOnly();
    });
}
BENCHMARK(BM_LoadScreenStillFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_ReadFullSlot(benchmark::State& state) {
    RunOnLoadScreen([&](LoadScreenApp& app) {
        AVGSaveDataInfo entry;
        entry.path = "save/data001.sav";
        for (auto _ : state) ReadSaveEntry(app.GetPlayer(), entry);
        if (!entry.valid) state.SkipWithError("the save was not read");
    });
}
BENCHMARK(BM_ReadFullSlot)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
