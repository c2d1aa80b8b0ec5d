// Any bytes as a story: a sheet run from its start through its commands, tags, flags,
// conditions, macros, menus and data tables. The input holds, separated by zero bytes,
// the sheet, a macro sheet and the tables "_define.csv", "_variable.csv" and
// "_stand.csv". The director answers pages and menus within a budget of steps, so that a
// story that never ends still ends here; a story may fail, but never the program.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "foundation/glib_stream_mng.h"
#include "foundation/mem_stream.h"
#include "fuzz_folder.h"
#include "fuzz_manager.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/recording_director.h"

namespace {

constexpr const char* kTables[] = {"_define.csv", "_variable.csv", "_stand.csv"};
constexpr int kStepBudget = 400;

struct OutOfSteps {};

// Pages go on, menus take their first item that can be taken, game commands go on; each
// of these and every label entered costs a step.
class BoundedDirector : public RecordingDirector {
public:
    BoundedDirector() {
        onShowPage = [this](RecordingDirector&) { return Step(); };
        onGameCommand = [this](RecordingDirector&, IGCDBNode*) { return Step(); };
        onMenu = [this](RecordingDirector&, IGCDBNode* menu) { return Choose(menu); };
    }
    [[nodiscard]] GResult OnEnterLabel(const char*) override {
        // Labels are not kept: a loop through labels would keep every one.
        if (++steps_ > kStepBudget) throw OutOfSteps{};
        return kGOk;
    }

private:
    GLIB_SC_SEQ_RESULT Step() { return ++steps_ > kStepBudget ? GLIB_SC_SEQ_EXIT : GLIB_SC_SEQ_CONTINUE; }
    GLIB_SC_SEQ_RESULT Choose(IGCDBNode* menu) {
        if (Step() == GLIB_SC_SEQ_EXIT) return GLIB_SC_SEQ_EXIT;
        IGCDBData* data = menu->FindData("menu_info/order");
        auto* order = data && data->GetType() == kCDBLongArray ? static_cast<IGCDBDataLongArray*>(data) : nullptr;
        for (uint32_t i = 0; order && i < order->GetCount(); ++i) {
            const int32_t id = order->GetAt(int32_t(i));
            if (FindCDBLong(menu, FormatToString("menu_item/%d/show", id).c_str()) != 1) continue;
            (void)menu->GetLongData("result/id")->SetValue(id);  // infallible
            return GLIB_SC_SEQ_CONTINUE;
        }
        return GLIB_SC_SEQ_EXIT;
    }

    int steps_ = 0;
};

std::vector<std::string> Fields(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && fields.size() < count) {
            fields.emplace_back();
        } else {
            fields.back() += char(data[i]);
        }
    }
    fields.resize(count);
    return fields;
}

ref_ptr<IGStream> StreamOf(const std::string& bytes) {
    ref_ptr<GLibMemStream> stream(new GLibMemStream());
    stream->Write(bytes.data(), uint32_t(bytes.size()));
    stream->Seek(0);
    return ref_ptr<IGStream>(stream.Get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        EnsureFuzzManager();
        if (GFailed(GetInterfaceMng()->RegisterFactory(kClassGLibStreamMng, new GLibFactory<GLibStreamMng>)))
            std::abort();
        std::filesystem::create_directories(FuzzFolder() + "/scenario");
        return true;
    }();
    if (!ready) std::abort();
    const std::vector<std::string> fields = Fields(data, size, 2 + std::size(kTables));
    for (size_t i = 0; i < std::size(kTables); ++i) {
        const std::string name = std::string("scenario/") + kTables[i];
        WriteFuzzFile(name.c_str(), reinterpret_cast<const uint8_t*>(fields[2 + i].data()), fields[2 + i].size());
    }

    ref_ptr<IGCDBNode> system(new GLibCDBNode());
    ref_ptr<GLibScenario> player(new GLibScenario());
    ref_ptr<GLibMemStream> log(new GLibMemStream());
    player->SetErrorLog(log.Get(), false);
    ref_ptr<BoundedDirector> director(new BoundedDirector());
    // The tables are read from the game's folder, the current one, while the player starts;
    // the fuzzer's own paths are relative to the folder it was started in.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(FuzzFolder());
    const GResult initialised = player->Init(system.Get(), false);
    std::filesystem::current_path(started);
    if (GFailed(initialised)) return 0;
    (void)player->AppendFile(StreamOf(fields[1]).Get(), "macros");
    if (GFailed(player->AppendFile(StreamOf(fields[0]).Get(), "s"))) return 0;
    (void)player->Restart(nullptr);
    if (GFailed(player->JumpToSheetRow("s", 1))) return 0;
    try {
        (void)player->Run(director.Get());
    } catch (const OutOfSteps&) {
    }
    (void)player->Uninit();
    return 0;
}
