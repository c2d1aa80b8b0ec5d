/*
 * Reads decimal numbers from scenario text and tests whether a text begins like one.
 */
#include "scenario/plain_number.h"

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int32_t PlainNumber(const char* text) {
    if (!text) return 0;
    while (IsWhite(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + uint32_t(*text - '0');
    // Negating unsigned avoids signed overflow: "-5" gives 0xFFFFFFFB, which is -5, and
    // "4294967297" wraps to 1.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// Unlike LeadsWithNumber, accepts a lone sign and skips no white space.
bool StartsLikeNumber(const char* text) {
    return text && (*text == '+' || *text == '-' || (*text >= '0' && *text <= '9'));
}

bool LeadsWithNumber(const char* text) {
    if (!text) return false;
    while (IsWhite(*text)) ++text;
    if (*text == '+' || *text == '-') ++text;
    return *text >= '0' && *text <= '9';
}
