#include "foundation/cdb_path.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/error_report.h"
#include "foundation/sjis.h"

namespace {

// Eight bytes that are all single-byte characters other than a separator.
bool PlainWord(const char* bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    const auto hasByte = [word](char c) {
        const uint64_t v = word ^ (kOnes * static_cast<uint8_t>(c));
        return ((v - kOnes) & ~v & kHighs) != 0;
    };
    return (word & kHighs) == 0 && !hasByte('/') && !hasByte('\\');
}

}  // namespace

bool CDBPathCursor::Next(CDBPathComponent& out) {
    if (pos_ >= path_.size()) return false;
    const size_t start = pos_;
    const size_t size = path_.size();
    out = CDBPathComponent{};
    size_t pos = pos_;
    // Plain bytes pass eight at a time, then one by one.
    while (pos + 8 <= size && PlainWord(path_.data() + pos)) pos += 8;
    while (pos < size) {
        const char c = path_[pos];
        // Most bytes of a name are lower-case letters or digits: they pass first.
        if (c > '\\' || (c >= '0' && c <= '9')) {
            ++pos;
            continue;
        }
        if (IsSjisLeadByte(c)) {
            if (pos + 1 == size) {
                // "パス名に異常 %s": the path ends inside a double-byte character
                DebugLog("CDB", "\x83p\x83X\x96\xbc\x82\xc9\x88\xd9\x8f\xed %s", std::string(path_).c_str());
                out.name = path_.substr(start);
                out.broken = true;
                pos_ = size;
                return true;
            }
            pos += 2;
            continue;
        }
        if (c == '/' || c == '\\') {
            out.name = path_.substr(start, pos - start);
            out.separated = true;
            pos_ = pos + 1;
            return true;
        }
        ++pos;
    }
    out.name = path_.substr(start);
    pos_ = size;
    return true;
}
