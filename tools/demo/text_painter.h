#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "scene/text/glib_font.h"
#include "tools/demo/canvas.h"

// How a text looks: the system face and pixel size, and a style string of the engine's
// tags ("<font color=RRGGBBAA><edge size=1 color=RRGGBBAA><shadow dx=1 dy=1>").
struct TextLook {
    int32_t size = 16;
    std::string face = "IPAPGothic";
    std::string tags = "<font color=F2F8F9FF>";
};

// Draws UTF-8 text into the demo's pictures with the engine's own fonts and glyph styles:
// each character rendered by GLibFont and composed with its decorations as the font maker
// does for the game's text.
class TextPainter {
public:
    // Width of the widest line and height of all lines ('\n' breaks a line).
    GSize Measure(const std::string& text, const TextLook& look);
    // Draws with the top-left corner of the first line's cell at (x, y).
    void Draw(Canvas& canvas, int32_t x, int32_t y, const std::string& text, const TextLook& look);
    // Draws each line centred in the box, the block centred vertically.
    void DrawCentred(Canvas& canvas, const GRect& box, const std::string& text, const TextLook& look);

    static int32_t LineHeight(const TextLook& look) { return look.size + look.size / 3; }

private:
    GLibFont* FontFor(const TextLook& look);
    // Walks the characters of one line: f(code, x) for each, answers the line's width.
    template <class Each>
    int32_t WalkLine(const std::string& sjisLine, const TextLook& look, Each each);

    std::map<std::pair<std::string, int32_t>, ref_ptr<GLibFont>> fonts_;
};
