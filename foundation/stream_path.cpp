/*
 * Walks Shift-JIS paths one character at a time, so each separator or bar test looks at a byte
 * only after its character is known to be single-byte. The functions keep no state. Splitting
 * consumes its input, so a caller can loop on SplitFirstComponent until it returns false.
 */
#include "foundation/stream_path.h"

#include "foundation/sjis.h"

namespace {
constexpr bool IsSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

std::string_view AfterLastBar(std::string_view path) {
    size_t start = 0;
    for (size_t pos = 0; pos < path.size(); pos = NextSjisChar(path, pos))
        if (SjisCharSize(path, pos) == 1 && path[pos] == '|') start = pos + 1;
    return path.substr(start);
}

std::string NormalisePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    bool lastWasSeparator = false;
    for (size_t pos = 0; pos < path.size();) {
        const size_t size = SjisCharSize(path, pos);
        if (size == 1 && IsSeparator(path[pos])) {
            // Only a pair at position 0 is kept double. For "///a" the pair yields "//", the flag
            // set below drops the third slash, and the result is "//a".
            if (pos == 0 && path.size() > 1 && IsSeparator(path[1])) {
                out += "//";
                pos += 2;
            } else {
                if (!lastWasSeparator) out += '/';
                ++pos;
            }
            lastWasSeparator = true;
            continue;
        }
        out.append(path, pos, size);
        pos += size;
        lastWasSeparator = false;
    }
    return out;
}

// "//srv/x" gives the component "//srv/" and leaves "x"; the next call gives "x" without a slash
// and leaves rest empty. Runs of separators are not merged here: "a//b" gives "a/", then "/", then
// "b".
bool SplitFirstComponent(std::string& rest, std::string& component) {
    component.clear();
    if (rest.empty()) return false;
    size_t pos = 0;
    if (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) {
        component = "//";
        pos = 2;
    }
    while (pos < rest.size()) {
        const size_t size = SjisCharSize(rest, pos);
        if (size == 1 && IsSeparator(rest[pos])) {
            component += '/';
            ++pos;
            rest.erase(0, pos);
            return true;
        }
        component.append(rest, pos, size);
        pos += size;
    }
    rest.clear();
    return true;
}

// The walk stops at the character that reaches the end; a complete double-byte character there
// fails the last test, because its lead byte is not the final byte.
bool EndsInLeadByte(std::string_view path) {
    size_t pos = 0;
    while (pos < path.size() && pos + SjisCharSize(path, pos) < path.size()) pos = NextSjisChar(path, pos);
    return pos < path.size() && IsSjisLeadByte(path[pos]) && pos + 1 == path.size();
}
