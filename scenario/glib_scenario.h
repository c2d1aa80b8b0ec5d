#pragma once
#include <cstdint>
#include <ctime>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cdb_node.h"
#include "foundation/error_report.h"
#include "foundation/ref_ptr.h"
#include "runtime/glib_job.h"
#include "scenario/build_mode.h"
#include "scenario/command_line.h"
#include "scenario/flag_arithmetic.h"
#include "scenario/ig_sc_player.h"
#include "scenario/label_record.h"
#include "scenario/markup_tag.h"
#include "scenario/page_record.h"
#include "scenario/save_folder.h"
#include "scenario/save_snapshot.h"
#include "scenario/sheet_record.h"

// The scenario player. One object owns where the story stands: the scenario's database
// nodes, the sheets and their labels, the call stack, the page record, the history and
// the save snapshot, and the request table. Runs nest (macros, replays), each keeping
// the state of the run it interrupts.
class GLibScenario : public GLibUnknown<IGScPlayer> {
public:
    GLibScenario();
    GLibScenario(const GLibScenario&) = delete;
    GLibScenario& operator=(const GLibScenario&) = delete;
    ~GLibScenario() override;

    // Lifecycle (glib_scenario.cpp, glib_scenario_run.cpp).
    [[nodiscard]] GResult Init(IGCDBNode* system, bool openSheets) override;
    [[nodiscard]] GResult Uninit() override;
    IGCDBNode* GetSystemCDB() override { return system_.Get(); }
    IGCDBNode* GetTableCDB() override { return table_.Get(); }
    IGCDBNode* GetLocalDefaultsCDB() override { return localDefaults_.Get(); }
    IGCDBNode* GetLocalCDB() override { return local_.Get(); }
    IGCDBNode* GetGlobalCDB() override { return global_.Get(); }
    IGCDBNode* GetPageNode() override { return page_.page.Get(); }
    IGCDBNode* GetPrevPageNode() override { return page_.previous.Get(); }
    IGScDirector* GetDirector() override { return director_.Get(); }
    [[nodiscard]] GResult Run(IGScDirector* director) override;
    [[nodiscard]] GResult Restart(const char* label) override;
    bool HasPendingLoad() override { return pendingLoad_.IsValid(); }
    [[nodiscard]] GResult SetPendingLoad(IGStream* stream) override;
    [[nodiscard]] GResult GetPendingLoad(ref_ptr<IGStream>& out) override;
    [[nodiscard]] GResult ClearPendingLoad() override;
    [[nodiscard]] GResult RunMacro(IGScDirector* director, const char* label, const char* a1, const char* a2, const char* a3,
                     const char* a4, const char* a5, const char* a6, const char* a7, const char* a8,
                     const char* a9) override;
    [[nodiscard]] GResult RunFromLabel(IGScDirector* director, const char* label, bool mode) override;
    [[nodiscard]] GResult AttachConfig() override;
    [[nodiscard]] GResult LoadTableArchive(const char*) override { return kGOk; }
    int32_t GetSkipLevel() override { return skipLevel_; }
    int32_t EvalInt(const char* token) override;
    // A number written in a command: the decimal value when the token starts with a sign
    // or a digit, else the flag of that name.
    int32_t EvalOperand(const char* token);

    // Sheets and data tables (glib_scenario_sheets.cpp, data_tables.cpp).
    [[nodiscard]] GResult AppendFile(IGStream* stream, const char* name) override;
    [[nodiscard]] GResult RemoveSheet(const char* name) override;
    [[nodiscard]] GResult OpenProjectSheets(bool macroFiles);
    [[nodiscard]] GResult LoadTables();

