#pragma once
#include <cstdint>

#include "foundation/callback.h"
#include "foundation/cdb_node.h"
#include "foundation/ref_ptr.h"
#include "foundation/stream.h"
#include "scenario/ig_sc_director.h"
#include "scenario/sc_seq_result.h"
#include "scenario/save_data_format.h"
#include "scenario/save_folder.h"
#include "scenario/save_thumbnail.h"

class IGScPlayer;

// A procedure registered under a request name: Invoke(name, parameter, player).
using GLibScRequestProc = IGCallbackProc_r3<GLIB_SC_SEQ_RESULT, const char*, const char*, IGScPlayer*>;

// Most requests wait for the outermost run, so that a page played through a macro opens no
// screen over the macro's state. One whose procedure can end the run (a load, a return to
// the title) runs at once even there: it ends the macro's run and every run around it.
enum class GLibScRequestKind { kWithinRun, kMayEndRun };

// Sections of a state dump, written in the order of this list.
enum DumpFlags : uint32_t {
    kDumpCallStack = 0x1,
    kDumpPage = 0x2,
    kDumpPrevPage = 0x4,
    kDumpHistory = 0x100,
    kDumpLocal = 0x10,
    kDumpGlobal = 0x20,
    kDumpTable = 0x40,
    kDumpSystem = 0x80,
};

