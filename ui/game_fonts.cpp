/*
 * Makes fonts and replaces single glyphs by pictures, reporting failures to the system log instead
 * of to the caller.
 */
#include "ui/game_fonts.h"

#include "foundation/error_report.h"
#include "foundation/sjis.h"
#include "ui/parts/interface_picture.h"

namespace {

constexpr int32_t kFontScale = 4;

}  // namespace

ref_ptr<IGFont> MakeGameFont(int32_t size, const char* face) {
    ref_ptr<IGFont> font = NewFont();
    // A missing font object leaves here too, as an empty result without a log line.
    if (!font || GSucceeded(font->Create(size, face, kFontScale))) return font;
    // A font without a face would draw nothing: a style keeps the font it had.
    GetSystemLog().Print("font: no face could be opened for \"%s\" at %d pixels",
                         SjisToUtf8(face ? face : "").value_or("?").c_str(), int(size));
    return {};
}

void SetGlyphPicture(IGFont* font, uint32_t code, const char* path) {
    if (!font) return;
    const ref_ptr<IGBg> picture = LoadInterfacePicture(path);
    // Only a refused glyph is logged here; a picture that did not load is passed over.
    if (picture && GFailed(font->SetGlyphImage(code, picture.Get(), nullptr)))
        GetSystemLog().Print("font: the picture %s cannot stand for the character %04X", path, unsigned(code));
}
