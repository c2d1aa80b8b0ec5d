#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/ig_secure.h"

// The archive file: a 92-byte header (through the fixed-key transform), the entries'
// data from position 92, and the index (a "CDBD" image through the four header-key
// transforms) wherever the header says. Numbers are little-endian 32-bit.
namespace archive_format {

inline constexpr uint32_t kHeaderSize = 92;
inline constexpr uint32_t kMagicSize = 18;
inline constexpr char kMagic21[] = "GLibArchiveData2.1";
inline constexpr char kMagic20[] = "GLibArchiveData2.0";
inline constexpr uint32_t kHeaderKeyOffset = 20;  // then every 16 bytes, four keys
inline constexpr uint32_t kIndexOffsetField = 84;
inline constexpr uint32_t kIndexSizeField = 88;

// An index item is exactly this long.
inline constexpr uint32_t kEntrySize = 76;
inline constexpr uint32_t kEntrySizeField = 4;
inline constexpr uint32_t kEntryOffsetField = 8;
inline constexpr uint32_t kEntryKeyOffset = 12;  // then every 16 bytes, four keys

// Entry data is transformed in blocks of this size, block n with key (n & 3) + 1.
inline constexpr uint32_t kBlockSize = 0x20000;

// The String item the reader adds to the loaded index's root: its text is the version.
// Its name holds a vertical tab (0x0B) where one might expect "\v".
inline constexpr std::string_view kVersionItemName{"??archive_version\x0B" "ersion", 24};

using Key = std::array<uint8_t, kSecureKeySize>;

// The entry as its index item holds it.
struct ArchiveEntry {
    uint32_t size = 0;
    uint32_t offset = 0;
    std::array<Key, 4> keys{};
};

// False unless the item is exactly kEntrySize bytes.
bool ParseEntry(const uint8_t* bytes, uint32_t size, ArchiveEntry& entry);
std::array<uint8_t, kEntrySize> SerializeEntry(const ArchiveEntry& entry);

// The archive's name rule: single-byte "a" to "z" become capitals; the byte after a
// Shift-JIS lead byte is left alone.
std::string UpperCaseName(std::string_view name);

}  // namespace archive_format
