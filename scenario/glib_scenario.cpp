/*
 * Brings the player's state up, resets it between runs and takes it down. Init applies the folder
 * settings, loads the tables, then builds the global node and the variables, and opens the sheets
 * last if asked. Restart renews only what belongs to a run, so sheets, labels and global data
 * stay. Uninit writes the global save before it lets the nodes go. The rest keeps a stream waiting
 * to be loaded and evaluates command tokens.
 */
#include "scenario/glib_scenario.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/cdb_data.h"
#include "foundation/class_guids.h"
#include "foundation/create_instance.h"
#include "foundation/sjis.h"
#include "foundation/trailing_separator.h"
#include "scenario/save_folder.h"
#include "runtime/glib_root_job.h"
#include "scenario/cdb_read.h"
#include "scenario/config_settings.h"
#include "scenario/glib_scenario_observe_job.h"
#include "scenario/plain_number.h"
#include "scenario/scenario_frame_pump.h"
#include "scenario/scenario_streams.h"

namespace {

bool IsExistingFolder(const std::string& enginePath) {
    const std::string native = NativeEnginePath(enginePath);
    std::error_code error;
    // The error_code overload makes a missing or unreadable path count as false instead of
    // throwing.
    return !native.empty() && std::filesystem::is_directory(native, error);
}

}  // namespace

// The page record exists from the start, so that nothing run before Init meets a
// missing page node.
GLibScenario::GLibScenario() { page_.ResetDefaults(); }

// Uninit detaches the job but keeps observeJob_, and returns at once when Init never finished, so
// the job is told here to forget this object.
GLibScenario::~GLibScenario() {
    (void)Uninit();  // teardown
    // The root job may still hold the job for a frame.
    if (observeJob_) static_cast<ObserveJob*>(observeJob_.Get())->Forget();
}

GResult GLibScenario::Init(IGCDBNode* system, bool openSheets) {
    // Labels go with the sheets they point into: numbers start again from 0.
    sheets_.clear();
    labels_.clear();
    nextSheetNumber_ = 0;
    system_ = ref_ptr<IGCDBNode>(system);

    if (system_) {
        IGCDBNode* folders = system_->GetOrCreateNode("folder");
        CDBDataIterator* it = folders->FirstData();
        while (IGCDBData* item = folders->NextData(it)) {
            if (item->GetType() != kCDBString) continue;
            std::string folder = static_cast<IGCDBDataString*>(item)->GetString();
            EnsureTrailingSeparator(folder);
            SetStreamFolder(item->GetName(), folder.c_str());
        }
        (void)folders->FreeDataIterator(it);  // infallible
        (void)system_->GetLongData("avg/skip_to_menu/enable")->SetValue(1);  // infallible
        (void)system_->GetLongData("avg/auto_play/enable")->SetValue(1);  // infallible
    }
    SetSaveFolder();
    page_.ResetDefaults();
    StartObserveJob();

    const GResult tables = LoadTables();
    // On a first Init that fails here initialised_ is still false, so a later Uninit does nothing
    // and writes no global save.
    if (GFailed(tables)) return tables;
    (void)SetupHistory(200, SaveSnapshot::kDefaultHistoryCount);  // infallible
    // Has to follow LoadTables, because the declared global variables are read from table_.
    SetDefaultConfig();
    (void)InitVariables();  // infallible
    (void)SetKeyConfig();  // infallible
    if (openSheets) (void)OpenProjectSheets(false);  // best-effort
    initialised_ = true;
    return kGOk;
}

void GLibScenario::SetSaveFolder() {
    saveFolder_ = FindCDBString(system_.Get(), "savestream/path");
    if (!IsExistingFolder(saveFolder_)) {
        // An empty saveFolder_ stands for "no existing folder"; otherwise the path ends in a
        // separator, so a file name can be appended directly.
        saveFolder_.clear();
        return;
    }
    EnsureTrailingSeparator(saveFolder_);
}

// Init may run again on the same object. The old job is cut off first, so that only one observer
// works for this player. Without a root job the new one is held but not attached.
void GLibScenario::StartObserveJob() {
    if (observeJob_) {
        static_cast<ObserveJob*>(observeJob_.Get())->Forget();
        (void)observeJob_->Detach();  // infallible
    }
    observeJob_ = ref_ptr<GLibJob>(new ObserveJob(this));
    if (const ref_ptr<GLibRootJob> root = FindInstance<GLibRootJob>(kInstanceRootJob))
        (void)root->AddChild(observeJob_.Get(), 0);  // infallible
}

