/*
 * Converts identifiers between their sixteen stored bytes and the dashed hexadecimal text. The
 * first three fields are stored low byte first but written high byte first, so both directions
 * swap them; the last eight bytes keep their order.
 */
#include "foundation/glib_guid.h"

#include <cstdio>

// Bytes 00 to 0F in storage order print as {03020100-0504-0706-0809-0A0B0C0D0E0F}.
std::string GLibGUID::ToString() const {
    const Bytes& g = bytes_;
    // The text is 38 characters plus the terminator.
    char text[40];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  g[3], g[2], g[1], g[0], g[5], g[4], g[7], g[6], g[8], g[9], g[10], g[11], g[12], g[13], g[14],
                  g[15]);
    return text;
}

bool GLibGUID::Parse(const std::string& text, GLibGUID& out) {
    std::string s = text;
    if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
    if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
    std::string hex;
    for (char c : s)
        if (c != '-') hex += c;
    // Four dashes leave 32 digits; an extra dash elsewhere makes the count fall short.
    if (hex.size() != 32) return false;
    uint8_t v[16];
    for (int i = 0; i < 16; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = uint8_t(byte);
    }
    // Text order is Data1..Data3 big-endian, then Data4 in storage order.
    out.Set(Bytes{v[3], v[2], v[1], v[0], v[5], v[4], v[7], v[6], v[8], v[9], v[10], v[11], v[12], v[13], v[14],
                  v[15]});
    return true;
}
