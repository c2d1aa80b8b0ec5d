#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Conversion between the engine's Shift-JIS (code page 932) text and UTF-8,
// used only at the edge: file names, captions, message boxes, glyph look-up.
namespace platform {

// std::nullopt when the input is not valid in its encoding.
std::optional<std::string> Cp932ToUtf8(const std::string& sjis);
std::optional<std::string> Utf8ToCp932(const std::string& utf8);

// Lossy forms for display: invalid sequences become '?'.
std::string Cp932ToUtf8Lossy(const std::string& sjis);

// The Unicode character of one engine character code (lead × 256 + trail, or a single
// byte); 0 when code page 932 has none. Looked up in a table built on first use.
char32_t Cp932CodeToUnicode(uint32_t code);

}  // namespace platform
