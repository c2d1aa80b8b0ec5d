#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/ref_ptr.h"
#include "imaging/geometry.h"
#include "scene/text/glib_text_sprite.h"
#include "scene/text/text_font_set.h"

// The texts of the save slots and the preview: their styles and the date line.

// The slot's date and short titles.
TextFontSet SlotTextStyle();
// A slot's chapter title is set smaller the longer it is, and lower in its rectangle so
// that the smaller text stays in the middle.
struct SlotTitleLook {
    TextFontSet style;
    int32_t drop = 0;  // pixels below the rectangle's top
};
SlotTitleLook SlotTitleLookFor(size_t titleBytes);
TextFontSet PreviewTitleStyle();
TextFontSet PreviewPageTextStyle();

// A text of the slots or the preview over the rectangle, in the style, with the same
// margin on every side.
ref_ptr<GLibTextSprite> NewSaveText(const GRect& rect, const TextFontSet& style, int32_t margin);

// Save data is outside input, and any text longer than its place would only cost time:
// the text cut to what the rectangle could show at the smallest type these screens use,
// before any sprite is made for it.
std::string CutToPlace(const std::string& sjis, const GRect& rect);

// A title keeps to one line of its place: the text, read for tags, cut on whole characters
// and whole tags to what one line of that width shows in the style, measured as a text
// sprite lays it out. Tags that would draw nothing and only be reported (a ruby tag
// without its equals sign, an unclosed tag) are left out.
std::string CutToWidth(const std::string& sjis, const TextFontSet& style, int32_t width);

// When the save was written, in local time: month, day, hour and minute with their units.
std::string SaveDateText(uint64_t fileTime);
