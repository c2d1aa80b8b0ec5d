/*
 * Keeps one process-wide key in g_key and fills it from hexadecimal text. The setting is parsed
 * into a local key first, so malformed text never reaches g_key. The getter returns a reference to
 * g_key itself, so a later set or reset shows through it.
 */
#include "foundation/archive_header_key.h"

#include "foundation/config_info.h"

namespace {

constexpr ArchiveHeaderKey kDefaultKey = {0x6B, 0x1F, 0xD2, 0x4A, 0x93, 0x0E, 0x57, 0xC8,
                                          0x21, 0xB4, 0x7D, 0xE6, 0x38, 0x95, 0xAF, 0x02};

ArchiveHeaderKey g_key = kDefaultKey;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const ArchiveHeaderKey& GetArchiveHeaderKey() { return g_key; }

void SetArchiveHeaderKey(const ArchiveHeaderKey& key) { g_key = key; }

void ResetArchiveHeaderKey() { g_key = kDefaultKey; }

bool ParseArchiveHeaderKey(std::string_view text, ArchiveHeaderKey& key) {
    // The exact length keeps text[2 * i + 1] in range.
    if (text.size() != key.size() * 2) return false;
    ArchiveHeaderKey parsed{};
    for (size_t i = 0; i < parsed.size(); ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // The first digit is the high half: "a5" gives 10 << 4 | 5, which is 165.
        parsed[i] = uint8_t(high << 4 | low);
    }
    key = parsed;
    return true;
}

bool LoadArchiveHeaderKeySetting(const ConfigInfo& config) {
    const std::string text = config.GetString(kArchiveHeaderKeySetting);
    if (text.empty()) {
        ResetArchiveHeaderKey();
        return true;
    }
    ArchiveHeaderKey key;
    if (!ParseArchiveHeaderKey(text, key)) return false;
    SetArchiveHeaderKey(key);
    return true;
}
