#pragma once
#include <cstdint>
#include <vector>

#include "runtime/glib_job.h"
#include "scenario/ig_sc_player.h"
#include "screens/save/avg_save_data_info.h"

// The saves behind one list and their information, read lazily: one entry a frame, in
// entry order, and none while a screen fade runs, so that a screen opens at once and its
// slots fill in.
class AVGSaveDataEnumJob : public GLibJob {
public:
    // Every save of the player's save folder whose kind is `kind`, newest first (equal
    // times keep the folder's order), unnumbered.
    AVGSaveDataEnumJob(IGScPlayer* player, const char* kind);
    // The entries in the given order.
    AVGSaveDataEnumJob(IGScPlayer* player, const std::vector<AVGSaveDataInfo>& entries);

    void Process() override;

    // Reads the entry's information; false only for an index outside the entries.
    bool LoadEntryInfo(int32_t index);

    std::vector<AVGSaveDataInfo>& Entries() { return entries_; }
    AVGSaveDataInfo* Entry(int32_t index);
    // The entry written last (the earliest of equal times); 0 without entries.
    int32_t GetNewestIndex() const { return newest_; }
    int32_t GetLoadedCount() const { return loaded_; }

private:
    // Takes the entries with their file times, numbered by their places.
    void Fill(const std::vector<AVGSaveDataInfo>& entries);

    IGScPlayer* player_;
    std::vector<AVGSaveDataInfo> entries_;
    int32_t newest_ = 0;
    int32_t loaded_ = 0;
};
