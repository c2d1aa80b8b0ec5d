/*
 * Turns UTF-8 text into Shift-JIS lines and walks them character by character with the engine's
 * fonts. Measuring and drawing share the same walk, so their widths agree. Fonts are opened on
 * first use and kept for each pair of face and size.
 */
#include "tools/demo/text_painter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/sjis.h"
#include "scene/text/glyph_composer.h"
#include "scene/text/text_style.h"

namespace {

constexpr int32_t kSupersampling = 4;

std::vector<std::string> SjisLines(const std::string& utf8) {
    std::vector<std::string> lines;
    // One character that cannot be converted turns the whole text into "?". Splitting at the byte
    // '\n' is sound because no Shift-JIS trail byte has that value. An empty text still gives one
    // empty line.
    const std::string sjis = Utf8ToSjis(utf8).value_or("?");
    size_t start = 0;
    for (size_t end; (end = sjis.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(sjis.substr(start, end - start));
    lines.push_back(sjis.substr(start));
    return lines;
}

}  // namespace

GLibFont* TextPainter::FontFor(const TextLook& look) {
    // The map owns the font. One that failed to open stays in it too, so the message appears once
    // per face and size.
    ref_ptr<GLibFont>& font = fonts_[{look.face, look.size}];
    if (!font) {
        font = ref_ptr<GLibFont>(new GLibFont);
        // The text of this look is then left out of the pictures; the build goes on.
        if (GFailed(font->Create(look.size, look.face.c_str(), kSupersampling)))
            std::fprintf(stderr, "brovel-demo: the font %s at %d pixels cannot be opened\n", look.face.c_str(), look.size);
    }
    return font.Get();
}

template <class Each>
int32_t TextPainter::WalkLine(const std::string& sjisLine, const TextLook& look, Each each) {
    GLibFont* font = FontFor(look);
    int32_t x = 0;
    for (size_t pos = 0; pos < sjisLine.size(); pos = NextSjisChar(sjisLine, pos)) {
        const uint32_t code = SjisCharCode(sjisLine, pos);
        GlyphMetrics metrics;
        // A character the font cannot render takes no width and is not passed on.
        if (GFailed(font->RenderGlyph(code, nullptr, &metrics))) continue;
        each(code, x);
        x += metrics.advance;
    }
    return x;
}

GSize TextPainter::Measure(const std::string& text, const TextLook& look) {
    const std::vector<std::string> lines = SjisLines(text);
    int32_t width = 0;
    for (const std::string& line : lines) width = std::max(width, WalkLine(line, look, [](uint32_t, int32_t) {}));
    // The gap below the last line is not counted: two lines at size 18 give 2 * 24 - 6 = 42.
    return {width, LineHeight(look) * int32_t(lines.size()) - (LineHeight(look) - look.size)};
}

void TextPainter::Draw(Canvas& canvas, int32_t x, int32_t y, const std::string& text, const TextLook& look) {
    FontStyle style;
    ReadFontStyle(look.tags.c_str(), style);
    GLibFont* font = FontFor(look);
    for (const std::string& line : SjisLines(text)) {
        WalkLine(line, look, [&](uint32_t code, int32_t at) {
            ref_ptr<IGBg> glyph, composed;
            GRect cell;
            if (GSucceeded(font->RenderGlyph(code, &glyph, nullptr)) &&
                ComposeStyledGlyph(glyph.Get(), style, composed, &cell))
                canvas.Draw(composed.Get(), x + at - cell.left, y - cell.top);
        });
        y += LineHeight(look);
    }
}

void TextPainter::DrawCentred(Canvas& canvas, const GRect& box, const std::string& text, const TextLook& look) {
    const std::vector<std::string> lines = SjisLines(text);
    const GSize size = Measure(text, look);
    int32_t y = box.top + (box.Height() - size.height) / 2;
    for (const std::string& line : lines) {
        // Measure and Draw take UTF-8, so the line is converted back; each line gets its own width
        // for centring.
        const std::string utf8 = SjisToUtf8(line).value_or("");
        const int32_t width = Measure(utf8, look).width;
        Draw(canvas, box.left + (box.Width() - width) / 2, y, utf8, look);
        y += LineHeight(look);
    }
}
