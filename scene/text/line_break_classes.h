#pragma once
#include <cstdint>

// The Japanese line-break classes of text glyphs: characters that may not end a line
// (opening brackets and marks) and characters that may not begin one (closing brackets,
// punctuation, small kana, the long vowel mark). Character codes are the engine's: lead
// byte << 8 | trail byte, or the single byte.
enum LineBreakClass : uint32_t {
    kBreakAnywhere = 0,
    kNoBreakBefore = 0x1000,  // may not begin a line
    kNoBreakAfter = 0x2000,   // may not end a line
};

// The class of a character; kBreakAnywhere for any character not in the table.
uint32_t LineBreakClassOf(uint32_t code);
