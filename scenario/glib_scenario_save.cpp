#include <utility>

#include "foundation/cdb_data.h"
#include "foundation/error_report.h"
#include "scenario/cdb_read.h"
#include "scenario/glib_scenario.h"
#include "scenario/save_folder.h"

namespace {

// A state item of saves taken with their page on the screen (see SaveSnapshot).
constexpr char kPageOnScreenItem[] = "page_on_screen";

// What a load replaces, kept so that a load that fails half-way can put it back.
struct RunStateBackup {
    PageRecord page;
    ref_ptr<IGCDBNode> local;
    std::deque<ref_ptr<IGCDBNode>> history;
    bool historyEntryOpen = false;
    std::list<CallFrame> callStack;
    std::vector<int32_t> conditions;
    SaveSnapshot snapshot;
    int32_t memory = 0;
};

}  // namespace

std::string GLibScenario::AppName() const { return FindCDBString(system_.Get(), "app/name"); }

GResult GLibScenario::EncodeSave(const char* title, std::vector<uint8_t>& out) {
    if (!snapshot_.page) return kGFail;
    // A part of the state that does not copy fails the save: a save without it would not load back.
    ref_ptr<IGCDBNode> state(new GLibCDBNode());
    if (const GResult page = state->GetOrCreateNode("page")->CopyFrom(snapshot_.page.Get()); GFailed(page)) return page;
    IGCDBNode* local = state->GetOrCreateNode("local");
    if (snapshot_.localState) local->LoadFromBuffer(snapshot_.localState.Get());
    // Numbered from the oldest kept entry (0) to the newest.
    const int32_t count = static_cast<int32_t>(snapshot_.history.size());
    for (int32_t i = 0; i < count; ++i) {
        IGCDBNode* entry = state->GetOrCreateNode(FormatToString("history/%d", count - 1 - i).c_str());
        if (const GResult copied = entry->CopyFrom(snapshot_.history[size_t(i)].Get()); GFailed(copied)) return copied;
    }
    IGCDBNode* sequence = state->GetOrCreateNode("sequence");
    if (const GResult copied = sequence->CopyFrom(snapshot_.SequenceNode().Get()); GFailed(copied)) return copied;
    if (const ref_ptr<IGCDBNode> conditions = snapshot_.ConditionsNode())
        if (const GResult copied = state->GetOrCreateNode(SaveSnapshot::kConditionsNode)->CopyFrom(conditions.Get());
            GFailed(copied))
            return copied;
    if (snapshot_.pageOnScreen) (void)state->GetLongData(kPageOnScreenItem)->SetValue(1);  // infallible

    ref_ptr<IGCDBNode> info(new GLibCDBNode());
    if (director_)
        if (const GResult written = director_->WriteSaveInfo(info.Get()); GFailed(written)) return written;
    return EncodeSaveData(AppName(), title ? title : kSaveDefaultTitle, info.Get(), StoredThumbnail(), state.Get(),
                          out);
}

SaveThumbnail GLibScenario::StoredThumbnail() const {
    const SaveThumbnail& captured = snapshot_.thumbnail;
    if (captured.IsEmpty()) return {};
    int32_t cx = 0;
    int32_t cy = 0;
    ThumbnailSize(int32_t(captured.width), int32_t(captured.height),
                  FindCDBLong(system_.Get(), "savedata/thumbnail_size_cx"),
                  FindCDBLong(system_.Get(), "savedata/thumbnail_size_cy"), cx, cy);
    if (cx <= 0 || cy <= 0) return {};
    if (uint32_t(cx) == captured.width && uint32_t(cy) == captured.height) return captured;
    return ScaleThumbnail(captured, uint32_t(cx), uint32_t(cy));
}

GResult GLibScenario::SaveToStream(IGStream* stream, const char* title) {
    std::vector<uint8_t> bytes;
    if (!stream || GFailed(EncodeSave(title, bytes))) return kGFail;
    return stream->Write(bytes.data(), uint32_t(bytes.size())) == bytes.size() ? kGOk : kGFail;
}

GResult GLibScenario::SaveToFile(const char* path, const char* title) {
    // The whole save is made before the file is touched; it then replaces the old file
    // in one step, so a failure never leaves a torn or empty save behind.
    std::vector<uint8_t> bytes;
    if (!path || !*path || GFailed(EncodeSave(title, bytes))) return kGFail;
    return WriteSaveFile(NativeEnginePath(path), bytes) ? kGOk : kGFail;
}

GResult GLibScenario::TakeThumbnail() {
    if (FindCDBLong(system_.Get(), "savedata/thumbnail") == 0) return kGOk;
    SaveThumbnail frame = CaptureScreenImage();
    if (!frame.IsEmpty()) snapshot_.thumbnail = std::move(frame);
    return kGOk;
}

GResult GLibScenario::CaptureThumbnail() {
    const GResult result = TakeThumbnail();
    snapshot_.thumbnailPending = false;
    return result;
}

GResult GLibScenario::CapturePendingThumbnail() {
    return snapshot_.thumbnailPending ? CaptureThumbnail() : kGFalse;
}

