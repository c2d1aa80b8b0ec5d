/*
 * Cuts the parameter text of effect commands into key tables, lists and macro arguments. The pair
 * and list splitters work alike: a scanner reads up to a separator, or takes the rest when none
 * follows, then steps over it. Macro arguments are found by plain byte search instead, which works
 * because ',' is never the second byte of a Shift-JIS character.
 */
#include "director/director/effect_params.h"

#include <cctype>

#include "foundation/text_scanner.h"

namespace {

// The rest of the scanner's text, leaving it at the end.
std::string TakeRest(GLibTextScanner& scan) {
    std::string rest(scan.GetPosition(), scan.GetEnd());
    scan.SetPosition(scan.GetEnd());
    return rest;
}

// The text up to the terminator (left at it), or the rest when none follows.
std::string UntilOrRest(GLibTextScanner& scan, const char* terminator) {
    std::string out;
    // A failed ReadUntil has to leave the scanner where it was, since TakeRest copies from that
    // position.
    if (scan.ReadUntil(terminator, out, true) == 0) return out;
    return TakeRest(scan);
}

bool IsSpaceByte(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<std::map<std::string, std::string>> SplitParamPairs(const char* text) {
    std::map<std::string, std::string> pairs;
    GLibTextScanner scan(text ? text : "");
    while (!scan.IsEnd()) {
        std::string key;
        if (scan.ReadUntil("=", key, true) != 0) return std::nullopt;
        scan.Next();
        pairs[key] = UntilOrRest(scan, "&");
        // "a=1&" ends here with one pair; "a=1&b" goes round again, finds no '=' and drops the
        // whole table.
        if (!scan.IsEnd()) scan.Next();
    }
    return pairs;
}

bool SplitParamList(const char* text, std::vector<std::string>& out) {
    out.clear();
    GLibTextScanner scan(text ? text : "");
    for (;;) {
        (void)scan.SkipSpaces();  // best-effort
        if (scan.Match("\"", true)) {
            std::string element;
            if (scan.ReadUntil("\"", element, true) != 0) return false;
            scan.Next();
            out.push_back(std::move(element));
        } else {
            out.push_back(UntilOrRest(scan, ","));
        }
        // Tested before the comma is consumed, so "a," gets one more round and yields "a" and "".
        if (scan.IsEnd()) return true;
        scan.Match(",", true);
    }
}

std::array<std::string, 9> SplitMacroArgs(const char* text) {
    std::array<std::string, 9> args;
    const std::string all = text ? text : "";
    size_t at = 0;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        const size_t comma = all.find(',', at);
        const size_t end = comma == std::string::npos ? all.size() : comma;
        // Also stops after a trailing comma, where at equals the text's size.
        if (end == at) return args;
        args[i] = all.substr(at, end - at);
        if (comma == std::string::npos) return args;
        at = comma + 1;
    }
    while (at < all.size() && IsSpaceByte(all[at])) ++at;
    size_t end = at;
    while (end < all.size() && !IsSpaceByte(all[end])) ++end;
    // Commas no longer split here: a ninth field "x,y z" gives "x,y".
    args.back() = all.substr(at, end - at);
    return args;
}

// Only the first byte counts: "-" and "3abc" pass, " 5" does not.
bool IsNumericParam(const std::string& value) {
    return !value.empty() && (value[0] == '-' || value[0] == '+' || std::isdigit(static_cast<unsigned char>(value[0])));
}
