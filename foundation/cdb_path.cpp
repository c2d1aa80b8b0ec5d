#include "foundation/cdb_path.h"

#include <string>

#include "foundation/error_report.h"
#include "foundation/sjis.h"

bool CDBPathCursor::Next(CDBPathComponent& out) {
    if (pos_ >= path_.size()) return false;
    const size_t start = pos_;
    const size_t size = path_.size();
    out = CDBPathComponent{};
    size_t pos = pos_;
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

CDBSplitPath SplitCDBPath(std::string_view path) {
    CDBPathCursor cursor(path);
    CDBPathComponent component;
    size_t folderEnd = 0;
    while (cursor.Next(component)) {
        if (!component.separated) return {path.substr(0, folderEnd), component.name};
        folderEnd = cursor.Position();
    }
    return {path, std::string_view()};
}