// The scenario player: sheets and tables, labels and the call stack, the runner, flags,
// requests and the diagnostics for scenario authors. Nodes handed out are borrowed.
class IGScPlayer : public IUnknown {
public:
    [[nodiscard]] virtual GResult Init(IGCDBNode* system, bool openSheets) = 0;
    [[nodiscard]] virtual GResult AppendFile(IGStream* stream, const char* name) = 0;
    [[nodiscard]] virtual GResult RemoveSheet(const char* name) = 0;
    [[nodiscard]] virtual GResult Uninit() = 0;
    virtual IGCDBNode* GetSystemCDB() = 0;
    virtual IGCDBNode* GetTableCDB() = 0;
    virtual IGCDBNode* GetLocalDefaultsCDB() = 0;
    virtual IGCDBNode* GetLocalCDB() = 0;
    virtual IGCDBNode* GetGlobalCDB() = 0;
    virtual IGCDBNode* GetPageNode() = 0;
    virtual IGCDBNode* GetPrevPageNode() = 0;
    virtual IGScDirector* GetDirector() = 0;
    [[nodiscard]] virtual GResult Run(IGScDirector* director) = 0;
    [[nodiscard]] virtual GResult Restart(const char* label) = 0;
    virtual bool HasPendingLoad() = 0;
    [[nodiscard]] virtual GResult SetPendingLoad(IGStream* stream) = 0;
    [[nodiscard]] virtual GResult GetPendingLoad(ref_ptr<IGStream>& out) = 0;
    [[nodiscard]] virtual GResult ClearPendingLoad() = 0;
    virtual bool IsCallStackEmpty() = 0;
    [[nodiscard]] virtual GResult GoLabel(const char* name) = 0;
    [[nodiscard]] virtual GResult GosubLabel(const char* target, const char* returnLabel) = 0;
    [[nodiscard]] virtual GResult ReturnLabel() = 0;
    [[nodiscard]] virtual GResult ExitScenario(const char* code) = 0;
    [[nodiscard]] virtual GResult GoLabelEx(const char* name) = 0;
    [[nodiscard]] virtual GResult RunMacro(IGScDirector* director, const char* label, const char* a1, const char* a2,
                             const char* a3, const char* a4, const char* a5, const char* a6, const char* a7,
                             const char* a8, const char* a9) = 0;
    [[nodiscard]] virtual GResult RunFromLabel(IGScDirector* director, const char* label, bool mode) = 0;
    [[nodiscard]] virtual GResult ResetLocalFlags() = 0;
    virtual bool DefineFlag(const char* name, bool local, int32_t value, bool overwrite) = 0;
    virtual bool FlagExists(const char* name) = 0;
    virtual int32_t GetFlag(const char* name) = 0;
    [[nodiscard]] virtual GResult SetFlag(const char* name, int32_t value) = 0;
    [[nodiscard]] virtual GResult SetupHistory(uint32_t limit, int32_t snapshotCount) = 0;
    [[nodiscard]] virtual GResult ClearHistory() = 0;
    [[nodiscard]] virtual GResult AddHistory(IGCDBNode* page, bool close) = 0;
    virtual int32_t GetHistoryCount() = 0;
    virtual IGCDBNode* GetHistoryItem(int32_t index) = 0;
    // Builds the history tree (newest page first) and lets the director show it.
    [[nodiscard]] virtual GResult MakeHistoryNode() = 0;
    [[nodiscard]] virtual GResult AddContinualEffect(const char* name, IGCDBNode* effect) = 0;
    [[nodiscard]] virtual GResult RemoveContinualEffect(const char* name) = 0;
    [[nodiscard]] virtual GResult ContinueContinualEffect(const char* name) = 0;
    virtual int32_t GetSkipLevel() = 0;
    [[nodiscard]] virtual GResult Snapshot() = 0;
    [[nodiscard]] virtual GResult BuildPage(IGCDBNode* source, IGCDBNode* destination) = 0;
    [[nodiscard]] virtual GResult AttachConfig() = 0;
    // Around the configuration screen: the display's mode and a copy of "config" are taken
    // when it opens; when it closes the configuration is applied (with revert, the copy
    // first comes back, and nothing is saved).
    [[nodiscard]] virtual GResult StoreScreenMode() = 0;
    [[nodiscard]] virtual GResult ApplyConfig(bool revert) = 0;
    [[nodiscard]] virtual GResult PostRequest(const char* name, const char* param) = 0;
    [[nodiscard]] virtual GResult SetRequestsEnabled(bool enabled) = 0;
    [[nodiscard]] virtual GResult SetRequestDisabled(const char* name, bool disabled) = 0;
    virtual bool IsRequestDisabled(const char* name) = 0;
    virtual bool AreRequestsEnabled() = 0;
    virtual const char* GetPendingRequest() = 0;
    [[nodiscard]] virtual GResult ClearPendingRequest() = 0;
    virtual GLIB_SC_SEQ_RESULT DispatchRequest() = 0;
    virtual bool IsRequestRunning() = 0;
    [[nodiscard]] virtual GResult RegisterRequestProc(const char* name, GLibScRequestProc* proc,
                                                      GLibScRequestKind kind = GLibScRequestKind::kWithinRun) = 0;
    [[nodiscard]] virtual GResult DumpToFile(const char* path, uint32_t flags) = 0;
    [[nodiscard]] virtual GResult DumpState(IGStream* out, uint32_t flags) = 0;
    // The debug link mode: plays what the sheet editor sends until the user leaves it.
    // kGFail, after a report, when the link cannot be opened.
    [[nodiscard]] virtual GResult ExecDebugData(IGScDirector* director) = 0;
    // Checks every loaded sheet and writes the report "debug.txt"; returns after a key press.
    [[nodiscard]] virtual GResult CheckScript(IGScDirector* director) = 0;
    [[nodiscard]] virtual GResult LoadTableArchive(const char* path) = 0;
    [[nodiscard]] virtual GResult ScriptErrorLog(const char* text) = 0;
    virtual int32_t EvalInt(const char* token) = 0;
    // Saves, their listing and preview, loading, the global save data and the table
    // archive. Statuses are 0 or kGFail; outputs are set only for what is present.
    [[nodiscard]] virtual GResult SaveToStream(IGStream* stream, const char* title) = 0;
    [[nodiscard]] virtual GResult SaveToFile(const char* path, const char* title) = 0;
    [[nodiscard]] virtual GResult SaveRotating(const char* kind) = 0;
    [[nodiscard]] virtual GResult SetEnumFilter(const char* filter) = 0;
    virtual bool EnumNextSave(SaveEnumRecord* record) = 0;
    [[nodiscard]] virtual GResult EndEnumSaves() = 0;
    [[nodiscard]] virtual GResult ReadSaveInfo(IGStream* stream, SaveDataHeader* header, SaveThumbnail* image,
                                 ref_ptr<IGCDBNode>* node) = 0;
    [[nodiscard]] virtual GResult ReadSaveInfoFromFile(const char* path, SaveDataHeader* header, SaveThumbnail* image,
                                         ref_ptr<IGCDBNode>* node) = 0;
    [[nodiscard]] virtual GResult ReadSaveState(IGStream* stream, SaveDataHeader* header, ref_ptr<IGCDBNode>* node) = 0;
    [[nodiscard]] virtual GResult ReadSaveStateFromFile(const char* path, SaveDataHeader* header, ref_ptr<IGCDBNode>* node) = 0;
    [[nodiscard]] virtual GResult LoadFromStream(IGStream* stream) = 0;
    [[nodiscard]] virtual GResult CaptureThumbnail() = 0;
    // The thumbnail of the page that has none yet, taken now (once the page has settled);
    // kGFalse when the page has its thumbnail already.
    [[nodiscard]] virtual GResult CapturePendingThumbnail() = 0;
    [[nodiscard]] virtual GResult SaveGlobalData() = 0;
    [[nodiscard]] virtual GResult LoadGlobalData() = 0;
    [[nodiscard]] virtual GResult PackProjectTables(const char* archivePath) = 0;
};
