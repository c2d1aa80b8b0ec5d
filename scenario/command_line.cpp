/*
 * Cuts a command cell into a name and parameters, and a list cell into pieces. ParseCommandLine
 * walks the text once, copying with TakeChar so that a two-byte character stays whole; the cell
 * $se 1, a\,b gives the name "$se" and the parameters "1" and "a,b". SplitList knows neither
 * quotes nor backslashes.
 */
#include "scenario/command_line.h"

#include <string_view>

#include "foundation/sjis.h"

namespace {

// Appends the character at pos (one or two bytes) and returns the position after it.
size_t TakeChar(std::string_view text, size_t pos, std::string& to) {
    // In Shift-JIS the second byte can equal a backslash; taking both bytes at once keeps it from
    // being read as an escape.
    const size_t size = SjisCharSize(text, pos);
    to.append(text.substr(pos, size));
    return pos + size;
}

size_t SkipBlanks(std::string_view text, size_t pos) {
    while (pos < text.size() && IsBlankOrTab(text[pos])) ++pos;
    return pos;
}

}  // namespace

[[nodiscard]] GResult ParseCommandLine(const char* cell, SequenceCommand& out) {
    if (!cell || cell[0] != '$') return kGFail;
    const std::string_view text(cell);
    out.name.clear();
    out.params.clear();

    size_t pos = 0;
    while (pos < text.size() && text[pos] != ' ') pos = TakeChar(text, pos, out.name);
    pos = SkipBlanks(text, pos);

    while (true) {
        pos = SkipBlanks(text, pos);
        if (pos >= text.size()) return kGOk;
        std::string param;
        if (text[pos] == '"') {
            ++pos;
            while (true) {
                if (pos >= text.size()) return kGFormatError;
                const char c = text[pos];
                if (c == '"') break;
                if (c == '\\') {
                    // Inside quotes a backslash with nothing after it is an error, as is a missing
                    // closing quote; in a plain parameter a final backslash is dropped.
                    if (++pos >= text.size()) return kGFormatError;
                }
                pos = TakeChar(text, pos, param);
            }
            out.params.push_back(std::move(param));
            pos = SkipBlanks(text, pos + 1);
            continue;
        }
        while (pos < text.size() && text[pos] != ',') {
            const char c = text[pos];
            if (c == '"') return kGFormatError;
            if (c == '\\') {
                // The pair stands for the character after the backslash, as in quotes.
                if (++pos >= text.size()) break;
            }
            pos = TakeChar(text, pos, param);
        }
        out.params.push_back(std::move(param));
        if (pos >= text.size()) return kGOk;
        // A comma at the very end adds no empty parameter, unlike in SplitList, where "a," gives
        // "a" and an empty piece.
        pos = SkipBlanks(text, pos + 1);
    }
}

std::vector<std::string> SplitList(const char* cell) {
    const std::string_view text(cell ? cell : "");
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = FindSjisChar(text, ',', start);
        if (comma == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}
