#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What a hero's name may be, each of its two parts alike: at most three full-width
// characters (6 bytes of Shift-JIS), no single-byte character, none of the symbols that
// the story text uses as markup, and no name of another character of the story anywhere
// in it (given names against the given name, family names against the family name).

enum class NamePart { kFamily, kGiven };

// A message box's title and text, in Shift-JIS.
struct NameRefusal {
    std::string title;
    std::string text;
    bool operator==(const NameRefusal&) const = default;
};

inline constexpr size_t kMaxNameBytes = 6;

// The part's length message when the name is longer than kMaxNameBytes.
std::optional<NameRefusal> CheckNameLength(std::string_view name, NamePart part);
// The message of the first character rule the name breaks, walking it character by
// character, then of the reserved names; none when it passes.
std::optional<NameRefusal> CheckNameChars(std::string_view name, NamePart part);
// For a typed character that Shift-JIS cannot hold: it is no full-width Shift-JIS
// character, so the full-width rule's message.
NameRefusal UnmappedCharRefusal();
