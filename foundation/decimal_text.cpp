/*
 * Turns text into numbers and back without consulting the locale. Both parsers first let TakeSign
 * strip blanks and one sign from their own copy of the view, read the unsigned rest, and put the
 * sign back at the end. Text after the number is ignored, not reported.
 */
#include "foundation/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Skips the blanks and takes the sign; true for a minus.
bool TakeSign(std::string_view& text) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    text.remove_prefix(pos);
    return negative;
}

}  // namespace

int32_t ParseLeadingInt(std::string_view text) {
    const bool negative = TakeSign(text);
    int64_t value = 0;
    // The negative limit is one larger, 2147483648 against 2147483647, so the lowest 32-bit value
    // can be reached before the sign is applied.
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Clamping at each digit keeps the 64-bit product from overflowing however long the digit
        // run is; once at the limit, further digits leave it there.
        value = std::min(value * 10 + (c - '0'), limit);
    }
    return int32_t(negative ? -value : value);
}

double ParseLeadingDouble(std::string_view text) {
    const bool negative = TakeSign(text);
    // The sign was taken above: a second one is no number.
    if (text.empty() || text[0] == '+' || text[0] == '-') return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: a negative exponent means too small.
        const std::string_view number(text.data(), size_t(end - text.data()));
        const size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (error != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

std::string FormatFixed6(double value) {
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters, so 400 hold any finite value.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (error != std::errc()) return std::string();
    return std::string(text, end);
}
