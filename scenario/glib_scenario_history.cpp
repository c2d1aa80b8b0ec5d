#include <algorithm>
#include <string>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "scenario/cdb_read.h"
#include "scenario/dump_node.h"
#include "scenario/glib_scenario.h"

namespace {

ref_ptr<IGCDBNode> CopyOf(IGCDBNode* source) {
    ref_ptr<IGCDBNode> copy(new GLibCDBNode());
    if (source) (void)copy->CopyFrom(source);  // infallible
    return copy;
}

}  // namespace

GResult GLibScenario::SetupHistory(uint32_t limit, int32_t snapshotCount) {
    historyLimit_ = limit;
    snapshot_.historyCount = snapshotCount;
    return ClearHistory();
}

GResult GLibScenario::ClearHistory() {
    history_.clear();
    snapshot_.history.clear();
    historyEntryOpen_ = false;
    return kGOk;
}

GResult GLibScenario::AddHistory(IGCDBNode* page, bool close) {
    if (!history_.empty() && historyEntryOpen_) {
        // The merged entry is a new node, so a snapshot that shares the old one keeps
        // the text it was taken with.
        const std::string text = FindCDBString(history_.front().Get(), "text/text") + FindCDBString(page, "text/text");
        ref_ptr<IGCDBNode> merged = CopyOf(page);
        (void)merged->GetStringData("text/text")->SetString(text.c_str());  // infallible
        history_.front() = merged;
    } else {
        history_.push_front(CopyOf(page));
    }
    historyEntryOpen_ = !close;
    if (historyLimit_ != 0)
        while (history_.size() > historyLimit_) history_.pop_back();
    return kGOk;
}

IGCDBNode* GLibScenario::GetHistoryItem(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= history_.size()) return nullptr;
    return history_[index].Get();
}

GResult GLibScenario::Snapshot() {
    if (snapshotEnabled_) TakeSnapshot(CopyOf(page_.page.Get()));
    return kGOk;
}

void GLibScenario::TakeSnapshot(ref_ptr<IGCDBNode> page) {
    snapshot_.page = std::move(page);
    snapshot_.localState = ref_ptr<IGBuffer>();
    if (local_) local_->SaveToBuffer(snapshot_.localState);

    // A save goes back to the start of the line its page or menu began: a place is a line.
    snapshot_.frames.clear();
    for (const CallFrame& frame : callStack_) snapshot_.frames.push_back({frame.line, frame.label.key, 0});
    snapshot_.conditions.clear();

    snapshot_.history.clear();
    size_t keep = history_.size();
    if (snapshot_.historyCount > 0) keep = std::min(keep, static_cast<size_t>(snapshot_.historyCount));
    snapshot_.history.assign(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(keep));
    snapshot_.pageOnScreen = false;
    snapshot_.thumbnailPending = true;
}

void GLibScenario::SnapshotPlaceOnScreen(std::vector<SaveSnapshot::Frame> frames) {
    TakeSnapshot(CopyOf(page_.page.Get()));
    snapshot_.frames = std::move(frames);
    const bool insideALine = !snapshot_.frames.empty() && snapshot_.frames.back().rowInLine > 0;
    snapshot_.conditions = insideALine ? conditionStack_ : std::vector<int32_t>();
    snapshot_.pageOnScreen = true;
}

void GLibScenario::SnapshotAtExit() {
    // A nested run (a macro) ends at its exit, while the run around it goes on: where the
    // outermost run stops is the place to go on from.
    if (!snapshotEnabled_) {
        exitCodeFromNestedRun_ = true;
        return;
    }
    exitCodeFromNestedRun_ = false;
    SnapshotWhereRunStops(FramesAfterCurrentRow());
}

void GLibScenario::SnapshotWhereRunStops(std::vector<SaveSnapshot::Frame> frames) {
    if (!snapshotEnabled_ || !snapshot_.page) return;
    SnapshotPlaceOnScreen(std::move(frames));
    // The page is still on the screen, as a save made now would show it.
    (void)CaptureThumbnail();  // infallible
}

std::vector<SaveSnapshot::Frame> GLibScenario::ExactFramePlaces() const {
    std::vector<SaveSnapshot::Frame> frames;
    for (const CallFrame& frame : callStack_)
        frames.push_back({frame.line, frame.label.key, frame.sheet ? frame.sheet->RowInLine(frame.row) : 0});
    return frames;
}

std::vector<SaveSnapshot::Frame> GLibScenario::FramesAfterCurrentRow() const {
    std::vector<SaveSnapshot::Frame> frames = ExactFramePlaces();
    const CallFrame* current = GetCurrentFrame();
    if (!current || !current->sheet) return frames;
    const int32_t next = current->row + 1;
    if (LabelEndsAt(*current, next)) {
        frames.pop_back();
    } else if (current->sheet->IsContinuationRow(next)) {
        // The rest of the line runs from the row after the exit, not from the line's start.
        frames.back().rowInLine += 1;
    } else {
        frames.back().line = current->sheet->LineNumber(next);
        frames.back().rowInLine = 0;
    }
    return frames;
}

GResult GLibScenario::MakeHistoryNode() {
    ref_ptr<IGCDBNode> node(new GLibCDBNode());
    const auto count = static_cast<int32_t>(history_.size());
    (void)node->GetLongData("info/max")->SetValue(count);  // infallible
    (void)node->GetLongData("info/num")->SetValue(count);  // infallible
    for (int32_t i = 0; i < count; ++i)
        (void)node->GetOrCreateNode(FormatToString("history/%d", i).c_str())->CopyFrom(history_[i].Get());  // infallible
    DumpNodeToDebugger(node.Get());
    return director_ ? director_->ShowHistory(node.Get(), 0) : kGOk;
}
