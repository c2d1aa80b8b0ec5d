/*
 * Converts text between code page 932 and UTF-8 with iconv. The string functions are one call each
 * to Convert, differing in direction and in whether bad input ends the conversion or is marked and
 * passed over. Single character codes take another path: Cp932CodeToUnicode indexes a table that
 * is filled once and then kept for the life of the process.
 */
#include "platform/text_encoding.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace platform {
namespace {

// One conversion with a fresh descriptor; iconv descriptors are not shareable across calls
// that might interleave, and these conversions are rare (at the edge only).
std::optional<std::string> Convert(const char* to, const char* from, const std::string& in, bool lossy) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    bool ok = true;
    while (srcLeft > 0) {
        // iconv moves both pointers and both counts itself, also when it stops early, so each pass
        // resumes where the last one ended.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) {
            // Resizing may move the buffer, so the write position is kept as an offset.
            const size_t used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        } else if (lossy) {
            // Skip one byte of the bad sequence and mark it.
            ++src;
            --srcLeft;
            if (dstLeft == 0) {
                const size_t used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = out.size() - used;
            }
            *dst++ = '?';
            --dstLeft;
        } else {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(dst - out.data());
    return out;
}

// The gap between the two ranges holds the single-byte katakana, which must not be taken for the
// start of a pair.
bool IsLeadByte(uint32_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Every character of code page 932, converted one by one through one descriptor.
std::vector<char32_t> BuildCp932Table() {
    std::vector<char32_t> table(0x10000, 0);
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    const auto convert = [&](uint32_t code, char* bytes, size_t size) {
        uint8_t unicode[8];
        char* dst = reinterpret_cast<char*>(unicode);
        size_t dstLeft = sizeof(unicode);
        size_t srcLeft = size;
        // Puts the descriptor back in its initial state, so a code that failed cannot affect the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // An entry is stored only when the whole input became exactly one 4-byte character;
        // otherwise it keeps the 0 that means none.
        if (iconv(cd, &bytes, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0 ||
            dstLeft != sizeof(unicode) - 4)
            return;
        char32_t value;
        std::memcpy(&value, unicode, 4);
        table[code] = value;
    };
    for (uint32_t byte = 1; byte < 0x100; ++byte) {
        if (IsLeadByte(byte)) continue;
        char one[1] = {char(byte)};
        convert(byte, one, 1);
    }
    for (uint32_t lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(lead)) continue;
        for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
            char two[2] = {char(lead), char(trail)};
            // The pair 0x82, 0xA0 fills entry 0x82A0 with U+3042. Pairs that do not convert are
            // simply left at 0.
            convert(lead << 8 | trail, two, 2);
        }
    }
    iconv_close(cd);
    return table;
}

}  // namespace

char32_t Cp932CodeToUnicode(uint32_t code) {
    // The first call pays for the whole table; later ones only index it.
    static const std::vector<char32_t> table = BuildCp932Table();
    return code < table.size() ? table[code] : 0;
}

std::optional<std::string> Cp932ToUtf8(const std::string& sjis) { return Convert("UTF-8", "CP932", sjis, false); }

std::optional<std::string> Utf8ToCp932(const std::string& utf8) { return Convert("CP932", "UTF-8", utf8, false); }

// The bytes 0x41 0x81, a letter and half a pair, come out as "A?". When no converter can be opened
// the result is empty.
std::string Cp932ToUtf8Lossy(const std::string& sjis) {
    return Convert("UTF-8", "CP932", sjis, true).value_or(std::string());
}

}  // namespace platform
