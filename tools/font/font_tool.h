#pragma once
#include <cstdio>
#include <string>

#include "foundation/ref_ptr.h"
#include "scene/text/glib_font.h"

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
    // Text drawn with the font file, black on white, as PNG, typeset as a text sprite sets
    // it: tags and line breaks take effect, and ruby is drawn with the ruby font file (the
    // same file when none is given) above its base.
    int Render(const std::string& path, const std::string& text, const std::string& out,
               const std::string* rubyPath);

private:
    int Fail(const std::string& subject, const std::string& what);
    bool ReadFile(const std::string& path, std::string& bytes);
    bool LoadFont(const std::string& path, ref_ptr<GLibFont>& font);
};
