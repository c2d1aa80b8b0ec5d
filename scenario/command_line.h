#pragma once
#include <string>
#include <vector>

#include "foundation/status.h"

// A "$" cell split into its command name (the '$' included) and its parameters.
struct SequenceCommand {
    std::string name;
    std::vector<std::string> params;
};

// Every format error of the scenario's small parsers.
inline constexpr GResult kGFormatError = static_cast<GResult>(0x80020001u);

// Tokenises a command cell: kGFail (out untouched) when it does not start with '$',
// kGFormatError for a malformed parameter (what was read before it stays in out), else 0.
// Parameters are separated by commas; plain ones lose their leading blanks, quoted ones
// keep everything inside the quotes; a backslash takes the character after it as it is.
[[nodiscard]] GResult ParseCommandLine(const char* text, SequenceCommand& out);

// The pieces of a text cut at every comma, empty pieces kept; an empty text is one piece.
std::vector<std::string> SplitList(const char* text);
