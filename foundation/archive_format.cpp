/*
 * Converts index items between their stored bytes and ArchiveEntry, field by field at fixed
 * offsets, independent of struct padding.
 */
#include "foundation/archive_format.h"

#include <cstring>

#include "foundation/binary_io.h"
#include "foundation/sjis.h"

namespace archive_format {

bool ParseEntry(const uint8_t* bytes, uint32_t size, ArchiveEntry& entry) {
    // Checked before any read, so a refused item leaves entry untouched; the fourth key starts at
    // 12 + 3 * 16 = 60 and ends at 76.
    if (!bytes || size != kEntrySize) return false;
    entry.size = LoadLE32(bytes + kEntrySizeField);
    entry.offset = LoadLE32(bytes + kEntryOffsetField);
    for (size_t k = 0; k < entry.keys.size(); ++k)
        std::memcpy(entry.keys[k].data(), bytes + kEntryKeyOffset + k * kSecureKeySize, kSecureKeySize);
    return true;
}

std::array<uint8_t, kEntrySize> SerializeEntry(const ArchiveEntry& entry) {
    // Zeroed because the four bytes before the size field, which ParseEntry ignores, are not set
    // below.
    std::array<uint8_t, kEntrySize> bytes{};
    StoreLE32(bytes.data() + kEntrySizeField, entry.size);
    StoreLE32(bytes.data() + kEntryOffsetField, entry.offset);
    for (size_t k = 0; k < entry.keys.size(); ++k)
        std::memcpy(bytes.data() + kEntryKeyOffset + k * kSecureKeySize, entry.keys[k].data(), kSecureKeySize);
    return bytes;
}

std::string UpperCaseName(std::string_view name) { return ToUpperSjis(name); }

}  // namespace archive_format
