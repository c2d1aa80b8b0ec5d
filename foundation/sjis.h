#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Shift-JIS helpers shared by every parser of the engine's text. A lead byte and its
// trail byte are one character: a trail byte (which may equal '\', '|', '[' or a letter)
// never acts as a separator and is never case-folded.

constexpr bool IsSjisLeadByte(uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
constexpr bool IsSjisLeadByte(char byte) { return IsSjisLeadByte(static_cast<uint8_t>(byte)); }

// Bytes of the character starting at pos: 2 for a lead byte followed by another byte,
// else 1 (a lead byte that is the text's last byte stands alone); 0 at the end.
size_t SjisCharSize(std::string_view text, size_t pos);
// The position after the character at pos (never beyond the end).
inline size_t NextSjisChar(std::string_view text, size_t pos) { return pos + SjisCharSize(text, pos); }
// The character's code: (lead << 8) | trail for a double-byte character, the byte otherwise, 0 at the end.
uint32_t SjisCharCode(std::string_view text, size_t pos);
// Number of characters in the text.
size_t SjisLength(std::string_view text);
// Position of the first character equal to c (a single byte), skipping trail bytes; npos when none.
size_t FindSjisChar(std::string_view text, char c, size_t from = 0);
// Position of the first character whose code (as SjisCharCode gives it) is code; npos when none.
size_t FindSjisCode(std::string_view text, uint32_t code, size_t from = 0);
// Position of the first occurrence of needle that begins on a character of the text, so
// that a trail byte and the next lead byte never make a match; npos when none. An empty
// needle is found at 0.
size_t FindSjisText(std::string_view text, std::string_view needle);
// The longest run of whole characters from the start that fits in maxBytes.
std::string_view CutSjis(std::string_view text, size_t maxBytes);

// Case folding of single-byte letters only (A-Z, a-z); double-byte characters are unchanged.
// A blank or a tab: what separates the words of a scenario line.
constexpr bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
std::string ToLowerSjis(std::string_view text);
std::string ToUpperSjis(std::string_view text);
// Byte order after folding single-byte letters to lower case: < 0, 0 or > 0.
int CompareNoCaseSjis(std::string_view a, std::string_view b);
inline bool EqualsNoCaseSjis(std::string_view a, std::string_view b) { return CompareNoCaseSjis(a, b) == 0; }

// A file-name wildcard match: '*' is any run of characters, '?' one character (one or two
// bytes); single-byte letters compare without case, as file searches on the original system did.
bool MatchWildcardSjis(std::string_view pattern, std::string_view name);

// Conversion at the platform's edge; std::nullopt when the input is not valid text.
std::optional<std::string> SjisToUtf8(const std::string& sjis);
std::optional<std::string> Utf8ToSjis(const std::string& utf8);
