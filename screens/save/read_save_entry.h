#pragma once
#include <cstdint>

#include "scenario/ig_sc_player.h"
#include "screens/save/avg_save_data_info.h"

// The largest stored information and thumbnail side that a listed save may announce: the
// list reads many saves, and a damaged or hostile header must not make it allocate much.
inline constexpr uint32_t kMaxListedInfoBytes = 1u << 20;
inline constexpr uint32_t kMaxListedThumbnailSide = 1024;

// Reads the save at the entry's path into the entry: its information, its thumbnail (the
// event picture's registered thumbnail in its place when the save was made over an event
// picture not seen through an overlay), its flags and the file's write time. A file that is
// missing, or is not a regular file, leaves the entry invalid; one that is there but cannot
// be read, or announces more than the bounds above, leaves it invalid and damaged.
void ReadSaveEntry(IGScPlayer* player, AVGSaveDataInfo& entry);
