/*
 * Checks a whole scenario without playing it. RunCheck sets the player's page record, call stack,
 * error log and director aside, runs the check sections, writes the gathered text to the report
 * file and returns the counts. The sections share one CheckReport: they append to its text, show
 * headings and tallies on the progress notice and add to the result. CheckScriptRows and
 * CheckUnusedEntries both go through WalkSheetRows, which points the current frame at a row and
 * gives that row its own error log before it calls the visitor. CheckTableFiles reads only the
 * database tables.
 */
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "foundation/ig_stream_mng.h"
#include "foundation/mem_stream.h"
#include "foundation/scope_exit.h"
#include "platform/atomic_file.h"
#include "platform/native_path.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/key_waits.h"
#include "scenario/scenario_messages.h"
#include "scenario/scenario_notice.h"

// What the sections write and show, and what they count.
struct GLibScenario::CheckReport {
    std::string text;  // "debug.txt"
    ScenarioNotice& progress;
    // A reference to the caller's object, so counts added by a section are in the result that
    // RunCheck returns; the report must not outlive it.
    CheckResult& result;
};

namespace {

constexpr char kReportFile[] = "debug.txt";
constexpr int32_t kRowsPerFrame = 1000;
constexpr int32_t kRetryMs = 1000;

// Takes the whole stream as text. The rewind is needed because writing leaves the position at the
// end, where a read would find nothing.
std::string StreamText(GLibMemStream& stream) {
    std::string text(stream.GetSize(), '\0');
    stream.Seek(0);
    stream.Read(text.data(), static_cast<uint32_t>(text.size()));
    return text;
}

// The screen text for a finished section: the plain OK message when nothing is bad, otherwise both
// numbers, such as 3 and 120 for three bad rows out of 120.
std::string Tally(int32_t bad, int32_t total) {
    return bad == 0 ? std::string(kMsgCheckOk) : FormatToString(kMsgCheckErrorCount, bad, total);
}

bool CanOpen(const std::string& path) { return OpenStream(path.c_str()).IsValid(); }

// The children of a table node in the database's order (none without the node).
std::vector<IGCDBNode*> Entries(IGCDBNode* table, const char* name) {
    // The children are gathered first and the iterator is freed before the caller sees them, so
    // callers can step frames in their loops with no iterator left open. A missing table and a
    // missing node both give an empty list.
    std::vector<IGCDBNode*> entries;
    IGCDBNode* node = table ? table->GetNode(name) : nullptr;
    if (!node) return entries;
    CDBChildIterator* it = node->FirstChild();
    while (IGCDBNode* child = node->NextChild(it)) entries.push_back(child);
    (void)node->FreeChildIterator(it);  // infallible
    return entries;
}

// A table's entries and whether any page named them.
struct TableUse {
    const char* label;  // on the screen
    const char* kind;   // in the report
    std::vector<std::pair<std::string, bool>> entries;

    // Flags the first entry whose name equals the cell exactly, with upper and lower case kept
    // apart. An empty cell names nothing, and a name that is not in the table is ignored here.
    void Mark(const std::string& cell) {
        if (cell.empty()) return;
        for (auto& [name, used] : entries) {
            if (name != cell) continue;
            used = true;
            return;
        }
    }
};

}  // namespace

// Drops the counts and reports success even when the check found errors; a caller that needs the
// outcome uses RunCheck.
GResult GLibScenario::CheckScript(IGScDirector* director) {
    RunCheck(director);
    return kGOk;
}

