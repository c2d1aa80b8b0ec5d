/*
 * Moves one cursor through a text bounded by end_, and builds the parsing calls on two private
 * helpers that give the size and code of the character at a position. Matching compares these
 * codes, and ReadUntil is a loop of Match and Next. Match and ReadUntil leave the cursor where it
 * was when they fail, while ReadInt may already have passed blanks and a sign. Copies have their
 * own cursor but share the text.
 */
#include "foundation/text_scanner.h"

#include <cstring>

#include "foundation/sjis.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// A NUL-terminated word's character code at p, and its size.
uint32_t WordCharCode(const char* p, size_t* size) {
    // A lead byte directly before the NUL counts as one byte; taking two would carry the caller's
    // loop past the terminator.
    if (IsSjisLeadByte(p[0]) && p[1] != '\0') {
        *size = 2;
        // The bytes 0x83 0x5C become 0x835C, which cannot equal the code 0x5C of a plain
        // backslash.
        return uint32_t(uint8_t(p[0])) << 8 | uint8_t(p[1]);
    }
    *size = 1;
    return uint8_t(p[0]);
}

// Double-byte codes pass through unchanged, so ignoring case affects single bytes only.
uint32_t UpperCode(uint32_t code) { return code < 256 ? uint8_t(ToUpperAscii(char(code))) : code; }

}  // namespace

GLibTextScanner::GLibTextScanner(const char* text, bool copy) { (void)Load(text, copy); }  // infallible

GResult GLibTextScanner::Load(const char* text, bool copy) {
    own_.reset();
    if (text && copy) {
        own_ = std::make_shared<const std::string>(text);
        text = own_->c_str();
    }
    position_ = start_ = text;
    // With a null text all three pointers are null: IsEnd is true and CharSize gives 0 without
    // reading anything.
    end_ = text ? text + std::strlen(text) : nullptr;
    return kGOk;
}

size_t GLibTextScanner::CharSize(const char* p) const {
    if (p >= end_) return 0;
    return (IsSjisLeadByte(*p) && p + 1 < end_) ? 2 : 1;
}

uint32_t GLibTextScanner::CharCodeAt(const char* p) const {
    switch (CharSize(p)) {
        case 0: return 0;
        case 1: return uint8_t(*p);
        default: return uint32_t(uint8_t(p[0])) << 8 | uint8_t(p[1]);
    }
}

// At the end the size is 0, so further calls leave the cursor in place.
void GLibTextScanner::Next() { position_ += CharSize(position_); }

GLibTextScanner GLibTextScanner::operator++(int) {
    GLibTextScanner before(*this);
    Next();
    return before;
}

uint32_t GLibTextScanner::PeekChar() const { return CharCodeAt(position_); }

std::string GLibTextScanner::PeekCharString() const { return std::string(position_, CharSize(position_)); }

bool GLibTextScanner::SkipLineBreaks() {
    const char* from = position_;
    while (position_ < end_ && IsLineBreak(*position_)) ++position_;
    return position_ != from;
}

GResult GLibTextScanner::SkipSpaces() {
    while (position_ < end_ && (IsBlank(*position_) || (!singleLine_ && IsLineBreak(*position_)))) ++position_;
    return IsEnd() ? kGFail : kGOk;
}

// Works on a local pointer and moves the cursor only after the whole word has matched. An empty
// word matches at once and moves nothing.
bool GLibTextScanner::Match(const char* word, bool caseSensitive) {
    const char* p = position_;
    while (*word != '\0') {
        size_t wordSize;
        const uint32_t w = WordCharCode(word, &wordSize);
        const uint32_t t = CharCodeAt(p);
        const bool same = (caseSensitive || w >= 256) ? t == w : UpperCode(t) == UpperCode(w);
        // Code 0 means the text ran out before the word did; it also makes a NUL byte unmatchable.
        if (t == 0 || !same) return false;
        p += CharSize(p);
        word += wordSize;
    }
    position_ = p;
    return true;
}

// When only blanks remain, out is left untouched; when a character follows but no digits do, out
// becomes 0 and the call still fails.
GResult GLibTextScanner::ReadInt(int32_t& out) {
    if (GFailed(SkipSpaces())) return kGFail;
    out = 0;
    int32_t sign = 1;
    // Reading the byte is valid here because SkipSpaces succeeds only when a character is left.
    if (*position_ == '+') {
        ++position_;
    } else if (*position_ == '-') {
        ++position_;
        sign = -1;
    }
    uint32_t value = 0;  // wraps like the original 32-bit arithmetic
    bool digits = false;
    while (position_ < end_ && *position_ >= '0' && *position_ <= '9') {
        value = value * 10 + uint32_t(*position_ - '0');
        ++position_;
        digits = true;
    }
    // Multiplying by uint32_t(-1) negates modulo 2^32: for "-5", 5 becomes 0xFFFFFFFB, which
    // converts to -5. Too many digits wrap as well, so "4294967297" reads as 1.
    out = int32_t(value * uint32_t(sign));
    return digits ? kGOk : kGFail;
}

GResult GLibTextScanner::ReadUntil(const char* terminator, std::string& out, bool caseSensitive) {
    out.clear();
    const char* from = position_;
    if (IsEnd()) return kGFail;
    // The terminator is tried before each step, so one right at the cursor gives an empty token
    // and success.
    for (;;) {
        const char* here = position_;
        if (Match(terminator, caseSensitive)) {
            // Match has moved past the terminator; going back leaves it for the caller to consume.
            position_ = here;
            out.assign(from, here);
            return kGOk;
        }
        Next();
        if (IsEnd()) {
            position_ = from;
            return kGFail;
        }
    }
}

// A missing terminator and an empty token both return an empty string; callers that must tell them
// apart need ReadUntil.
std::string GLibTextScanner::ReadUntilString(const char* terminator, bool caseSensitive) {
    std::string out;
    (void)ReadUntil(terminator, out, caseSensitive);  // best-effort
    return out;
}
