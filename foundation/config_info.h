#pragma once
#include <string>

// The start-up settings file ("config.cfg"), an INI file whose values are named by
// section and key joined with a slash, as in "system/module". Nothing is cached: every
// call reads (or rewrites) the file. A file that begins with a UTF-8 byte-order mark (as
// many editors save) is read as UTF-8 line by line, and stays UTF-8 (foundation/ini_text.h).
class ConfigInfo {
public:
    static constexpr size_t kMaxValue = 1023;

    // What keeps the file from serving as the program's start-up settings, which need a
    // "[system]" section.
    enum class Fault { kUsable, kMissing, kUnreadable, kEmpty, kBinary, kNoSystemSection };

    // The path of the file when it exists, else the name as given; empty for no name.
    explicit ConfigInfo(const char* fileName);
    virtual ~ConfigInfo() = default;

    // The value, at most 1023 bytes; "" for a missing file, section or key.
    std::string GetString(const char* name) const;
    // Writes the value, creating the file, section or key when missing. The file is
    // replaced through a temporary file and a rename. A value keeps only its first line.
    // False when the file could not be written (it is then left as it was).
    [[nodiscard]] bool SetString(const char* name, const char* value) const;

    Fault CheckStartupSettings() const;

    const std::string& GetPath() const { return path_; }

private:
    std::string path_;
};

// What keeps the file from serving as start-up settings, in English for the tools; null for
// kUsable.
const char* StartupSettingsFaultText(ConfigInfo::Fault fault);
// The same in Shift-JIS, for the player's error box; null for kUsable.
const char* StartupSettingsFaultNotice(ConfigInfo::Fault fault);
