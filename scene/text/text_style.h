#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/glib_guid.h"
#include "foundation/status.h"
#include "runtime/font_style.h"
#include "runtime/ig_font.h"

// Style strings: a run of tags such as
//   <font color=FFFFFFFF color2=A5AAC5FF><edge size=1 color=969BB77F><shadow dx=1 dy=1>
// that give a font its colours, shadows, outline and blur. Colours are written RRGGBBAA.

struct StyleTag {
    std::string name;
    std::map<std::string, std::string> attributes;  // a repeated name keeps the last value
};

// A hexadecimal number as "%x" reads it (leading blanks, a sign and "0x" allowed; the low
// 32 bits kept); none when no digit can be read. Style colours and colour tags use it.
std::optional<uint32_t> ParseHexNumber(std::string_view text);

// The tags of a style string; empty when the text is empty or malformed (no "<", an
// unclosed tag or value, an empty tag). Values may be quoted with " or ', a backslash
// takes the next character literally, and an attribute without "=" has the value "true".
std::vector<StyleTag> ParseStyleTags(const char* text);

// The style a style string describes ("font", "shadow", "shadow2", "edge" and "blur";
// other tags and attributes are ignored). False when the text has no tag.
bool ReadFontStyle(const char* text, FontStyle& style);

// Registers the font with the style of the text as a font set under the GUID with the
// font maker; kGFail (nothing registered) for a malformed text or without a font maker.
[[nodiscard]] GResult ParseTextStyle(const GLibGUID* id, IGFont* font, const char* text);
