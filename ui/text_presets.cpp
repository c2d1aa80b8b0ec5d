/*
 * Builds the game's text styles from two tables, one of fonts and one of presets, joined by pixel
 * size. The fonts are made first, because each style is parsed onto a finished font, and presets
 * of one size share a single font object.
 */
#include "ui/text_presets.h"

#include <array>

#include "ui/game_fonts.h"
#include "scene/text/text_style.h"

namespace {

constexpr char kPlainLook[] = "<font color=F2F8F9FF><edge size=1 color=1D3663FF>";
constexpr char kShadedLook[] =
    "<font color=FFFFFFFF color2=A5AAC5FF><edge size=1 color=969BB77F><shadow dx=1 dy=1 color=62769B7F>";

struct FontRow {
    int32_t size;
    const char* heart;  // the heart's picture, or null
};

struct PresetRow {
    const GLibGUID* id;
    int32_t size;
    const char* look;
};

// Sizes must be unique here: a preset is parsed once for every row that matches its size.
constexpr std::array kFonts{FontRow{10, nullptr}, FontRow{12, "parts/gaiji/heart12.pgx"},
                            FontRow{16, "parts/gaiji/heart16.pgx"}, FontRow{20, nullptr}};

// A size without a row in kFonts registers nothing and reports nothing.
constexpr std::array kPresets{
    PresetRow{&StylePreset10, 10, kPlainLook},        PresetRow{&StylePreset12, 12, kPlainLook},
    PresetRow{&StylePreset16, 16, kPlainLook},        PresetRow{&StylePreset16Preview, 16, kPlainLook},
    PresetRow{&StylePreset16Shade, 16, kShadedLook}, PresetRow{&StylePreset20, 20, kPlainLook},
};

ref_ptr<IGFont> MakeFont(const FontRow& row) {
    ref_ptr<IGFont> font = MakeGameFont(row.size, kDefaultFontFace);
    if (row.heart) SetGlyphPicture(font.Get(), kHeartCode, row.heart);
    return font;
}

}  // namespace

GResult RegisterTextPresets() {
    // Runs parallel to kFonts: StylePreset16Shade has size 16, which matches row 2, so it uses
    // fonts[2].
    std::array<ref_ptr<IGFont>, kFonts.size()> fonts;
    for (size_t i = 0; i < kFonts.size(); ++i) fonts[i] = MakeFont(kFonts[i]);
    for (const PresetRow& preset : kPresets)
        for (size_t i = 0; i < kFonts.size(); ++i)
            if (kFonts[i].size == preset.size && fonts[i]) ParseTextStyle(preset.id, fonts[i].Get(), preset.look);
    return kGOk;
}
