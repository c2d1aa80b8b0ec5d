/*
 * Gathers the saves of one list, from a search by kind or from given entries, and reads their
 * information bit by bit. Both constructors end in Fill, which numbers the entries by place and
 * finds the newest. From then on Process moves loaded_ forward, so each entry below it has been
 * through ReadSaveEntry, while LoadEntryInfo can read an entry again without moving it.
 */
#include "screens/save/avg_save_data_enum_job.h"

#include <algorithm>

#include "foundation/error_report.h"
#include "scenario/save_folder.h"
#include "scene/transitions/scene_fades.h"
#include "screens/save/read_save_entry.h"

namespace {

constexpr size_t kReservedEntries = 10000;

}  // namespace

AVGSaveDataEnumJob::AVGSaveDataEnumJob(IGScPlayer* player, const char* kind) : player_(player) {
    std::vector<AVGSaveDataInfo> found;
    found.reserve(kReservedEntries);
    // Without the filter the search would list saves of every kind: none are listed.
    if (player_ && GFailed(player_->SetEnumFilter(kind))) {
        GetSystemLog().Print("save list: the saves of kind %s cannot be searched for", kind ? kind : "");
    } else if (player_) {
        SaveEnumRecord record;
        while (player_->EnumNextSave(&record)) {
            AVGSaveDataInfo entry;
            entry.path = record.path;
            // The high half is widened before the shift, as a 32-bit value cannot be shifted by
            // 32: high 1 and low 5 give 4294967301.
            entry.lastWrite = uint64_t(record.lastWriteHigh) << 32 | record.lastWriteLow;
            found.push_back(std::move(entry));
        }
        // A search left open would make the next list go on from where this one ended.
        if (GFailed(player_->EndEnumSaves())) GetSystemLog().Print("save list: the search for saves cannot be ended");
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const AVGSaveDataInfo& a, const AVGSaveDataInfo& b) { return a.lastWrite > b.lastWrite; });
    Fill(found);
}

AVGSaveDataEnumJob::AVGSaveDataEnumJob(IGScPlayer* player, const std::vector<AVGSaveDataInfo>& entries)
    : player_(player) {
    Fill(entries);
}

void AVGSaveDataEnumJob::Fill(const std::vector<AVGSaveDataInfo>& entries) {
    entries_.clear();
    entries_.reserve(std::max(entries.size(), kReservedEntries));
    newest_ = 0;
    for (const AVGSaveDataInfo& given : entries) {
        AVGSaveDataInfo entry = given;
        entry.lastWrite = SaveFileWriteTime(entry.path).value_or(0);
        entry.index = int32_t(entries_.size());
        // Only a strictly later time takes over, so write times 5, 9, 9 give index 1.
        if (!entries_.empty() && entry.lastWrite > entries_[size_t(newest_)].lastWrite) newest_ = entry.index;
        entries_.push_back(std::move(entry));
    }
    loaded_ = 0;
}

AVGSaveDataInfo* AVGSaveDataEnumJob::Entry(int32_t index) {
    if (index < 0 || size_t(index) >= entries_.size()) return nullptr;
    return &entries_[size_t(index)];
}

bool AVGSaveDataEnumJob::LoadEntryInfo(int32_t index) {
    AVGSaveDataInfo* entry = Entry(index);
    if (!entry) return false;
    ReadSaveEntry(player_, *entry);
    return true;
}

void AVGSaveDataEnumJob::Process() {
    // Past the last entry LoadEntryInfo returns false, so loaded_ stops at the entry count; a save
    // that could not be read still counts as loaded.
    if (!IsSceneFading() && LoadEntryInfo(loaded_)) ++loaded_;
}