GLibScenario::CheckResult GLibScenario::RunCheck(IGScDirector* director) {
    CheckResult result;
    const std::unique_ptr<ScenarioNotice> progress = MakeScenarioNotice(ScenarioNotice::Kind::kCheckProgress);
    // Holds references to the notice and result above, so both have to be declared before it.
    CheckReport report{{}, *progress, result};
    {
        // The inner block makes the restore below run before the result is returned, but only
        // after the report is written and the last key press has come.
        const PageRecord savedPage = page_;
        std::list<CallFrame> savedStack = std::move(callStack_);
        // A moved-from list is valid but its content is unspecified, so it is emptied explicitly
        // before the checker builds its own stack.
        callStack_.clear();
        const ref_ptr<IGStream> savedLog = errorLog_;
        const bool savedReports = showReports_;
        // The checked commands ask it which of the game's commands it runs.
        ref_ptr<IGScDirector> savedDirector = director_;
        director_ = ref_ptr<IGScDirector>(director);
        // The checker works on the player's page record, call stack and error log: they
        // are put back however it ends.
        const ScopeExit restore([&] {
            page_ = savedPage;
            callStack_ = std::move(savedStack);
            SetErrorLog(savedLog.Get(), savedReports);
            director_ = savedDirector;
        });
        // The stack is empty at this point, and WalkSheetRows gives up as soon as there is no
        // current frame, so the sections need this one.
        PushFreshFrame();

        CheckScriptRows(director, report);
        // An optional section: it runs only if the setting is exactly 1. The calls here also fix
        // the order of the sections in the report.
        if (FindCDBLong(system_.Get(), "check_avg/behavior/check_fileexist") == 1) CheckTableFiles(report);
        CheckUnusedEntries(report);

        // Written whole at the end, so that a report is never left half written.
        const std::string path = platform::NativePath(kReportFile);
        bool written = false;
        bool noticeShown = false;
        // Tries again after each wait of up to kRetryMs, 1000 ms, until the write succeeds or a
        // key is pressed. The failure message is added once, not on each try.
        while (!(written = platform::WriteFileAtomic(path, report.text.data(), report.text.size()))) {
            if (!noticeShown) progress->Add(kMsgCheckOpenFailed);
            noticeShown = true;
            // Nobody waits for ever on a file that stays closed: a key press gives up.
            if (KeyPressedWithin(kRetryMs)) break;
        }
        std::error_code error;
        // The path stays empty when the write was given up, and that emptiness picks the closing
        // message below.
        if (written) result.reportPath = std::filesystem::absolute(path, error).string();
        progress->Add(result.reportPath.empty() ? kMsgCheckNotWritten : kMsgCheckDone);
        StepFrame();
        WaitForKeyPress();
    }
    return result;
}

// Runs the visitor on the rows of each sheet in turn, with the frame, page record and error log
// set up for that row. Row 0 is passed over, so a sheet whose RowCount is 5 gives rows 1 to 4. The
// visitor gets the row's class and the stream that collects its errors.
template <class Visit>
void GLibScenario::WalkSheetRows(Visit visit) {
    for (const auto& [number, sheet] : sheets_) {
        // Own reference, so the record stays alive while the visitor runs commands on the player.
        const ref_ptr<SheetRecord> held = sheet;
        (void)DoGoLabelEx(FormatToString("__label_%d__", number).c_str(), false);  // infallible
        for (int32_t row = 1; row < held->RowCount(); ++row) {
            // Fetched again for each row, since the visitor works on the player and its call stack
            // in between. Sheet and row are then set outright, so a jump made by a checked command
            // cannot alter the order of the walk.
            CallFrame* frame = CurrentFrame();
            if (!frame) return;
            frame->sheet = held;
            frame->row = row;
            // A new stream for each row lets the visitor take any content in it as an error of
            // this very row.
            const ref_ptr<GLibMemStream> errors(new GLibMemStream());
            SetErrorLog(errors.Get(), false);
            // ExecSequenceCommand reads its command from the page record, so values left by the
            // row before must be gone before this one is classified.
            page_.ResetDefaults();
            visit(ClassifyLine(), *errors);
            // Takes the log off the player before the stream goes out of scope, so that nothing
            // between two rows is written to it.
            SetErrorLog(nullptr, false);
        }
    }
}

void GLibScenario::CheckScriptRows(IGScDirector* director, CheckReport& report) {
    report.progress.Add(kMsgCheckScriptTitle);
    report.text += kMsgCheckScriptHeading;
    StepFrame();

    // Kept outside the visitor because it must last from one row to the next.
    bool inMacro = false;
    WalkSheetRows([&](LineClass lineClass, GLibMemStream& errors) {
        if (lineClass == kLineComment) {
            const std::string seq = TrimString(CurrentCell(kColSeq));
            if (seq == "#macro_begin") inMacro = true;
            else if (seq == "#macro_end") inMacro = false;
        } else if (lineClass == kLineLabel) {
            // Labels are entered inside macro bodies too; only commands and pages are left
            // unchecked there.
            EnterLabel();
        } else if (!inMacro && lineClass == kLineCommand) {
            // Check mode: the handlers test what they can and leave flags and database items
            // unset.
            ExecSequenceCommand(true);
        } else if (!inMacro && lineClass == kLinePage) {
            (void)BuildPage(page_.page.Get(), page_.page.Get());  // infallible
            if (director) (void)director->CheckPage(this, page_.page.Get(), &errors);  // best-effort
        }
        // A row counts once however many messages it logged; its row number and line cell go ahead
        // of the messages in the report.
        if (errors.GetSize() > 0) {
            ++report.result.errorRows;
            report.text += FormatToString(kMsgCheckErrorRow, CurrentFrame()->row, CurrentCell(kColLine).c_str());
            report.text += StreamText(errors);
        }
        // Counts the row, whatever its class, and steps a frame at rows 1, 1001, 2001 and so on,
        // so the screen is refreshed at the very first row too.
        if (++report.result.checkedRows % kRowsPerFrame == 1) StepFrame();
    });

    report.progress.Add(Tally(report.result.errorRows, report.result.checkedRows) + "\n");
    StepFrame();
}