    // Labels, call stack and navigation (glib_scenario_labels.cpp).
    bool IsCallStackEmpty() override { return callStack_.empty(); }
    [[nodiscard]] GResult GoLabel(const char* name) override { return DoGoLabel(name, false); }
    [[nodiscard]] GResult GosubLabel(const char* target, const char* returnLabel) override {
        return DoGosubLabel(target, returnLabel, false);
    }
    [[nodiscard]] GResult ReturnLabel() override { return DoReturnLabel(false); }
    [[nodiscard]] GResult ExitScenario(const char* code) override { return DoExitScenario(code, false); }
    [[nodiscard]] GResult GoLabelEx(const char* name) override { return DoGoLabelEx(name, false); }
    // In check mode the workers look up and report but move nothing.
    [[nodiscard]] GResult DoGoLabel(const char* name, bool check);
    [[nodiscard]] GResult DoGosubLabel(const char* target, const char* returnLabel, bool check);
    [[nodiscard]] GResult DoReturnLabel(bool check);
    [[nodiscard]] GResult DoExitScenario(const char* code, bool check);
    [[nodiscard]] GResult DoGoLabelEx(const char* name, bool check);
    void EnterLabel();
    void SetPosition(const LabelRecord& label);
    // The row of the line in the label's block, rowInLine continuation rows into it.
    [[nodiscard]] GResult JumpToPosition(const char* key, int32_t line, int32_t rowInLine = 0);
    [[nodiscard]] GResult JumpToSheetRow(const char* sheetName, int32_t row);

    // Runner (glib_scenario_runner.cpp).
    enum LineClass : int32_t { kLineComment = 0, kLineLabel = 1, kLineCommand = 2, kLinePage = 3 };
    // Story content is outside input. Calls and nested runs stop far above any real story's
    // depth; rows run between frame steps are bounded, so that a page-less loop leaves the
    // window working; and a run that goes on for very long without a page is stopped.
    static constexpr size_t kMaxCallDepth = 256;
    static constexpr int32_t kRowsPerFrameStep = 10000;
    static constexpr int32_t kMaxRowsWithoutPage = 1000000;
    [[nodiscard]] GResult RunScenario();
    LineClass ClassifyLine();
    // 2 when the call stack is empty afterwards and the run must stop, else 1.
    int32_t AdvanceLine();
    // True when the frame's label has no rows from that row on: the frame returns there.
    static bool LabelEndsAt(const CallFrame& frame, int32_t row);
    // True when the current line had been read before.
    bool UpdateReadMark();

    // Commands (glib_scenario_commands.cpp).
    GLIB_SC_SEQ_RESULT ExecSequenceCommand(bool check);
    // The current row's cell of that column kind (empty without a frame or sheet).
    std::string CurrentCell(int32_t column) const;
    // True when the current row is marked as continuing the line above.
    bool IsCurrentRowContinued() const;

    // Conditions (glib_scenario_conditions.cpp): the condition flag "%cmp_flag%", the
    // continuation rows of $true/$false and the conditional blocks.
    int32_t GetConditionFlag();
    void SetConditionFlag(int32_t value);
    // onTrue: $true (skips while the flag is 0), else $false.
    GLIB_SC_SEQ_RESULT SkipConditionalRows(bool onTrue);
    GLIB_SC_SEQ_RESULT BeginConditionalBlock(bool onTrue);
    GLIB_SC_SEQ_RESULT EndConditionalBlock(bool onTrue);
    // The $cmp family: name is "$cmp", "$and_cmp" or "$or_cmp".
    GLIB_SC_SEQ_RESULT Compare(const std::string& name, const std::vector<std::string>& params, bool check);

    // Choice and jump menus (glib_scenario_menus.cpp).
    GLIB_SC_SEQ_RESULT ExecMenuBlock(const std::vector<std::string>& params, bool check);
    GLIB_SC_SEQ_RESULT ExecJumpBlock(bool check);
    // A stand-alone $menu_item or $jump_item row: tests its label in check mode.
    GLIB_SC_SEQ_RESULT CheckItemRow(const char* command, const char* label, bool check);

    // Command-line and tag parsing with their reports (glib_scenario_parsing.cpp).
    [[nodiscard]] GResult ParseCommand(const char* text, SequenceCommand& out);
    [[nodiscard]] GResult ParseTag(const char* text, std::vector<MarkupTag>& out);

