/*
 * Walks Shift-JIS text one character at a time and builds searching, cutting, folding and wildcard
 * matching on that walk. SjisCharSize decides where a character ends and the loops advance through
 * NextSjisChar, so a start position must lie on a character's first byte. CompareNoCaseSjis
 * instead steps by bytes and tracks trail bytes itself.
 */
#include "foundation/sjis.h"

#include "platform/text_encoding.h"

size_t SjisCharSize(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    // A lead byte at the very end counts as 1, which keeps text[pos + 1] in SjisCharCode within
    // bounds.
    return (IsSjisLeadByte(text[pos]) && pos + 1 < text.size()) ? 2 : 1;
}

uint32_t SjisCharCode(std::string_view text, size_t pos) {
    switch (SjisCharSize(text, pos)) {
        case 0: return 0;
        case 1: return static_cast<uint8_t>(text[pos]);
        // The casts keep bytes from 0x80 up from turning negative: 0x83 0x47 gives 0x8347.
        default: return uint32_t(static_cast<uint8_t>(text[pos])) << 8 | static_cast<uint8_t>(text[pos + 1]);
    }
}

size_t SjisLength(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos = NextSjisChar(text, pos)) ++count;
    return count;
}

size_t FindSjisChar(std::string_view text, char c, size_t from) {
    for (size_t pos = from; pos < text.size(); pos = NextSjisChar(text, pos))
        if (text[pos] == c) return pos;
    return std::string_view::npos;
}

size_t FindSjisCode(std::string_view text, uint32_t code, size_t from) {
    for (size_t pos = from; pos < text.size(); pos = NextSjisChar(text, pos))
        if (SjisCharCode(text, pos) == code) return pos;
    return std::string_view::npos;
}

size_t FindSjisText(std::string_view text, std::string_view needle) {
    if (needle.empty()) return 0;
    for (size_t pos = 0; pos < text.size(); pos = NextSjisChar(text, pos))
        if (text.substr(pos, needle.size()) == needle) return pos;
    return std::string_view::npos;
}

std::string_view CutSjis(std::string_view text, size_t maxBytes) {
    // The end moves on only while the next whole character fits: with maxBytes 3, two double-byte
    // characters are cut to 2 bytes.
    size_t end = 0;
    while (end < text.size() && NextSjisChar(text, end) <= maxBytes) end = NextSjisChar(text, end);
    return text.substr(0, end);
}

namespace {

template <char (*Fold)(char)>
std::string FoldSjis(std::string_view text) {
    std::string out(text);
    // Folding swaps one single-byte letter for another, so the walk over out stays aligned while
    // out is edited.
    for (size_t pos = 0; pos < out.size(); pos = NextSjisChar(out, pos))
        if (SjisCharSize(out, pos) == 1) out[pos] = Fold(out[pos]);
    return out;
}

constexpr char LowerOf(char c) { return ToLowerAscii(c); }
constexpr char UpperOf(char c) { return ToUpperAscii(c); }

// True when the characters at the two positions are equal, single-byte letters folded.
bool SameCharNoCase(std::string_view a, size_t pa, std::string_view b, size_t pb) {
    const size_t size = SjisCharSize(a, pa);
    if (size != SjisCharSize(b, pb)) return false;
    if (size == 1) return ToLowerAscii(a[pa]) == ToLowerAscii(b[pb]);
    return a.compare(pa, size, b, pb, size) == 0;
}

}  // namespace

std::string ToLowerSjis(std::string_view text) { return FoldSjis<LowerOf>(text); }
std::string ToUpperSjis(std::string_view text) { return FoldSjis<UpperOf>(text); }

int CompareNoCaseSjis(std::string_view a, std::string_view b) {
    // Both texts are walked byte by byte; each keeps its own note of whether the next
    // byte is a trail byte, which is compared as it is.
    bool trailA = false, trailB = false;
    for (size_t i = 0;; ++i) {
        // The text that ends first sorts first: "ab" against "abc" gives 0 - 1 = -1.
        if (i == a.size() || i == b.size()) return (i < a.size()) - (i < b.size());
        const char ca = a[i], cb = b[i];
        const uint8_t fa = static_cast<uint8_t>(trailA ? ca : ToLowerAscii(ca));
        const uint8_t fb = static_cast<uint8_t>(trailB ? cb : ToLowerAscii(cb));
        if (fa != fb) return fa < fb ? -1 : 1;
        // A trail byte may itself lie in the lead range, so it must not start another character.
        trailA = !trailA && IsSjisLeadByte(ca);
        trailB = !trailB && IsSjisLeadByte(cb);
    }
}

bool MatchWildcardSjis(std::string_view pattern, std::string_view name) {
    constexpr size_t kNone = std::string_view::npos;
    size_t p = 0, n = 0;
    size_t starP = kNone, starN = 0;  // where to resume after the last '*'
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first takes an empty run. It is tested before the literal match, so a '*'
            // in the name cannot use it up.
            starP = ++p;
            starN = n;
            continue;
        }
        if (p < pattern.size() && ((pattern[p] == '?') || SameCharNoCase(pattern, p, name, n))) {
            p = NextSjisChar(pattern, p);
            n = NextSjisChar(name, n);
            continue;
        }
        if (starP == kNone) return false;
        // The last star takes one more character and the rest is tried again: "*bc" on "abbc"
        // matches the b at 1, fails at 2, then starts over from 2 and succeeds.
        starN = NextSjisChar(name, starN);
        n = starN;
        p = starP;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::optional<std::string> SjisToUtf8(const std::string& sjis) { return platform::Cp932ToUtf8(sjis); }
std::optional<std::string> Utf8ToSjis(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }
