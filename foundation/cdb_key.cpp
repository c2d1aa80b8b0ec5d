/*
 * Checks names for path separators one Shift-JIS character at a time, storing a name only once it
 * passes.
 */
#include "foundation/cdb_key.h"

#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "foundation/status.h"

bool keyName::IsValid(std::string_view name) {
    for (size_t pos = 0; pos < name.size(); pos = NextSjisChar(name, pos)) {
        // In the pair 83 5C the second byte equals '\' but is half a character, so it must not
        // count.
        if (SjisCharSize(name, pos) != 1) continue;
        if (name[pos] == '/' || name[pos] == '\\') return false;
    }
    return true;
}

bool keyName::CheckValid(std::string_view name) {
    if (IsValid(name)) return true;
    // "キー名として異常です %s": not usable as a key name
    ReportError("\x83L\x81[\x96\xbc\x82\xc6\x82\xb5\x82\xc4\x88\xd9\x8f\xed\x82\xc5\x82\xb7 %s",
                std::string(name).c_str());
    return false;
}

GResult keyName::SetName(std::string_view name) {
    if (!CheckValid(name)) return kGFail;
    name_ = name;
    // Lookups pick the bucket by this hash, so it must change with the name.
    hash_ = Hash(name);
    return kGOk;
}