    // Flags, variables and defines (glib_scenario_flags.cpp).
    [[nodiscard]] GResult ResetLocalFlags() override;
    bool DefineFlag(const char* name, bool local, int32_t value, bool overwrite) override;
    bool FlagExists(const char* name) override;
    int32_t GetFlag(const char* name) override;
    [[nodiscard]] GResult SetFlag(const char* name, int32_t value) override;
    [[nodiscard]] GResult InitVariables();
    std::string ReplaceDefines(const char* text);
    // Applies one flag command's arithmetic; errors go to the script error log and leave
    // the flag unchanged.
    GLIB_SC_SEQ_RESULT ChangeFlag(const char* command, const char* flag, FlagOp op, int32_t operand);

    // History and snapshot (glib_scenario_history.cpp).
    [[nodiscard]] GResult SetupHistory(uint32_t limit, int32_t snapshotCount) override;
    [[nodiscard]] GResult ClearHistory() override;
    [[nodiscard]] GResult AddHistory(IGCDBNode* page, bool close) override;
    int32_t GetHistoryCount() override { return static_cast<int32_t>(history_.size()); }
    IGCDBNode* GetHistoryItem(int32_t index) override;
    [[nodiscard]] GResult Snapshot() override;
    [[nodiscard]] GResult MakeHistoryNode() override;
    const SaveSnapshot& GetSaveSnapshot() const { return snapshot_; }
    // The snapshot of this moment, with the page copy already taken.
    void TakeSnapshot(ref_ptr<IGCDBNode> page);
    // A $exit row ends the run: the snapshot becomes the state at that row, to go on from
    // the row after it with the page on the screen. An exit in a nested run only notes that
    // the outermost run's stop is the place to keep.
    void SnapshotAtExit();
    // The snapshot becomes the state of this moment with the page on the screen, to go on
    // from the given frames. Nothing is kept before any page was shown, nor in a nested run.
    void SnapshotWhereRunStops(std::vector<SaveSnapshot::Frame> frames);
    // The snapshot of this moment, placed at these frames with the page on the screen.
    void SnapshotPlaceOnScreen(std::vector<SaveSnapshot::Frame> frames);
    // The call frames as they stand, each at its very row.
    std::vector<SaveSnapshot::Frame> ExactFramePlaces() const;
    // The call frames as they stand, the current one moved past its row (and gone when its
    // label has no row after it).
    std::vector<SaveSnapshot::Frame> FramesAfterCurrentRow() const;

    // Page (glib_scenario_page.cpp, glib_scenario_page_planes.cpp).
    [[nodiscard]] GResult BuildPage(IGCDBNode* source, IGCDBNode* destination) override;
    // A row of text starts a page: the previous page and, unless the row continues the
    // page, the save snapshot take copies of the page; then it is cleared.
    void TurnPage(bool snapshot);
    void ClearPage();
    // Before the run's first page: shows the current page's pictures, without its text and
    // with the message window hidden (a menu that opens first, a state taken after its page).
    void ShowPicturesBeforeFirstPage();
    // The picture, stand, overlap, effect and music cells of the current row.
    void BuildPlanes(const SheetRecord& sheet, int32_t row, IGCDBNode* destination);
    void BuildStands(const SheetRecord& sheet, int32_t row, IGCDBNode* destination);
    void BuildEffects(const SheetRecord& sheet, int32_t row, IGCDBNode* destination);
    void BuildMusic(const SheetRecord& sheet, int32_t row, IGCDBNode* destination);

    // Continual effects (glib_scenario_effects.cpp).
    [[nodiscard]] GResult AddContinualEffect(const char* name, IGCDBNode* effect) override;
    [[nodiscard]] GResult RemoveContinualEffect(const char* name) override;
    [[nodiscard]] GResult ContinueContinualEffect(const char* name) override;
    void AgeContinualEffects();
    void ExpireContinualEffects();

