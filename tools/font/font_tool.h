#pragma once
#include <cstdio>
#include <string>

// The commands of brovel-font. Each returns the exit status: 0 done, 1 failed after one
// line on standard error naming the file and what is wrong. Arguments are UTF-8 (paths,
// face names, text); files are written through a temporary file renamed into place.
class FontTool {
public:
    // A "GFNT" font file of size pixels from a system face: every Shift-JIS character the
    // face has, or the characters of a UTF-8 text file.
    int Make(const std::string& face, const std::string& size, const std::string& out, const std::string* charsFile);
    // The header fields and the glyph count.
    int Info(const std::string& path, std::FILE* to);
    // One line of text drawn with the font file, black on white, as PNG.
    int Render(const std::string& path, const std::string& text, const std::string& out);

private:
    int Fail(const std::string& subject, const std::string& what);
    bool ReadFile(const std::string& path, std::string& bytes);
};
