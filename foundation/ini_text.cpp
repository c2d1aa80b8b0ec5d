#include "foundation/ini_text.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "foundation/error_report.h"
#include "foundation/sjis.h"

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

// Every look-up reads the file anew: a line is named at its first reading only. What is
// remembered is bounded (a file rewritten all run long could otherwise grow it without end).
void LogUnconvertibleLine(const std::string& path, size_t number, const std::string& bytes) {
    constexpr size_t kMaxNamed = 1000;
    static std::unordered_set<size_t> named;
    if (named.size() >= kMaxNamed) return;
    if (!named.insert(std::hash<std::string>{}(path + '\n' + std::to_string(number) + '\n' + bytes)).second) return;
    GetSystemLog().Print("settings: line %zu of %s has no Shift-JIS form and is used as it is", number, path.c_str());
}

}  // namespace

IniText ParseIniText(std::string_view bytes, const std::string& path) {
    IniText ini;
    if (bytes.starts_with(kUtf8Bom)) {
        ini.utf8 = true;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    if (bytes.find('\n') != std::string_view::npos && bytes.find("\r\n") == std::string_view::npos) ini.eol = "\n";
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        // Most lines are ASCII, the same in both forms; every look-up reads the file anew.
        if (!ini.utf8 || IsAscii(line)) {
            ini.lines.emplace_back(line, line);
            continue;
        }
        std::optional<std::string> sjis = Utf8ToSjis(line);
        if (!sjis) LogUnconvertibleLine(path, ini.lines.size() + 1, line);
        ini.lines.emplace_back(sjis ? std::move(*sjis) : line, line);
    }
    return ini;
}

std::string IniTextBytes(const IniText& ini) {
    std::string out(ini.utf8 ? kUtf8Bom : std::string_view());
    for (const IniLine& line : ini.lines) {
        if (line.asRead)
            out += *line.asRead;
        else if (ini.utf8)
            out += SjisToUtf8(line.text).value_or(line.text);
        else
            out += line.text;
        out += ini.eol;
    }
    return out;
}
