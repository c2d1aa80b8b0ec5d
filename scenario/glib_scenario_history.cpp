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

    snapshot_.frames.clear();
    for (const CallFrame& frame : callStack_) snapshot_.frames.push_back({frame.line, frame.label.key});

    snapshot_.history.clear();
    size_t keep = history_.size();
    if (snapshot_.historyCount > 0) keep = std::min(keep, static_cast<size_t>(snapshot_.historyCount));
    snapshot_.history.assign(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(keep));
    snapshot_.pageOnScreen = false;
    snapshot_.thumbnailPending = true;
}

void GLibScenario::SnapshotAtExit() {
    if (!snapshotEnabled_ || !snapshot_.page) return;
    TakeSnapshot(CopyOf(page_.page.Get()));
    snapshot_.frames = FramesAfterCurrentRow();
    snapshot_.pageOnScreen = true;
    // The page is still on the screen, as a save made now would show it.
    (void)CaptureThumbnail();  // infallible
}

std::vector<SaveSnapshot::Frame> GLibScenario::FramesAfterCurrentRow() const {
    std::vector<SaveSnapshot::Frame> frames;
    for (const CallFrame& frame : callStack_) frames.push_back({frame.line, frame.label.key});
    const CallFrame* current = GetCurrentFrame();
    if (!current || !current->sheet) return frames;
    // Rows that continue the current row's line belong to it: a saved place is a line.
    int32_t row = current->row + 1;
    while (!LabelEndsAt(*current, row) && current->sheet->IsContinuationRow(row)) ++row;
    if (LabelEndsAt(*current, row))
        frames.pop_back();
    else
        frames.back().line = current->sheet->LineNumber(row);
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
