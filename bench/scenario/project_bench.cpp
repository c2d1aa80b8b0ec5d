/*
 * Measures loading and running a generated scenario project. The first benchmark to run builds the
 * project once in a temporary folder and makes that the current folder; both benchmarks then use
 * it for the rest of the process. One creates a new player in each iteration, the other loads a
 * single player before timing and restarts it for each pass. The folder object also owns the
 * global interface manager, so it has to exist before a player is made.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/buffer.h"
#include "foundation/cdb_node.h"
#include "foundation/class_guids.h"
#include "foundation/error_report.h"
#include "foundation/glib_factory.h"
#include "foundation/glib_interface_mng.h"
#include "foundation/glib_stream_mng.h"
#include "foundation/sjis.h"
#include "platform/testing/temp_folder.h"
#include "scenario/glib_scenario.h"
#include "scenario/recording_director.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSheets = 5;
constexpr int kRowsPerSheet = 4000;

// Text is composed with bare newlines and stored as Shift-JIS with CR LF endings. Binary mode
// keeps the stream from translating those endings again. Text that cannot be converted leaves an
// empty file.
void WriteSheetFile(const fs::path& path, const std::string& utf8) {
    std::string crlf;
    crlf.reserve(utf8.size() + utf8.size() / 16);
    for (char c : utf8) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::ofstream(path, std::ios::binary) << Utf8ToSjis(crlf).value_or(std::string());
}

// Five story sheets of 4,000 rows each (pages with continuation rows, small labels,
// flag commands and a gosub into a helper), chained by "$go", and every data table.
void WriteProject(const fs::path& scenario) {
    fs::create_directories(scenario);
    WriteSheetFile(scenario / "_project.csv", "%filename%,%macro%\nsheet0,\nsheet1,\nsheet2,\nsheet3,\nsheet4,t\n");
    WriteSheetFile(scenario / "_variable.csv", "%name%,%type%,%default%\ncounter,l,0\nvisits,g,0\n");
    WriteSheetFile(scenario / "_define.csv", "%name%,%replace%\nhero,太郎\n");
    WriteSheetFile(scenario / "_chapter.csv", "%label%,%title%\nsheet0,第一章\n");
    std::string cg = "%no%,%filename%,%thumbnail%,%defzoom%\n";
    std::string bg = "%no%,%filename%\n";
    std::string music = "%no%,%filename%,%volume%,%loop%\n";
    std::string event = "%no%,%label%,%cg%\n";
    // Every event points at sheet0 and at the picture with its own number.
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        cg += n + ",ev" + n + ",tn" + n + ",1.0\n";
        bg += n + ",bg" + n + "\n";
        music += n + ",bgm" + n + ",-100,TRUE\n";
        event += n + ",sheet0,"+ n + "\n";
    }
    WriteSheetFile(scenario / "_cg.csv", cg);
    WriteSheetFile(scenario / "_bg.csv", bg);
    WriteSheetFile(scenario / "_music.csv", music);
    WriteSheetFile(scenario / "_event.csv", event);
    WriteSheetFile(scenario / "_stand.csv",
                   "%sys%,%char_id%,%stx%,%cloth_id%,%fb%,%fe%\n%face_no%,,,,1,2\n"
                   "%def_begin%,hana,hana.stx,school,1,2\n%def_end%,ken,ken.stx,casual,@,@\n");

    for (int s = 0; s < kSheets; ++s) {
        std::string text = "%line%,%seq%,%name%,%text%\n";
        int line = 1;
        const auto next = [&line] { return std::to_string(line++); };
        text += next() + ",@sheet" + std::to_string(s) + ",,\n";
        int row = 2;
        // The heading takes one of the 4,000 lines and the sheet's label is row 1. An ordinary
        // sheet fills rows 2 to 3998 here and puts its jump in row 3999; the last sheet stops
        // after 3995, leaving four rows for the exit and the helper.
        const int last = s + 1 < kSheets ? kRowsPerSheet - 1 : kRowsPerSheet - 4;
        while (row < last) {
            // The order of these tests decides overlaps: row 300 is a label, row 15 a flag command
            // and row 507 a gosub, though all three divide by 3.
            if (row % 100 == 0) {
                text += next() + ",*part" + std::to_string(row) + ",,\n";
            } else if (row % 10 == 5) {
                text += next() + ",\"$fadd counter, 1\",,\n";
            } else if (row % 500 == 7) {
                text += next() + ",\"$gosub helper, back" + std::to_string(row) + "\",,\n";
                text += next() + ",*back" + std::to_string(row) + ",,\n";
                // The call and its return label are two rows, so the count moves twice; otherwise
                // the sheet would outgrow its 4,000 lines.
                ++row;
            } else if (row % 3 == 0) {
                // A continuation row has an arrow in place of a number, so numbers fall behind
                // rows: row 2 is numbered 2, row 3 has none, row 4 is numbered 3.
                text += "↓,,,そして<!hero>は歩いた。\n";
            } else {
                const std::string n = next();
                text += n + ",,花子,これは" + n + "行目の文章です。\n";
            }
            ++row;
        }
        if (s + 1 < kSheets) {
            text += next() + ",$go sheet" + std::to_string(s + 1) + ",,\n";
        } else {
            // The subroutine every sheet calls lives after the story's end.
            text += next() + ",$exit end,,\n";
            text += next() + ",&helper,,\n" + next() + ",,花子,手伝うよ。\n" + next() + ",$return,,\n";
        }
        WriteSheetFile(scenario / ("sheet" + std::to_string(s) + ".csv"), text);
    }
}

// The generated project in a folder of its own, which becomes the current folder.
class ProjectFolder {
public:
    ProjectFolder() {
        if (folder_.Path().empty()) std::abort();
        WriteProject(fs::path(folder_.Path()) / "scenario");
        fs::current_path(folder_.Path());
        if (GFailed(CreateInterfaceMng())) std::abort();
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibBuffer, new GLibFactory<GLibBuffer>);  // infallible
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibCDBNode, new GLibFactory<GLibCDBNode>);  // infallible
        (void)GetInterfaceMng()->RegisterFactory(kClassGLibStreamMng, new GLibFactory<GLibStreamMng>);  // infallible
        // Reports go to stderr as UTF-8, or as the raw bytes if they do not convert.
        SetMessageBoxHandler([](const std::string& text, const std::string&, MessageBoxKind) {
            std::fprintf(stderr, "unexpected report: %s\n", SjisToUtf8(text).value_or(text).c_str());
            return true;
        });
    }
    // This body runs before folder_ is destroyed, so the process has left the folder by then. The
    // error_code overload keeps a failed change from throwing out of a destructor.
    ~ProjectFolder() {
        DestroyInterfaceMng();
        std::error_code error;
        fs::current_path(fs::path(folder_.Path()).parent_path(), error);
    }

private:
    platform::TempFolder folder_{"brovel-bench"};
};

// The local static is built on the first call, so repeated runs of a benchmark function do not
// write the files again. Callers call this ahead of their timed loop.
ProjectFolder& Project() {
    static ProjectFolder project;
    return project;
}

// Hands the system node back through the parameter. Callers declare it before the player, so the
// player is released first.
ref_ptr<GLibScenario> LoadPlayer(ref_ptr<IGCDBNode>& system) {
    system = ref_ptr<IGCDBNode>(new GLibCDBNode());
    ref_ptr<GLibScenario> player(new GLibScenario());
    if (GFailed(player->Init(system.Get(), true))) std::abort();
    return player;
}

void BM_LoadProject(benchmark::State& state) {
    Project();
    // Both objects die inside the iteration, so their teardown is timed too.
    for (auto _ : state) {
        ref_ptr<IGCDBNode> system;
        ref_ptr<GLibScenario> player = LoadPlayer(system);
        benchmark::DoNotOptimize(player->GetLabels().size());
    }
    state.counters["rows"] = kSheets * kRowsPerSheet;
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

// Rows walked: every row the runner visits, counted from the frames it passes.
void BM_WalkProject(benchmark::State& state) {
    Project();
    ref_ptr<IGCDBNode> system;
    ref_ptr<GLibScenario> player = LoadPlayer(system);
    int64_t rows = 0;
    size_t pages = 0;
    for (auto _ : state) {
        ref_ptr<RecordingDirector> director(new RecordingDirector());
        if (GFailed(player->Restart("sheet0")) || GFailed(player->Run(director.Get()))) {
            state.SkipWithError("the project does not run");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        pages = director->pages.size();
        // Adds the generated size, 5 × 4,000 = 20,000 lines with headings, for each completed
        // pass.
        rows += kSheets * kRowsPerSheet;
    }
    state.SetItemsProcessed(rows);
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["rows_per_second"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkProject)->Unit(benchmark::kMillisecond);

}  // namespace