    // Requests (glib_scenario_requests.cpp).
    [[nodiscard]] GResult PostRequest(const char* name, const char* param) override;
    [[nodiscard]] GResult SetRequestsEnabled(bool enabled) override;
    [[nodiscard]] GResult SetRequestDisabled(const char* name, bool disabled) override;
    bool IsRequestDisabled(const char* name) override;
    bool AreRequestsEnabled() override { return requestsEnabled_; }
    const char* GetPendingRequest() override;
    [[nodiscard]] GResult ClearPendingRequest() override;
    GLIB_SC_SEQ_RESULT DispatchRequest() override;
    bool IsRequestRunning() override { return !runningRequest_.empty(); }
    [[nodiscard]] GResult RegisterRequestProc(const char* name, GLibScRequestProc* proc,
                                              GLibScRequestKind kind = GLibScRequestKind::kWithinRun) override;

    // Diagnostics (glib_scenario_diagnostics.cpp).
    [[nodiscard]] GResult DumpToFile(const char* path, uint32_t flags) override;
    [[nodiscard]] GResult DumpState(IGStream* out, uint32_t flags) override;
    [[nodiscard]] GResult ScriptErrorLog(const char* text) override;
    void LogScriptError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ReportFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // With no stream and reports hidden, script errors go to the players' log file.
    void SetErrorLog(IGStream* stream, bool showReports);

    // Saving and loading (glib_scenario_save.cpp, glib_scenario_rotating.cpp).
    [[nodiscard]] GResult SaveToStream(IGStream* stream, const char* title) override;
    [[nodiscard]] GResult SaveToFile(const char* path, const char* title) override;
    [[nodiscard]] GResult SaveRotating(const char* kind) override;
    // SaveRotating with the given local time in the new save's name.
    [[nodiscard]] GResult SaveRotatingAt(const char* kind, const std::tm& when);
    [[nodiscard]] GResult SetEnumFilter(const char* filter) override;
    bool EnumNextSave(SaveEnumRecord* record) override;
    [[nodiscard]] GResult EndEnumSaves() override;
    [[nodiscard]] GResult ReadSaveInfo(IGStream* stream, SaveDataHeader* header, SaveThumbnail* image,
                         ref_ptr<IGCDBNode>* node) override;
    [[nodiscard]] GResult ReadSaveInfoFromFile(const char* path, SaveDataHeader* header, SaveThumbnail* image,
                                 ref_ptr<IGCDBNode>* node) override;
    [[nodiscard]] GResult ReadSaveState(IGStream* stream, SaveDataHeader* header, ref_ptr<IGCDBNode>* node) override;
    [[nodiscard]] GResult ReadSaveStateFromFile(const char* path, SaveDataHeader* header, ref_ptr<IGCDBNode>* node) override;
    // Decodes the whole save first and puts the old run state back when the save's call
    // stack cannot be rebuilt, so a failed load leaves the player as it was.
    [[nodiscard]] GResult LoadFromStream(IGStream* stream) override;
    [[nodiscard]] GResult CaptureThumbnail() override;
    [[nodiscard]] GResult CapturePendingThumbnail() override;
    // Copies the frame into the captured picture when "savedata/thumbnail" is set.
    [[nodiscard]] GResult TakeThumbnail();

    // Global save data (glib_scenario_global.cpp).
    [[nodiscard]] GResult SaveGlobalData() override;
    [[nodiscard]] GResult LoadGlobalData() override;
    // The global save's file named by the program itself (a tool's command line) in place
    // of the system node's name; unlike that name it may lie outside the game's folder.
    // Set before Init, which loads it.
    void SetGlobalSaveFile(std::string enginePath) { globalSaveFile_ = std::move(enginePath); }

    // Table archive (table_packer.cpp).
    [[nodiscard]] GResult PackProjectTables(const char* archivePath) override;

    // Configuration (glib_scenario_config.cpp) and the job that applies it each frame
    // (glib_scenario_observe_job.h).
    class ObserveJob;
    [[nodiscard]] GResult StoreScreenMode() override;
    [[nodiscard]] GResult ApplyConfig(bool revert) override;
    [[nodiscard]] GResult SetKeyConfig();

