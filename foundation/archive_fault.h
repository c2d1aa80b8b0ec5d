#pragma once
#include <cstdint>

// Why an archive, or one of its entries, cannot be read: a damaged game names its damage
// instead of failing to find every file inside.
enum class ArchiveFault : uint8_t {
    kNone,
    kNoTransform,   // the data transform module is missing
    kShort,         // shorter than the header
    kHeader,        // the header is damaged, or the file is no archive
    kCut,           // the index lies past the end
    kIndex,         // the index does not decode or load
    kEntryRecord,   // an entry's record in the index is not a whole record
    kEntryPastEnd,  // an entry's data runs past the end of the archive
};

// In English, for the system log and the tools; "" for kNone.
const char* ArchiveFaultText(ArchiveFault fault);
// In Shift-JIS, for the player's error box; "" for kNone.
const char* ArchiveFaultNotice(ArchiveFault fault);
