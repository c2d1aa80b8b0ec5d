/*
 * Reads the line-based information text and writes its statements into a node tree. Each line is
 * cut off, trimmed and skipped when blank or a comment; its first field then picks the parser for
 * the remaining fields. The helpers work on views into the caller's text and shorten them as they
 * consume fields. The first bad line stops the run, and entries from earlier lines stay in root.
 */
#include "tools/pgx/pgx_info_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/cdb_key.h"
#include "tools/common/picture_info.h"

namespace {

// The carriage return counts as a blank, so files with CRLF line ends parse like those with LF.
constexpr std::string_view kBlanks = " \t\r";

// The next blank-separated field from text, which moves past it.
std::string_view TakeField(std::string_view& text) {
    const size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    // When no blank follows, find_first_of gives npos, and the minimum turns that into "up to the
    // end".
    const size_t end = std::min(text.find_first_of(kBlanks), text.size());
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    return field;
}

std::string_view Trim(std::string_view text) {
    const size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// Takes count fields off the front of rest and leaves the remainder for the caller to judge. With
// count 3, "120 40" fails on the third round as a missing number.
bool ParseNumbers(std::string_view& rest, int32_t* values, int count, std::string& what) {
    for (int i = 0; i < count; ++i) {
        const std::string_view field = TakeField(rest);
        const auto [end, code] = std::from_chars(field.data(), field.data() + field.size(), values[i]);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "12x". A value outside 32 bits comes back as an error code.
        if (field.empty() || code != std::errc() || end != field.data() + field.size()) {
            what = field.empty() ? "a number is missing" : "\"" + std::string(field) + "\" is not a 32-bit integer";
            return false;
        }
    }
    return true;
}

bool ParseCell(std::string_view rest, IGCDBNode* root, std::string& what) {
    int32_t v[3];
    if (!ParseNumbers(rest, v, 3, what)) return false;
    if (!Trim(rest).empty()) {
        what = "cell takes three numbers";
        return false;
    }
    SetPatternCells(root, v[0], v[1], v[2]);
    return true;
}

bool ParseLayer(std::string_view rest, IGCDBNode* root, std::string& what) {
    const std::string name(TakeField(rest));
    // The name becomes part of a key path, where a separator would split it into further levels.
    if (name.empty() || !keyName::IsValid(name)) {
        what = name.empty() ? "the layer name is missing" : "the layer name may not hold '/' or '\\'";
        return false;
    }
    int32_t v[4];
    if (!ParseNumbers(rest, v, 4, what)) return false;
    AddLayerEntry(root, name, v, std::string(Trim(rest)));
    return true;
}

}  // namespace

bool ParsePgxInfoText(const std::string& text, IGCDBNode* root, std::string& error) {
    std::string_view rest(text);
    for (int line = 1; !rest.empty(); ++line) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view body = rest.substr(0, end);
        // The newline is skipped too. A last line without one has end equal to the size, and the
        // minimum keeps remove_prefix from going past the end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::string_view statement = Trim(body);
        if (statement.empty() || statement.front() == '#') continue;
        // Taking the keyword moves body on, so the parsers below see only its arguments.
        const std::string_view keyword = TakeField(body);
        std::string what;
        bool ok = false;
        if (keyword == "cell") ok = ParseCell(body, root, what);
        else if (keyword == "layer") ok = ParseLayer(body, root, what);
        else what = "unknown statement \"" + std::string(keyword) + "\" (cell or layer)";
        if (!ok) {
            error = "line " + std::to_string(line) + ": " + what;
            return false;
        }
    }
    return true;
}
