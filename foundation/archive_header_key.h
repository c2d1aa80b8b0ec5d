#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/ig_secure.h"

class ConfigInfo;

// The fixed key of every archive header's transform. Writer and reader must agree on it,
// so it is one process-wide setting: a built-in default that a studio may replace with its
// own through the settings file ("archive/header_key", 32 hexadecimal digits). Like every
// transform key it obscures the archive; it does not protect it.
using ArchiveHeaderKey = std::array<uint8_t, kSecureKeySize>;

inline constexpr char kArchiveHeaderKeySetting[] = "archive/header_key";

const ArchiveHeaderKey& GetArchiveHeaderKey();
void SetArchiveHeaderKey(const ArchiveHeaderKey& key);
// Back to the built-in default.
void ResetArchiveHeaderKey();

// 32 hexadecimal digits, either case, nothing else; false leaves key alone.
bool ParseArchiveHeaderKey(std::string_view text, ArchiveHeaderKey& key);

// Takes the key from the setting: an absent or empty setting means the built-in default;
// a malformed one changes nothing and answers false, so that the caller can say so rather
// than read every archive with a key nobody meant.
bool LoadArchiveHeaderKeySetting(const ConfigInfo& config);
