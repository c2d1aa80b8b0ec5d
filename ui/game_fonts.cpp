#include "ui/game_fonts.h"

#include "ui/parts/interface_picture.h"

namespace {

constexpr int32_t kFontScale = 4;

}  // namespace

ref_ptr<IGFont> MakeGameFont(int32_t size, const char* face) {
    ref_ptr<IGFont> font = NewFont();
    if (font) font->Create(size, face, kFontScale);
    return font;
}

void SetGlyphPicture(IGFont* font, uint32_t code, const char* path) {
    if (!font) return;
    if (const ref_ptr<IGBg> picture = LoadInterfacePicture(path)) font->SetGlyphImage(code, picture.Get(), nullptr);
}
