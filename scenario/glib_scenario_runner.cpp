/*
 * Plays sheet rows until the call stack is empty or something ends the run. RunRows has
 * ClassifyLine sort each row into comment, label, command or page, acts on it, and steps on with
 * AdvanceLine, which returns from a label whose rows are used up. A page row is built into
 * page_.page and shown through the director. StopRuns ends runs of any depth by throwing
 * RunStopped, which the run at depth 1 catches and turns into an exit.
 */
#include <utility>

#include "foundation/cdb_data.h"
#include "foundation/count_up.h"
#include "scenario/cdb_read.h"
#include "scenario/command_line.h"
#include "scenario/glib_scenario.h"
#include "scenario/scenario_messages.h"

namespace {

// The play states an outermost run starts and ends with.
void ResetPlayStates(IGCDBNode* system, bool start) {
    if (!system) return;
    (void)system->GetLongData("avg/auto_play/state")->SetValue(0);  // infallible
    (void)system->GetLongData("avg/skip_to_menu/state")->SetValue(0);  // infallible
    // Reset at the start alone, so the frame type a run ends with is still there afterwards.
    if (start) (void)system->GetLongData("avg/viewpoint/frametype")->SetValue(0);  // infallible
}

}  // namespace

GResult GLibScenario::RunScenario() {
    // Only the run at depth 1 resets the shared state and catches RunStopped. A deeper run lets
    // the exception pass, so that the runs around it unwind as well.
    if (runDepth_ == 1) {
        ResetPlayStates(system_.Get(), true);
        firstPage_ = true;
        rowsWithoutPage_ = 0;
        exitCodeFromNestedRun_ = false;
        try {
            // The flag is taken and cleared in one step, so a loaded page is shown once even if
            // drawing it ends the run.
            if (std::exchange(showLoadedPage_, false)) ShowPicturesBeforeFirstPage();
            RunRows();
            // A macro's exit code outlived the run, which went on to the story's end: that
            // end is where the story stands for whoever the code is for.
            if (std::exchange(exitCodeFromNestedRun_, false) && !FindCDBString(system_.Get(), "exit/code").empty())
                SnapshotWhereRunStops(ExactFramePlaces());
        } catch (const RunStopped&) {
            (void)DoExitScenario(nullptr, false);  // infallible
        }
        // Has to be cleared on both ways out, or DispatchRequest would answer the next run with an
        // exit at once.
        runsEnding_ = false;
        ResetPlayStates(system_.Get(), false);
        return kGOk;
    }
    RunRows();
    return kGOk;
}

void GLibScenario::StopRuns() {
    // At depth 0 there is no RunScenario to catch the exception, so the exit is done directly.
    if (runDepth_ > 0) throw RunStopped{};
    (void)DoExitScenario(nullptr, false);  // infallible
}

// Counts the rows since the last page shown. A script that loops without reaching a page still
// steps a frame every kRowsPerFrameStep rows, and is stopped at kMaxRowsWithoutPage.
void GLibScenario::PaceRow() {
    ++rowsWithoutPage_;
    if (rowsWithoutPage_ >= kMaxRowsWithoutPage) {
        LogScriptError(kMsgNoPageTooLong, rowsWithoutPage_);
        StopRuns();
    }
    if (rowsWithoutPage_ % kRowsPerFrameStep == 0) StepFrame();
}

void GLibScenario::RunRows() {
    while (!callStack_.empty()) {
        // A frame that stands on no sheet (a go whose label was missing, a removed
        // sheet) has no rows left: it returns at once.
        if (!CurrentFrame()->sheet) {
            // LabelEndsAt is true for a frame without a sheet, so this call does the return.
            if (AdvanceLine() == 2) break;
            continue;
        }
        const LineClass lineClass = ClassifyLine();
        PaceRow();
        if (lineClass == kLineComment) {
            if (AdvanceLine() == 2) break;
        } else if (lineClass == kLineLabel) {
            EnterLabel();
            if (AdvanceLine() == 2) break;
        } else if (lineClass == kLineCommand) {
            // Kept to tell afterwards whether the command moved the run. If the current frame
            // still stands on the same sheet and row, the run steps on; after a jump the new row
            // must be played without being skipped.
            const SheetRecord* sheet = CurrentFrame()->sheet.Get();
            const int32_t row = CurrentFrame()->row;
            if (ExecSequenceCommand(false) == GLIB_SC_SEQ_EXIT) {
                const std::string code = FindCDBString(system_.Get(), "exit/code");
                (void)ExitScenario(code.c_str());  // infallible
                break;
            }
            // The command may have returned from the last label, and then there is no frame left
            // to look at.
            if (callStack_.empty()) break;
            AgeContinualEffects();
            const CallFrame* frame = CurrentFrame();
            if (frame->sheet.Get() == sheet && frame->row == row && AdvanceLine() == 2) break;
        } else {
            // Asked before the page is turned but stored after it is built, because TurnPage
            // replaces page_setting and would wipe the flag.
            const bool alreadyRead = UpdateReadMark();
            TurnPage(!CurrentFrame()->sheet->IsContinuationRow(CurrentFrame()->row));
            (void)BuildPage(page_.page.Get(), page_.page.Get());  // infallible
            // The first page has no page before it, so what TurnPage just copied is replaced by an
            // empty tree.
            if (firstPage_) {
                page_.previous = ref_ptr<IGCDBNode>(new GLibCDBNode());
                firstPage_ = false;
            }
            if (alreadyRead) (void)page_.page->GetLongData("page_setting/page_skip/readflag")->SetValue(1);  // infallible
            // Without a director the pages are still built and passed over, as if each had been
            // shown.
            const GLIB_SC_SEQ_RESULT shown = director_ ? director_->ShowPage() : GLIB_SC_SEQ_CONTINUE;
            rowsWithoutPage_ = 0;
            if (shown == GLIB_SC_SEQ_EXIT) {
                (void)ExitScenario(nullptr);  // infallible
                break;
            }
            AgeContinualEffects();
            if (AdvanceLine() == 2) break;
        }
    }
}