GResult GLibScenario::ReadSaveInfo(IGStream* stream, SaveDataHeader* header, SaveThumbnail* image,
                                   ref_ptr<IGCDBNode>* node) {
    SaveDataHeader read;
    if (GFailed(ReadSaveHeader(stream, AppName(), read))) return kGFail;
    ref_ptr<IGCDBNode> info = ReadSaveInfoBlock(stream, read, false);
    SaveThumbnail thumbnail;
    ReadSaveThumbnailBlock(stream, read, false, thumbnail);
    if (header) *header = read;
    if (image && !thumbnail.IsEmpty()) *image = std::move(thumbnail);
    if (node && info) *node = info;
    return kGOk;
}

GResult GLibScenario::ReadSaveInfoFromFile(const char* path, SaveDataHeader* header, SaveThumbnail* image,
                                           ref_ptr<IGCDBNode>* node) {
    ref_ptr<IGStream> file = OpenFileForReading(path ? path : "");
    if (!file) return kGFail;
    return ReadSaveInfo(file.Get(), header, image, node);
}

GResult GLibScenario::ReadSaveStateTree(IGStream* stream, SaveDataHeader& header, ref_ptr<IGCDBNode>& tree) {
    if (GFailed(ReadSaveHeader(stream, AppName(), header))) return kGFail;
    ReadSaveInfoBlock(stream, header, true);
    SaveThumbnail skipped;
    if (!ReadSaveThumbnailBlock(stream, header, true, skipped)) return kGFail;
    tree = ReadSaveStateBlock(stream, header);
    return tree ? kGOk : kGFail;
}

GResult GLibScenario::ReadSaveState(IGStream* stream, SaveDataHeader* header, ref_ptr<IGCDBNode>* node) {
    SaveDataHeader read;
    ref_ptr<IGCDBNode> tree;
    if (GFailed(ReadSaveStateTree(stream, read, tree))) return kGFail;
    if (header) *header = read;
    if (node) *node = tree;
    return kGOk;
}

GResult GLibScenario::ReadSaveStateFromFile(const char* path, SaveDataHeader* header, ref_ptr<IGCDBNode>* node) {
    ref_ptr<IGStream> file = OpenFileForReading(path ? path : "");
    if (!file) return kGFail;
    return ReadSaveState(file.Get(), header, node);
}

GResult GLibScenario::LoadFromStream(IGStream* stream) {
    SaveDataHeader header;
    ref_ptr<IGCDBNode> tree;
    if (GFailed(ReadSaveStateTree(stream, header, tree))) return kGFail;

    RunStateBackup backup{page_,      local_,    history_, historyEntryOpen_, callStack_, conditionStack_,
                          snapshot_, GetFlag("%memory%")};
    const auto restore = [&] {
        page_ = backup.page;
        local_ = backup.local;
        history_ = std::move(backup.history);
        historyEntryOpen_ = backup.historyEntryOpen;
        callStack_ = std::move(backup.callStack);
        conditionStack_ = std::move(backup.conditions);
        snapshot_ = std::move(backup.snapshot);
        (void)SetFlag("%memory%", backup.memory);  // infallible
    };

    (void)Restart(nullptr);  // infallible
    // A state that does not copy whole leaves the game as it was before the load.
    GResult copied = page_.page->CopyFrom(tree->GetOrCreateNode("page"));
    if (GSucceeded(copied)) copied = local_->CopyFrom(tree->GetOrCreateNode("local"));
    if (GFailed(copied)) {
        restore();
        return copied;
    }
    // The director's automatic save before a menu compares against this line, so that
    // loading a save made at a menu does not at once save again there.
    (void)local_->GetLongData("/autosave/lastload_lineno")->SetValue(FindCDBLong(page_.page.Get(), "/exec_ptr/lineno"));  // infallible

    for (int32_t i = 0;; ++i) {
        IGCDBNode* frame = tree->GetNode(FormatToString("sequence/%d", i).c_str());
        if (!frame) break;
        PushFreshFrame();
        const std::string label = FindCDBString(frame, "label");
        if (GFailed(JumpToPosition(label.c_str(), FindCDBLong(frame, "lineno"),
                                   FindCDBLong(frame, SaveSnapshot::kRowInLineItem)))) {
            restore();
            return kGFail;
        }
    }

    (void)ClearHistory();  // infallible
    for (int32_t i = 0;; ++i) {
        IGCDBNode* entry = tree->GetNode(FormatToString("history/%d", i).c_str());
        if (!entry) break;
        (void)AddHistory(entry, true);  // infallible
    }
    // A place inside a line comes with the conditional blocks that its rows close.
    if (IGCDBNode* conditions = tree->GetNode(SaveSnapshot::kConditionsNode)) {
        conditionStack_.clear();
        for (int32_t i = 0;; ++i) {
            IGCDBDataLong* value = IGCDBNode::FindLongData(conditions, std::to_string(i).c_str());
            if (!value) break;
            conditionStack_.push_back(value->GetValue());
        }
    }
    showLoadedPage_ = FindCDBLong(tree.Get(), kPageOnScreenItem) != 0;
    // No page starts before the rows after such a place: a save made there, or another
    // exit, keeps the place as loaded.
    if (showLoadedPage_) SnapshotPlaceOnScreen(ExactFramePlaces());
    return kGOk;
}
