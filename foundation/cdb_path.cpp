#include "foundation/cdb_path.h"

#include <string>

#include "foundation/error_report.h"
#include "foundation/sjis.h"

bool CDBPathCursor::Next(CDBPathComponent& out) {
    if (pos_ >= path_.size()) return false;
    const size_t start = pos_;
    out = CDBPathComponent{};
    while (pos_ < path_.size()) {
        const char c = path_[pos_];
        // Most bytes of a name are lower-case letters or digits: they pass first.
        if (c > '\\' || (c >= '0' && c <= '9')) {
            ++pos_;
            continue;
        }
        if (IsSjisLeadByte(c)) {
            if (pos_ + 1 == path_.size()) {
                // "パス名に異常 %s": the path ends inside a double-byte character
                DebugLog("CDB", "\x83p\x83X\x96\xbc\x82\xc9\x88\xd9\x8f\xed %s", std::string(path_).c_str());
                out.name = path_.substr(start);
                out.broken = true;
                pos_ = path_.size();
                return true;
            }
            pos_ += 2;
            continue;
        }
        if (c == '/' || c == '\\') {
            out.name = path_.substr(start, pos_ - start);
            out.separated = true;
            ++pos_;
            return true;
        }
        ++pos_;
    }
    out.name = path_.substr(start);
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
