#include "foundation/config_info.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "foundation/error_report.h"
#include "foundation/ini_text.h"
#include "foundation/sjis.h"
#include "platform/atomic_file.h"
#include "platform/native_path.h"

namespace {

struct SettingName {
    std::string section;
    std::string key;
};

// "section/key": the section is everything before the first slash; the key runs from
// after it to the first blank (further slashes stay in the key).
SettingName SplitName(std::string_view name) {
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) return {std::string(name), std::string()};
    std::string_view key = name.substr(slash + 1);
    const size_t blank = key.find_first_of(" \t\r\n\f\v");
    if (blank != std::string_view::npos) key = key.substr(0, blank);
    return {std::string(name.substr(0, slash)), std::string(key)};
}

// The bytes of a regular file; nothing when there is none or it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path) {
    const std::filesystem::path native(platform::NativePath(path));
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error)) return std::nullopt;
    std::ifstream in(native, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in one piece: every look-up reads the file anew.
    std::ostringstream whole;
    whole << in.rdbuf();
    return std::move(whole).str();
}

IniText ReadIni(const std::string& path) { return ParseIniText(ReadFileBytes(path).value_or(std::string()), path); }

// A control character that no settings text holds.
bool IsBinaryByte(char c) {
    const auto byte = static_cast<uint8_t>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v';
}

// The section named by a "[name]" line, or false for any other line.
bool SectionOf(const std::string& line, std::string& section) {
    const std::string trimmed = TrimString(line);
    if (trimmed.empty() || trimmed[0] != '[') return false;
    const size_t close = FindSjisChar(trimmed, ']', 1);
    section = TrimString(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// Splits a "key=value" line; false for a line without '='.
bool EntryOf(const std::string& line, std::string& key, std::string& value) {
    const size_t equals = FindSjisChar(line, '=');
    if (equals == std::string::npos) return false;
    key = TrimString(line.substr(0, equals));
    value = TrimString(line.substr(equals + 1));
    return true;
}

// Lines [first, last) of the first section of that name, without its header; false when
// there is none.
bool FindSection(const IniText& ini, const std::string& name, size_t& first, size_t& last) {
    std::string section;
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        if (!SectionOf(ini.lines[i].text, section) || !EqualsNoCaseSjis(section, name)) continue;
        first = i + 1;
        last = first;
        while (last < ini.lines.size() && !SectionOf(ini.lines[last].text, section)) ++last;
        return true;
    }
    return false;
}

// The first line of the section holding the key, or last when none does.
size_t FindKey(const IniText& ini, size_t first, size_t last, const std::string& name) {
    std::string key;
    std::string value;
    for (size_t i = first; i < last; ++i)
        if (EntryOf(ini.lines[i].text, key, value) && EqualsNoCaseSjis(key, name)) return i;
    return last;
}

// A value between a matching pair of quotes loses them, as private-profile readers do.
std::string Unquote(std::string value) {
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

ConfigInfo::ConfigInfo(const char* fileName) {
    if (!fileName || !*fileName) return;
    path_ = fileName;
    std::error_code error;
    const std::filesystem::path native(platform::NativePath(path_));
    if (std::filesystem::is_regular_file(native, error)) {
        const std::filesystem::path full = std::filesystem::absolute(native, error);
        if (!error) path_ = Utf8ToSjis(full.string()).value_or(path_);
    }
}

std::string ConfigInfo::GetString(const char* name) const {
    if (path_.empty() || !name) return std::string();
    const SettingName setting = SplitName(name);
    const IniText ini = ReadIni(path_);
    size_t first;
    size_t last;
    if (!FindSection(ini, setting.section, first, last)) return std::string();
    const size_t at = FindKey(ini, first, last, setting.key);
    if (at == last) return std::string();
    std::string key;
    std::string value;
    EntryOf(ini.lines[at].text, key, value);
    value = Unquote(value);
    if (value.size() > kMaxValue) value.resize(kMaxValue);
    return value;
}

bool ConfigInfo::SetString(const char* name, const char* value) const {
    if (path_.empty() || !name) return true;
    const SettingName setting = SplitName(name);
    std::string text = value ? value : "";
    // One line only: a value must not be able to add lines (and settings) of its own.
    text = text.substr(0, text.find_first_of("\r\n"));
    const std::string line = setting.key + "=" + text;

    IniText ini = ReadIni(path_);
    size_t first;
    size_t last;
    if (!FindSection(ini, setting.section, first, last)) {
        ini.lines.emplace_back("[" + setting.section + "]");
        ini.lines.emplace_back(line);
    } else if (const size_t at = FindKey(ini, first, last, setting.key); at != last) {
        ini.lines[at] = IniLine(line);
    } else {
        // After the section's last non-blank line, so blank lines between sections stay.
        size_t insert = last;
        while (insert > first && TrimString(ini.lines[insert - 1].text).empty()) --insert;
        ini.lines.insert(ini.lines.begin() + std::ptrdiff_t(insert), IniLine(line));
    }
    const std::string out = IniTextBytes(ini);
    return platform::WriteFileAtomic(platform::NativePath(path_), out.data(), out.size());
}

ConfigInfo::Fault ConfigInfo::CheckStartupSettings() const {
    std::error_code error;
    if (path_.empty() || !std::filesystem::exists(platform::NativePath(path_), error)) return Fault::kMissing;
    const std::optional<std::string> bytes = ReadFileBytes(path_);
    if (!bytes) return Fault::kUnreadable;
    size_t first;
    size_t last;
    if (FindSection(ParseIniText(*bytes, path_), "system", first, last)) return Fault::kUsable;
    std::string_view text = *bytes;
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    if (text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) return Fault::kEmpty;
    if (std::any_of(text.begin(), text.end(), IsBinaryByte)) return Fault::kBinary;
    return Fault::kNoSystemSection;
}

const char* StartupSettingsFaultText(ConfigInfo::Fault fault) {
    switch (fault) {
    case ConfigInfo::Fault::kUsable: break;
    case ConfigInfo::Fault::kMissing: return "there is no config.cfg";
    case ConfigInfo::Fault::kUnreadable: return "config.cfg cannot be read";
    case ConfigInfo::Fault::kEmpty: return "config.cfg is empty";
    case ConfigInfo::Fault::kBinary: return "config.cfg is not a text file";
    case ConfigInfo::Fault::kNoSystemSection: return "config.cfg has no [system] section";
    }
    return nullptr;
}

const char* StartupSettingsFaultNotice(ConfigInfo::Fault fault) {
    switch (fault) {
    case ConfigInfo::Fault::kUsable: break;
    case ConfigInfo::Fault::kMissing:  // ファイルがありません
        return "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
    case ConfigInfo::Fault::kUnreadable:  // ファイルが読み込めません
        return "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1";
    case ConfigInfo::Fault::kEmpty:  // ファイルが空です
        return "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8B\xF3\x82\xC5\x82\xB7";
    case ConfigInfo::Fault::kBinary:  // テキストファイルではありません
        return "\x83\x65\x83\x4C\x83\x58\x83\x67\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC5\x82\xCD\x82\xA0\x82\xE8"
               "\x82\xDC\x82\xB9\x82\xF1";
    case ConfigInfo::Fault::kNoSystemSection:  // [system] セクションがありません
        return "[system] \x83\x5A\x83\x4E\x83\x56\x83\x87\x83\x93\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
    }
    return nullptr;
}