void GLibScenario::SetDefaultConfig() {
    configDefaults_ = MakeConfigDefaults();
    global_ = ref_ptr<IGCDBNode>(new GLibCDBNode());
    const auto fillDefaults = [this] {
        // Both are trees the engine holds, no deeper than a loaded tree may be: they always copy.
        if (system_) (void)global_->GetOrCreateNode("app")->CopyFrom(system_->GetOrCreateNode("app"));  // infallible
        (void)global_->GetOrCreateNode("config")->CopyFrom(configDefaults_.Get());  // infallible
    };
    // The defaults go in before the load, so they are there when "global_savedata/init" is not 0
    // and nothing is loaded.
    fillDefaults();
    // A load that failed may have emptied the node half-way: the defaults then stand again.
    if (FindCDBLong(system_.Get(), "global_savedata/init") == 0 && GFailed(LoadGlobalData())) fillDefaults();
    // After the load: a file saved during a replay must not start the game in replay mode.
    DefineFlag("%memory%", false, 0, true);

    // These variables are defined after the load and without overwriting: one declared as 3 but
    // loaded as 7 keeps 7. Entries that are not integers are passed over.
    IGCDBNode* declared = table_ ? table_->GetNode("/variable/global") : nullptr;
    if (!declared) return;
    CDBDataIterator* it = declared->FirstData();
    while (IGCDBData* item = declared->NextData(it)) {
        if (item->GetType() == kCDBLong)
            DefineFlag(item->GetName(), false, static_cast<IGCDBDataLong*>(item)->GetValue(), false);
    }
    (void)declared->FreeDataIterator(it);  // infallible
}

// A second call returns at once. The save comes first because global_ is released below.
GResult GLibScenario::Uninit() {
    if (!initialised_) return kGOk;
    (void)SaveGlobalData();  // teardown
    if (observeJob_) (void)observeJob_->Detach();  // teardown
    system_.Release();
    table_.Release();
    global_.Release();
    localDefaults_.Release();
    local_.Release();
    sheets_.clear();
    labels_.clear();
    initialised_ = false;
    return kGOk;
}

// The new local node has to be in place before the local flags are reset, and the call stack has
// to be empty before GoLabel, so that the label is not looked up from an old frame. With a null
// label the stack stays empty and kGOk is returned.
GResult GLibScenario::Restart(const char* label) {
    page_.ResetDefaults();
    local_ = ref_ptr<IGCDBNode>(new GLibCDBNode());
    (void)ResetLocalFlags();  // infallible
    (void)ClearHistory();  // infallible
    callStack_.clear();
    snapshot_.Reset();
    showLoadedPage_ = false;
    exitCodeFromNestedRun_ = false;
    (void)SetFlag("%memory%", 0);  // infallible
    return label ? GoLabel(label) : kGOk;
}

// There is one slot: a new stream replaces the one waiting, and null empties it.
GResult GLibScenario::SetPendingLoad(IGStream* stream) {
    pendingLoad_ = ref_ptr<IGStream>(stream);
    return kGOk;
}

// Reading leaves the stream pending; only ClearPendingLoad or another SetPendingLoad takes it
// away. With nothing pending, out is left untouched.
GResult GLibScenario::GetPendingLoad(ref_ptr<IGStream>& out) {
    if (!pendingLoad_) return kGFail;
    out = pendingLoad_;
    return kGOk;
}

GResult GLibScenario::ClearPendingLoad() {
    pendingLoad_.Release();
    return kGOk;
}

// Copies the defaults into the "config" node again. Before Init or after Uninit there is no global
// node, and the call succeeds without doing anything.
GResult GLibScenario::AttachConfig() {
    if (!global_ || !configDefaults_) return kGOk;
    return global_->GetOrCreateNode("config")->CopyFrom(configDefaults_.Get());
}

// An existing flag wins over a number. If a flag named "12" holds 3, this gives 3 where
// EvalOperand gives 12.
int32_t GLibScenario::EvalInt(const char* token) {
    if (token && FlagExists(token)) return GetFlag(token);
    return PlainNumber(token);
}

// The form of the token decides here, not whether a flag exists, so a misspelt flag name still
// goes to GetFlag.
int32_t GLibScenario::EvalOperand(const char* token) {
    if (StartsLikeNumber(token)) return PlainNumber(token);
    return GetFlag(token ? token : "");
}

void GLibScenario::StepFrame() { PumpScenarioFrame(); }