GLibScenario::LineClass GLibScenario::ClassifyLine() {
    CallFrame* frame = CurrentFrame();
    const SheetRecord& sheet = *frame->sheet;
    // A continuation row keeps the line number of the row it continues, so both count as one line
    // for the read mark and exec_ptr.
    if (!sheet.IsContinuationRow(frame->row)) frame->line = sheet.LineNumber(frame->row);

    const std::string seq = sheet.Cell(kColSeq, frame->row);
    const char first = seq.empty() ? '\0' : seq[0];
    if (first == '#') return kLineComment;
    if (first == '@' || first == '&' || first == '*') return kLineLabel;
    if (first != '$') return kLinePage;

    // A format error is already in the log; what was read before it stays in effect.
    SequenceCommand command;
    (void)ParseCommand(seq.c_str(), command);  // best-effort
    // The old node goes first because the parameters are set one by one: after a command with
    // three, a command with one would otherwise still show the last two.
    IGCDBNode* page = page_.page.Get();
    (void)page->RemoveNode("sequence");  // optional
    (void)page->GetStringData("sequence/command")->SetString(command.name.c_str());  // infallible
    IGCDBDataStringArray* params = page->GetStringArrayData("sequence/param");
    for (size_t i = 0; i < command.params.size(); ++i) (void)params->SetAt(command.params[i].c_str(), static_cast<int32_t>(i));  // infallible
    return kLineCommand;
}

// Returns 1 while a frame is left to play and 2 when the run has no more rows.
int32_t GLibScenario::AdvanceLine() {
    CallFrame* frame = CurrentFrame();
    if (!frame) return 2;
    ++frame->row;
    if (LabelEndsAt(*frame, frame->row)) (void)DoReturnLabel(false);  // infallible
    return callStack_.empty() ? 2 : 1;
}

bool GLibScenario::LabelEndsAt(const CallFrame& frame, int32_t row) {
    const SheetRecord* sheet = frame.sheet.Get();
    // The order matters: the sheet and the row's range must be checked before a cell of that row
    // is read.
    if (!sheet || row >= sheet->RowCount() || !sheet->CellHasValue(kColLine, row)) return true;
    const std::string seq = sheet->Cell(kColSeq, row);
    const char first = seq.empty() ? '\0' : seq[0];
    // "&" ends any label, while "@" ends one only inside a sub-label. A "*" row ends neither and
    // is played through.
    return first == '&' || (first == '@' && frame.label.InSubLabel());
}

bool GLibScenario::UpdateReadMark() {
    const CallFrame* frame = CurrentFrame();
    if (!frame || !global_ || frame->label.key.empty()) return false;
    IGCDBDataLong* mark = global_->GetLongData(("labels/" + frame->label.key).c_str());
    if (!mark) return false;
    if (mark->GetValue() != 0 && mark->GetValue() >= frame->line) return true;
    (void)mark->SetValue(frame->line);  // infallible
    return false;
}

// Adds one to the lifetime of each continual effect. RunRows calls it after a command or a page,
// so comment and label rows do not age the effects.
void GLibScenario::AgeContinualEffects() {
    if (!page_.page) return;
    IGCDBNode* continual = page_.page->GetOrCreateNode("effect/continual");
    CDBChildIterator* it = continual->FirstChild();
    while (IGCDBNode* effect = continual->NextChild(it)) {
        IGCDBDataLong* lifetime = effect->GetLongData("sys/lifetime");
        (void)lifetime->SetValue(CountedUp(lifetime->GetValue()));  // infallible
    }
    (void)continual->FreeChildIterator(it);  // infallible
}