    // Scenario checker (glib_scenario_checker.cpp).
    struct CheckResult {
        int32_t errorRows = 0;    // rows of the scenario section that logged errors
        int32_t checkedRows = 0;
        int32_t missingFiles = 0;  // of the file-existence section (when it ran)
        int32_t unusedEntries = 0;
        std::string reportPath;  // "debug.txt" in full; empty when it could not be written
    };
    [[nodiscard]] GResult CheckScript(IGScDirector* director) override;
    CheckResult RunCheck(IGScDirector* director);

    // Debug link (glib_scenario_debug_link.cpp).
    class DebugJob;
    [[nodiscard]] GResult ExecDebugData(IGScDirector* director) override;

    // State for the other parts of the player and for tests.
    bool IsInitialised() const { return initialised_; }
    int32_t GetRunDepth() const { return runDepth_; }
    size_t GetCallStackDepth() const { return callStack_.size(); }
    const CallFrame* GetCurrentFrame() const { return callStack_.empty() ? nullptr : &callStack_.back(); }
    const LabelRecord* FindLabel(const std::string& key) const;
    const std::map<std::string, LabelRecord>& GetLabels() const { return labels_; }
    const std::map<int32_t, ref_ptr<SheetRecord>>& GetSheets() const { return sheets_; }
    const std::string& GetSaveFolder() const { return saveFolder_; }
    IGCDBNode* GetConfigDefaultsCDB() { return configDefaults_.Get(); }

private:
    struct CheckReport;

    struct RequestEntry {
        ref_ptr<GLibScRequestProc> proc;
        bool disabled = false;
        GLibScRequestKind kind = GLibScRequestKind::kWithinRun;
    };

    CallFrame* CurrentFrame() { return callStack_.empty() ? nullptr : &callStack_.back(); }
    // Thrown past the limits above once the script error is logged, and after a nested run
    // that a request ended; the outermost run catches it and ends as $exit would, so nested
    // runs and the director's waits unwind.
    struct RunStopped {};
    void StopRuns();
    // The loop of RunScenario.
    void RunRows();
    // Counts a row run without a page: a frame step now and then, and the stop at the limit.
    void PaceRow();
    // True when the call at the current row re-enters the sub label it stands in with
    // nothing between that could branch away: a call that can never return.
    bool CallsItselfUnconditionally(const LabelRecord& target) const;
    void PushFreshFrame();
    // Finds a go target under the current frame's scope; pushes a fresh frame first when
    // the stack is empty (freshFrame tells).
    const LabelRecord* FindGoTarget(const char* name, bool& freshFrame);
    // A label as the current frame sees it: the one of that name in the enclosing block,
    // else the one of the whole scenario.
    const LabelRecord* FindLabelInScope(const std::string& name) const;
    // A go to a label; blockRules: a small label only inside its own block, and no go into or
    // out of a subroutine's labels.
    [[nodiscard]] GResult GoToLabel(const char* name, bool check, bool blockRules);
    [[nodiscard]] GResult RegisterSheetLabels(SheetRecord& sheet);
    // The global node, the declared global variables and "%memory%".
    void SetDefaultConfig();
    void SetSaveFolder();
    void StepFrame();
    // The observer job, made anew and attached to the root job (when there is one).
    void StartObserveJob();
    // The checker's sections and its walk over every row of every loaded sheet, each row
    // with a fresh page record and its script errors in a stream of its own.
    void CheckScriptRows(IGScDirector* director, CheckReport& report);
    void CheckTableFiles(CheckReport& report);
    void CheckUnusedEntries(CheckReport& report);
    template <class Visit>
    void WalkSheetRows(Visit visit);
    // The debug link's two commands.
    void ExecDebugSheet(IGScDirector* director, const std::string& sheetText);
    // False when the sheet or the row cannot be found.
    bool ExecDebugFromRow(IGScDirector* director, const std::string& sheetName, int32_t rowNumber);
    void RestoreSceneAbove(const SheetRecord& sheet, int32_t row);
    // One run under a director, set up before it and closed after it however it ends
    // (glib_scenario_directed_run.h).
    class DirectedRun;
    // The scenario played one run level deeper; the level comes back however the play ends.
    void RunScenarioDeeper();
    // Nested runs: the call stack and director of the interrupted run are put back in
    // every case.
    [[nodiscard]] GResult RunNested(IGScDirector* director, const char* label, const char* const* args, int32_t memoryMode);
    IGCDBDataLong* FindFlagItem(const char* name);
    std::string AppName() const;
    // The save file of the snapshot; kGFail when no page was shown since the restart.
    [[nodiscard]] GResult EncodeSave(const char* title, std::vector<uint8_t>& out);
    // The captured picture at the size the system node asks for; empty when none.
    SaveThumbnail StoredThumbnail() const;
    [[nodiscard]] GResult ReadSaveStateTree(IGStream* stream, SaveDataHeader& header, ref_ptr<IGCDBNode>& tree);
    void PruneRotatingSaves(const char* kind, int32_t limit);
    // The limit of the rotating saves of that kind; none for "infinite" (also when
    // neither the setting nor its default gives a number).
    std::optional<int32_t> RotatingSaveLimit(const char* kind);
    // The global save's file as an openable path; empty when none is set or it would
    // leave the game's folder.
    std::string GlobalSavePath() const;
    // The global node of a sealed file of this application; empty otherwise.
    ref_ptr<IGCDBNode> ReadGlobalFile(const std::string& path, bool* foreign = nullptr) const;