void GLibScenario::CheckTableFiles(CheckReport& report) {
    report.text += kMsgCheckFileHeading;
    report.progress.Add(kMsgCheckFileTitle);
    StepFrame();

    struct FileCheck {
        const char* folder;   // where the stream manager finds the file
        const char* item;     // the entry's item naming it
        const char* missing;  // the report's line
    };
    // One line per table; a table whose entries name several files lists several checks, as "cg"
    // does for the picture and its thumbnail.
    const struct {
        const char* table;
        const char* label;
        std::vector<FileCheck> files;
    } tables[] = {
        {"bg", kMsgCheckLabelBg, {{"pic/", "filename", kMsgCheckMissingBg}}},
        {"cg", kMsgCheckLabelCg,
         {{"pic/", "filename", kMsgCheckMissingCg}, {"pic/", "thumbnail", kMsgCheckMissingThumbnail}}},
        {"stand", kMsgCheckLabelStand, {{"pic/", "stx", kMsgCheckMissingStand}}},
        {"music", kMsgCheckLabelMusic, {{"music/", "filename", kMsgCheckMissingMusic}}},
    };
    for (const auto& table : tables) {
        report.progress.Add(table.label);
        StepFrame();
        // Starts anew for each table for the tally on the screen, while the result adds up the
        // tables.
        int32_t missing = 0;
        const std::vector<IGCDBNode*> entries = Entries(table_.Get(), table.table);
        for (IGCDBNode* entry : entries) {
            for (const FileCheck& file : table.files) {
                const std::string name = FindCDBString(entry, file.item);
                if (CanOpen(file.folder + name)) continue;
                ++missing;
                report.text += FormatToString(file.missing, entry->GetName(), name.c_str(),
                                              FindCDBString(entry, "info").c_str());
            }
        }
        report.result.missingFiles += missing;
        report.progress.Add(Tally(missing, static_cast<int32_t>(entries.size())) + "\n");
        StepFrame();
    }
}

void GLibScenario::CheckUnusedEntries(CheckReport& report) {
    report.text += kMsgCheckUnusedHeading;
    report.progress.Add(kMsgCheckUnusedTitle);
    TableUse cg{kMsgCheckLabelCg, "CG", {}};
    TableUse bg{kMsgCheckLabelBg, "BG", {}};
    TableUse music{"BGM", "BGM", {}};
    // Collects the names of the three tables as unused before the walk, since Mark can only flag
    // entries that are already listed.
    for (auto [use, table] : {std::pair{&cg, "cg"}, std::pair{&bg, "bg"}, std::pair{&music, "music"}}) {
        for (IGCDBNode* entry : Entries(table_.Get(), table)) {
            use->entries.emplace_back(entry->GetName(), false);
            StepFrame();
        }
    }

    // A second walk over the same rows. Its error streams are ignored, because CheckScriptRows has
    // already counted and reported those errors. Pages inside macro bodies do count as uses here.
    WalkSheetRows([&](LineClass lineClass, GLibMemStream&) {
        if (lineClass != kLinePage) return;
        cg.Mark(CurrentCell(kColCg));
        bg.Mark(CurrentCell(kColBg));
        const std::string cell = CurrentCell(kColMusic);
        // Only the part before the first comma is the entry's name: "abc,500" marks "abc". Without
        // a comma, find gives npos and substr keeps the whole cell.
        music.Mark(cell.substr(0, cell.find(',')));
    });

    for (const TableUse* use : {&cg, &bg, &music}) {
        int32_t unused = 0;
        for (const auto& [name, used] : use->entries) {
            if (used) continue;
            ++unused;
            report.text += FormatToString(kMsgCheckUnused, use->kind, name.c_str());
        }
        report.result.unusedEntries += unused;
        report.progress.Add(use->label + Tally(unused, static_cast<int32_t>(use->entries.size())));
        report.text += "\n";
        report.progress.Add("\n");
    }
}
