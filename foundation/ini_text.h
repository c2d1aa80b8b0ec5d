#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings file ("config.cfg") as lines of the engine's Shift-JIS text, and back to the
// file's bytes. A file that begins with a UTF-8 byte-order mark (as many editors save) is
// converted line by line, so that one character Shift-JIS cannot hold spoils only its own
// line; every line the program did not change is written back byte for byte, since some
// characters (such as U+301C or U+2212) would not come back as they were.
struct IniLine {
    // Text made by the program: written in the file's own form.
    explicit IniLine(std::string line) : text(std::move(line)) {}
    IniLine(std::string line, std::string bytes) : text(std::move(line)), asRead(std::move(bytes)) {}

    // Shift-JIS; a line with no Shift-JIS form keeps the file's bytes.
    std::string text;
    // The line as the file holds it, without its line end; nothing for a line the program wrote.
    std::optional<std::string> asRead;
};

struct IniText {
    std::vector<IniLine> lines;
    std::string eol = "\r\n";
    bool utf8 = false;  // began with a byte-order mark, which it keeps
};

// The lines of a file's bytes. A line with no Shift-JIS form is named once per run in the
// system log, with the file's path (Shift-JIS).
IniText ParseIniText(std::string_view bytes, const std::string& path);
// The file's bytes: each line as read, or the program's text in the file's form.
std::string IniTextBytes(const IniText& ini);

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
