#include "platform/text_encoding.h"

#include <cerrno>
#include <iconv.h>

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
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) {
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

}  // namespace

std::optional<std::string> Cp932ToUtf8(const std::string& sjis) { return Convert("UTF-8", "CP932", sjis, false); }

std::optional<std::string> Utf8ToCp932(const std::string& utf8) { return Convert("CP932", "UTF-8", utf8, false); }

std::string Cp932ToUtf8Lossy(const std::string& sjis) {
    return Convert("UTF-8", "CP932", sjis, true).value_or(std::string());
}

}  // namespace platform