    bool firstPage_ = true;
    // The loaded state was taken while its page was on the screen: the next run shows it
    // before its first row.
    bool showLoadedPage_ = false;
    // A nested run left an exit code for the outermost one, which went on.
    bool exitCodeFromNestedRun_ = false;
    bool initialised_ = false;
    ref_ptr<IGCDBNode> system_;
    ref_ptr<IGCDBNode> configDefaults_;
    ref_ptr<IGCDBNode> table_;
    ref_ptr<IGCDBNode> global_;
    ref_ptr<IGCDBNode> localDefaults_;
    std::map<int32_t, ref_ptr<SheetRecord>> sheets_;
    int32_t nextSheetNumber_ = 0;
    std::map<std::string, LabelRecord> labels_;
    ref_ptr<IGScDirector> director_;
    ref_ptr<IGCDBNode> local_;
    std::list<CallFrame> callStack_;
    bool snapshotEnabled_ = true;
    int32_t runDepth_ = 0;
    // A request ended a nested run: the runs around it end too, as soon as it has returned.
    bool runsEnding_ = false;
    int32_t rowsWithoutPage_ = 0;
    PageRecord page_;
    std::deque<ref_ptr<IGCDBNode>> history_;
    bool historyEntryOpen_ = false;
    uint32_t historyLimit_ = 0;
    int32_t skipLevel_ = 0;
    SaveSnapshot snapshot_;
    // Values of the condition flag that opened the conditional blocks now running.
    std::vector<int32_t> conditionStack_;
    std::string saveFolder_;
    std::string globalSaveFile_;
    std::map<std::string, RequestEntry> requests_;
    bool requestsEnabled_ = true;
    std::string pendingRequest_;
    std::string pendingParam_;
    std::string runningRequest_;
    std::string runningParam_;
    ref_ptr<IGStream> pendingLoad_;
    ref_ptr<IGStream> errorLog_;
    // The save listing of EnumNextSave, open until EndEnumSaves, and its title filter.
    std::unique_ptr<SaveFolderLister> enumSearch_;
    std::string enumFilter_;
    bool showReports_ = kDevelopmentBuild;
    // Where script errors go when no stream takes them and no box shows them.
    LogFile scriptErrorFile_{"log_script.txt"};
    ref_ptr<IGCDBNode> configSnapshot_;
    ref_ptr<GLibJob> observeJob_;
    // The last message the debug link accepted; empty when none waits.
    std::string debugData_;
};
